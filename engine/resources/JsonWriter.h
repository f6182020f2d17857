#pragma once
// Writes anything with VisitFields or Visit as a JSON object, in the format JsonReader reads:
// members in visiting order, floats in their shortest exact form, vectors {"x","y","z"},
// colours {"r","g","b","a"}, quaternions {"x","y","z","w"}. References become {"$ref": id}
// for objects of the tree being written, {"$asset"}/{"$template"} for loaded resources and
// {"$live": [slot, generation]} for any other live object (valid within this run only).
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/resources/DocumentVisitor.h"
#include "engine/resources/JsonReader.h"

namespace sq {

// Objects of the tree being written -> their local id.
using WriteIds = std::unordered_map<const Object*, int>;

class JsonWriter : public DocumentVisitor {
public:
    explicit JsonWriter(Json& out, std::string document = {}, const WriteIds* ids = nullptr);

    bool IsReading() const override { return false; }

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

    Presence Peek(std::string_view) override { return Presence::Present; }
    void WriteNull(std::string_view name) override;
    void Error(std::string_view name, std::string_view message) override;

private:
    Json& Put(std::string_view name, Json value);

    std::vector<Json*> stack_;
    std::string document_;
    const WriteIds* ids_;
};

// The JSON number for a float: the shortest decimal that reads back as the same float.
double JsonFloat(float value);

template <class T>
Json WriteJson(T& value) {
    Json out;
    JsonWriter writer(out);
    if constexpr (requires { value.VisitFields(writer); }) {
        value.VisitFields(writer);
    } else {
        value.Visit(writer);
    }
    return out;
}

}  // namespace sq
