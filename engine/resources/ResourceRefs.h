#pragma once
// Pictures and sound clips are named by resource, not held: {"name": "Icons/Coin"}. The render
// and audio modules resolve the names; an empty name means none.
#include <string>

#include "engine/core/FieldVisitor.h"

namespace sq {

struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const SpriteRef&) const = default;
    void Visit(FieldVisitor& v) { v("name", name); }
};

struct ClipRef {
    std::string name;
    bool empty() const { return name.empty(); }
    bool operator==(const ClipRef&) const = default;
    void Visit(FieldVisitor& v) { v("name", name); }
};

}  // namespace sq
