#pragma once
// A parsed resource document: the resource name, the file named in error lines and the JSON.
// Module internals; game code goes through Resources.
#include <memory>
#include <string>
#include <string_view>

#include "engine/resources/JsonReader.h"

namespace sq {

// Larger files are refused before they are read: content documents are kilobytes.
inline constexpr size_t kMaxDocumentBytes = size_t(64) << 20;

struct Document {
    enum class Kind { Asset, Template, Scene, Unknown };

    std::string name;  // "Templates/Diver"
    std::string file;  // "Templates/Diver.json", as error lines name it
    Json json;

    // {"$type": ...} is a data asset, {"objects": [...]} a scene, an object node (only node
    // members such as "name" and "components") a template; anything else is Unknown.
    Kind kind() const;
    std::string shortName() const;  // the last name segment

    // Reads <root>/<name>.json; nullptr (and an error line) when missing or not valid JSON.
    static std::shared_ptr<Document> Read(const std::string& root, std::string_view name);
    // Parses a text; nullptr (and an error line naming `name`) when it is not a JSON object.
    static std::shared_ptr<Document> Parse(std::string_view name, std::string_view text);
};

// A member an object node may have: name, active, tag, layer, id, transform, components,
// children, or a "//..." comment.
bool IsObjectNodeMember(std::string_view key);

// "Resources: <file>: <message>".
void LogDocumentError(std::string_view file, std::string_view message);

}  // namespace sq
