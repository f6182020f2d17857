/*
 * Turns a resource name into a parsed JSON document and tells what sort of content it holds. Read
 * checks the name, the file size and that the file opens, then hands the text to Parse, which
 * accepts only a JSON object. Each failure on the way logs one line and yields nullptr, so a
 * Document that comes back has an object at its root, which kind() relies on.
 */
#include "engine/resources/Document.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"

namespace sq {

void LogDocumentError(std::string_view file, std::string_view message) {
    Debug::LogError("Resources: " + std::string(file) + ": " + std::string(message));
}

bool IsObjectNodeMember(std::string_view key) {
    static const char* const kMembers[] = {"name", "active",    "tag",        "layer",
                                           "id",   "transform", "components", "children"};
    if (key.substr(0, 2) == "//") return true;
    return std::find(std::begin(kMembers), std::end(kMembers), key) != std::end(kMembers);
}

// The order decides mixed documents: "$type" wins over "objects", and both win over the member
// check. One foreign key makes the document Unknown, while an empty object passes the loop and
// counts as a Template.
Document::Kind Document::kind() const {
    if (json.contains("$type")) return Kind::Asset;
    if (json.contains("objects")) return Kind::Scene;
    for (auto it = json.begin(); it != json.end(); ++it)
        if (!IsObjectNodeMember(it.key())) return Kind::Unknown;
    return Kind::Template;
}

std::string Document::shortName() const {
    auto slash = name.rfind('/');
    return slash == std::string::npos ? name : name.substr(slash + 1);
}

// Keeps names inside the resource root: each segment between slashes must be non-empty and neither
// "." nor "..", so "A//B" and "A/../B" fail.
static bool ValidName(std::string_view name) {
    if (name.empty() || name.front() == '/' || name.back() == '/') return false;
    size_t start = 0;
    while (start <= name.size()) {
        size_t end = name.find('/', start);
        if (end == std::string_view::npos) end = name.size();
        std::string_view part = name.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        // For "A/B" start goes 0, 2, 4; 4 is past the size 3 and ends the loop.
        start = end + 1;
    }
    return true;
}

std::shared_ptr<Document> Document::Parse(std::string_view name, std::string_view text) {
    auto doc = std::make_shared<Document>();
    doc->name = name;
    doc->file = std::string(name) + ".json";
    try {
        // The `true` makes the parser throw on bad input, which the catch below turns into an
        // error line.
        doc->json = Json::parse(text.begin(), text.end(), nullptr, true, /*ignore_comments=*/true);
    } catch (const std::exception& e) {
        LogDocumentError(doc->file, std::string("not valid JSON: ") + e.what());
        return nullptr;
    }
    if (!doc->json.is_object()) {
        LogDocumentError(
            doc->file, std::string("a resource document is a JSON object, found ") + JsonKindName(doc->json));
        return nullptr;
    }
    return doc;
}

std::shared_ptr<Document> Document::Read(const std::string& root, std::string_view name) {
    std::string file = std::string(name) + ".json";
    if (!ValidName(name)) {
        LogDocumentError(file, "'" + std::string(name) +
                                   "' is not a resource name (use \"Folder/Name\", no .. or leading /)");
        return nullptr;
    }
    std::filesystem::path path = std::filesystem::path(root) / file;
    std::error_code ec;
    // A missing file sets ec and skips this test, so it is reported by the open below instead.
    if (const auto size = std::filesystem::file_size(path, ec); !ec && size > kMaxDocumentBytes) {
        LogDocumentError(file, "the file is " + std::to_string(size >> 20) + " MB, more than the " +
                                   std::to_string(kMaxDocumentBytes >> 20) +
                                   " MB a resource document may have");
        return nullptr;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        LogDocumentError(
            file, "no such resource (looked in " + root + "); check the name and the resources folder");
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(name, text.str());
}

}  // namespace sq
