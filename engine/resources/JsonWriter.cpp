/*
 * Turns visited fields into JSON nodes. Put stores each value in the node on top of a stack, under
 * its name in an object or appended in an array, and the Begin methods push the container they
 * have just stored so that later fields land inside it. The stack holds plain pointers into the
 * output, so the output must outlive the writer, and a container must not grow while one of its
 * children is open.
 */
#include "engine/resources/JsonWriter.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/resources/Template.h"

namespace sq {

// Widening 0.1f directly would give 0.10000000149011612; going through the shortest text "0.1"
// gives the double that prints as 0.1.
double JsonFloat(float value) {
    if (!std::isfinite(value)) return 0.0;
    // to_chars adds no terminator, so one byte is held back for the zero that strtod needs.
    char buf[32];
    auto res = std::to_chars(buf, buf + sizeof buf - 1, value);
    *res.ptr = '\0';
    return std::strtod(buf, nullptr);
}

// JSON has no infinity or NaN; null makes the reader leave the field at its default.
static Json FloatJson(float value) {
    return std::isfinite(value) ? Json(JsonFloat(value)) : Json(nullptr);
}

JsonWriter::JsonWriter(Json& out, std::string document, const WriteIds* ids)
    : document_(std::move(document)), ids_(ids) {
    out = Json::object();
    stack_.push_back(&out);
}

Json& JsonWriter::Put(std::string_view name, Json value) {
    Json& top = *stack_.back();
    if (top.is_array()) {
        top.push_back(std::move(value));
        return top.back();
    }
    // A name already present is overwritten in place, not added twice.
    Json& slot = top[std::string(name)];
    slot = std::move(value);
    return slot;
}

void JsonWriter::Field(std::string_view name, bool& value) {
    Put(name, value);
}
void JsonWriter::Field(std::string_view name, int32_t& value) {
    Put(name, value);
}
void JsonWriter::Field(std::string_view name, int64_t& value) {
    Put(name, value);
}
void JsonWriter::Field(std::string_view name, float& value) {
    Put(name, FloatJson(value));
}
void JsonWriter::Field(std::string_view name, double& value) {
    Put(name, std::isfinite(value) ? Json(value) : Json(nullptr));
}
void JsonWriter::Field(std::string_view name, std::string& value) {
    Put(name, value);
}

void JsonWriter::Field(std::string_view name, Vector2& v) {
    Put(name, Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}});
}
void JsonWriter::Field(std::string_view name, Vector3& v) {
    Put(name, Json{{"x", FloatJson(v.x)}, {"y", FloatJson(v.y)}, {"z", FloatJson(v.z)}});
}
void JsonWriter::Field(std::string_view name, Quaternion& q) {
    Put(name,
        Json{{"x", FloatJson(q.x)}, {"y", FloatJson(q.y)}, {"z", FloatJson(q.z)}, {"w", FloatJson(q.w)}});
}
void JsonWriter::Field(std::string_view name, Color& c) {
    Put(name,
        Json{{"r", FloatJson(c.r)}, {"g", FloatJson(c.g)}, {"b", FloatJson(c.b)}, {"a", FloatJson(c.a)}});
}

// The tree's own ids are tried before resource names and live handles, so a reference inside a
// copied tree leads to the copy's object and not back to the original.
void JsonWriter::ObjectField(std::string_view name, Object*& object, bool (*)(Object*)) {
    if (!object) {
        Put(name, nullptr);
        return;
    }
    if (ids_) {
        if (auto it = ids_->find(object); it != ids_->end()) {
            Put(name, Json{{"$ref", it->second}});
            return;
        }
    }
    if (const std::string* resource = Resources::NameOf(object)) {
        const char* kind = dynamic_cast<const Template*>(object) ? "$template" : "$asset";
        Put(name, Json{{kind, *resource}});
        return;
    }
    ObjectHandle h = object->handle();
    Put(name, Json{{"$live", Json::array({h.slot, h.generation})}});
}

bool JsonWriter::BeginObject(std::string_view name) {
    stack_.push_back(&Put(name, Json::object()));
    return true;
}

// The guard keeps the root on the stack after an unmatched call, since Put reads the top
// unchecked.
void JsonWriter::EndObject() {
    if (stack_.size() > 1) stack_.pop_back();
}

bool JsonWriter::BeginArray(std::string_view name, size_t&) {
    stack_.push_back(&Put(name, Json::array()));
    return true;
}

void JsonWriter::EndArray() {
    if (stack_.size() > 1) stack_.pop_back();
}

void JsonWriter::WriteNull(std::string_view name) {
    Put(name, nullptr);
}

void JsonWriter::Error(std::string_view name, std::string_view message) {
    Debug::LogError("Resources: writing " + (document_.empty() ? std::string("a document") : document_) +
                    ": field '" + std::string(name) + "': " + std::string(message));
}

}  // namespace sq
