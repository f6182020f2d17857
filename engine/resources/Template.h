#pragma once
// A template ("prefab"): an object tree document kept as read, instantiated by
// Resources::Instantiate into a fresh tree each time. Components refer to one with
// Ref<Template> ({"$template": "Name"} in their document).
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace sq {

struct Document;

class Template : public Object {
public:
    // `document` is the parsed tree; its last name segment names the template.
    explicit Template(std::shared_ptr<const Document> document);
    ~Template() override;

    // "Templates/Diver" for a loaded template (the object name is "Diver").
    const std::string& resourceName() const;
    const Document& document() const { return *document_; }

private:
    std::shared_ptr<const Document> document_;
};

}  // namespace sq
