#pragma once
// Reads a JSON object into anything with VisitFields or Visit. Rules:
//   - a member the document lacks, or holds as null, leaves the field untouched (code
//     defaults apply); a null reference clears it;
//   - a member of the wrong kind logs an error naming the document, the object path and the
//     field, and leaves the field untouched; nothing throws out of the reader;
//   - a member no field reads (a misspelt "siz") logs a warning naming the document, the
//     object, the component and the member, when its object ends or at Finish(); members
//     starting with "$" are the format's own;
//   - vectors {"x","y"(,"z")} or [x, y(, z)]; colours {"r","g","b"(,"a")} or "#RRGGBB(AA)";
//     quaternions {"x","y","z","w"} or {"euler": [x, y, z]} (degrees);
//   - references: {"$ref": id} (an object or component of the same document, by local id),
//     {"$asset": "Name"} (a data asset), {"$template": "Name"} (a template), null (none).
//     A reference by object id to a field that wants a component takes the object's first
//     component of that type, and the reverse.
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/resources/DocumentVisitor.h"

namespace sq {

using Json = nlohmann::ordered_json;

// Local ids of one document: "7" or "pivot" -> the object or component built for it.
using LocalIds = std::map<std::string, Object*, std::less<>>;

class JsonReader : public DocumentVisitor {
public:
    // `document` and `object` name the place in error lines ("Templates/Diver.json",
    // "Diver/Tool (Pickaxe)"). `ids` resolves {"$ref"}; `owner` is the object being read.
    JsonReader(const Json& root, std::string document, std::string object, const LocalIds* ids = nullptr,
               const Object* owner = nullptr);

    // Clones of live objects keep references to objects outside the clone ({"$live"}).
    void AllowLiveReferences(bool allow) { allowLive_ = allow; }
    // After the fields are read: warns about members of the root object that nothing read,
    // besides `structural` (members the caller reads itself, such as "id" and "enabled").
    void Finish(std::initializer_list<std::string_view> structural = {});
    int errorCount() const { return errors_; }

    bool IsReading() const override { return true; }
    const Object* Owner() const override { return owner_; }

    void Field(std::string_view name, bool& value) override;
    void Field(std::string_view name, int32_t& value) override;
    void Field(std::string_view name, int64_t& value) override;
    void Field(std::string_view name, float& value) override;
    void Field(std::string_view name, double& value) override;
    void Field(std::string_view name, std::string& value) override;
    void Field(std::string_view name, Vector2& value) override;
    void Field(std::string_view name, Vector3& value) override;
    void Field(std::string_view name, Quaternion& value) override;
    void Field(std::string_view name, Color& value) override;
    void ObjectField(std::string_view name, Object*& object, bool (*accepts)(Object*)) override;
    bool BeginObject(std::string_view name) override;
    void EndObject() override;
    bool BeginArray(std::string_view name, size_t& count) override;
    void EndArray() override;

    Presence Peek(std::string_view name) override;
    void WriteNull(std::string_view) override {}
    void Error(std::string_view name, std::string_view message) override;

private:
    struct Frame {
        const Json* node;
        std::string path;               // field path of this node, for error lines
        size_t next = 0;                // next element, in an array
        std::vector<std::string> read;  // in an object: members a field asked for
    };
    void WarnUnread(const Frame& f, std::initializer_list<std::string_view> structural);
    // The member (or next array element), consumed; nullptr when absent. Sets `path`.
    const Json* Take(std::string_view name, std::string& path);
    void Fail(const std::string& path, std::string_view message);
    template <class Int>
    void ReadInteger(std::string_view name, Int& value);
    template <class Real>
    void ReadReal(std::string_view name, Real& value);
    bool ReadVector(const Json& j, const std::string& path, float* out, int n);
    Object* ResolveReference(const Json& j, const std::string& path);

    std::vector<Frame> stack_;
    std::string document_;
    std::string object_;
    const LocalIds* ids_;
    const Object* owner_;
    bool allowLive_ = false;
    int errors_ = 0;
};

// Reads `value` (VisitFields or Visit) from a JSON object; true when there was no error.
template <class T>
bool ReadJson(const Json& json, T& value, std::string document, std::string object = {}) {
    JsonReader reader(json, std::move(document), std::move(object));
    if constexpr (requires { value.VisitFields(reader); }) {
        value.VisitFields(reader);
    } else {
        value.Visit(reader);
    }
    return reader.errorCount() == 0;
}

// A short description of a JSON value's kind for error lines ("a string", "an array").
const char* JsonKindName(const Json& j);
// A value for an error line: scalars as written (long strings cut), containers by kind.
std::string JsonSnippet(const Json& j);

}  // namespace sq
