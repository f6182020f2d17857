/*
 * Reads game data out of a parsed JSON tree through the visitor's Field calls. A stack of frames
 * marks the current object or array: BeginObject and BeginArray push one, the matching End calls
 * pop it, and Take fetches the next value and its path from the top frame. Objects are looked up
 * by name, arrays are consumed in order with the name ignored. A value that is absent or of the
 * wrong type leaves the caller's variable alone, and wrong ones are logged and counted by Fail.
 * Object frames remember the names asked for, so leftover members can be warned about when the
 * object ends or Finish is called.
 */
#include "engine/resources/JsonReader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace sq {

const char* JsonKindName(const Json& j) {
    switch (j.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        // The parser keeps three number types; an author sees just one.
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unsupported value";
    }
}

// Objects and arrays are named instead of dumped, since a whole subtree would swamp the error
// line.
std::string JsonSnippet(const Json& j) {
    if (j.is_object() || j.is_array()) return JsonKindName(j);
    if (j.is_string() && j.get_ref<const std::string&>().size() > 60)
        return Json(j.get_ref<const std::string&>().substr(0, 60)).dump() + "...";
    return j.dump();
}

// Keeps pointers to `root` and `ids`, not copies: both must outlive the reader. The root frame
// pushed here has an empty path and stays on the stack for the reader's whole life.
JsonReader::JsonReader(const Json& root, std::string document, std::string object, const LocalIds* ids,
                       const Object* owner)
    : document_(std::move(document)), object_(std::move(object)), ids_(ids), owner_(owner) {
    stack_.push_back({&root, {}, 0, {}});
    if (!root.is_object()) Fail({}, std::string("expected an object, found ") + JsonKindName(root));
}

void JsonReader::Fail(const std::string& path, std::string_view message) {
    ++errors_;
    std::string line = "Resources: " + document_;
    if (!object_.empty()) line += ": " + object_;
    if (!path.empty()) line += ": field '" + path + "'";
    line += ": ";
    line += message;
    Debug::LogError(line);
}

// Builds the path without going through Take, so reporting neither consumes an array element nor
// marks a member as read.
void JsonReader::Error(std::string_view name, std::string_view message) {
    const Frame& f = stack_.back();
    std::string path = f.path;
    if (!name.empty()) path = path.empty() ? std::string(name) : path + "." + std::string(name);
    Fail(path, message);
}

// Hands out the value for one visitor call, or nullptr when the member is absent or the array is
// used up. `path` is filled for the caller's error messages: inside "items", the third element is
// "items[2]" and a member of it "items[2].name".
const Json* JsonReader::Take(std::string_view name, std::string& path) {
    Frame& f = stack_.back();
    if (f.node->is_array()) {
        if (f.next >= f.node->size()) return nullptr;
        path = f.path + "[" + std::to_string(f.next) + "]";
        // The index moves on even if the caller then rejects the value, so one bad element does
        // not shift those after it.
        return &(*f.node)[f.next++];
    }
    path = f.path.empty() ? std::string(name) : f.path + "." + std::string(name);
    if (!f.node->is_object()) return nullptr;
    // Noted before the lookup and whatever the value turns out to be: a member that was asked for
    // but has the wrong type gets its error, not an "is not read" warning as well.
    f.read.emplace_back(name);
    auto it = f.node->find(std::string(name));
    return it == f.node->end() ? nullptr : &*it;
}

// Unlike Take it leaves `next` where it is, so the following read gets the same array element. It
// does mark an object member as read, because a caller that sees Null or Absent may never fetch
// it. The value's type is not judged here, so Invalid is not among the results.
Presence JsonReader::Peek(std::string_view name) {
    Frame& f = stack_.back();
    if (f.node->is_object()) f.read.emplace_back(name);
    const Json* j = nullptr;
    if (f.node->is_array()) {
        if (f.next < f.node->size()) j = &(*f.node)[f.next];
    } else if (f.node->is_object()) {
        auto it = f.node->find(std::string(name));
        if (it != f.node->end()) j = &*it;
    }
    if (!j) return Presence::Absent;
    return j->is_null() ? Presence::Null : Presence::Present;
}

void JsonReader::Field(std::string_view name, bool& value) {
    std::string path;
    const Json* j = Take(name, path);
    // As in the other value fields, null means "keep the current value"; only ObjectField treats
    // it as a value.
    if (!j || j->is_null()) return;
    // Strict on purpose of meaning: 0, 1 and "true" are not converted.
    if (!j->is_boolean()) return Fail(path, std::string("expected true or false, found ") + JsonKindName(*j));
    value = j->get<bool>();
}

// Shared by the 32 and 64 bit fields. Each branch checks the range in the number's stored type
// before narrowing, so 3000000000 for an int32_t is an error instead of a wrapped negative value.
template <class Int>
void JsonReader::ReadInteger(std::string_view name, Int& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    using Limits = std::numeric_limits<Int>;
    // Must come before the next test: is_number_integer is also true for unsigned values, and
    // reading a huge one as int64_t would turn it negative.
    if (j->is_number_unsigned()) {
        auto u = j->get<uint64_t>();
        if (u > static_cast<uint64_t>(Limits::max())) return Fail(path, "the number is out of range");
        value = static_cast<Int>(u);
    } else if (j->is_number_integer()) {
        auto i = j->get<int64_t>();
        if (i < static_cast<int64_t>(Limits::min()) || i > static_cast<int64_t>(Limits::max()))
            return Fail(path, "the number is out of range");
        value = static_cast<Int>(i);
    } else if (j->is_number_float()) {
        double d = j->get<double>();
        // 2.0 is fine for an integer field; 2.5 is an authoring mistake.
        if (!std::isfinite(d) || d != std::floor(d))
            return Fail(path, "expected a whole number, found " + JsonSnippet(*j));
        // The upper bound is -min, exclusive, because it is a power of two and exact as a double,
        // while the largest int64_t would round up to 2^63. For int32_t, 2147483647.0 passes and
        // 2147483648.0 is refused.
        if (d < static_cast<double>(Limits::min()) || d >= -static_cast<double>(Limits::min()))
            return Fail(path, "the number is out of range");
        value = static_cast<Int>(d);
    } else {
        Fail(path, std::string("expected a whole number, found ") + JsonKindName(*j));
    }
}

template <class Real>
void JsonReader::ReadReal(std::string_view name, Real& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    // Whole numbers are welcome here: 2 reads as 2.0.
    if (!j->is_number()) return Fail(path, std::string("expected a number, found ") + JsonKindName(*j));
    value = static_cast<Real>(j->get<double>());
}

void JsonReader::Field(std::string_view name, int32_t& value) {
    ReadInteger(name, value);
}
void JsonReader::Field(std::string_view name, int64_t& value) {
    ReadInteger(name, value);
}
void JsonReader::Field(std::string_view name, float& value) {
    ReadReal(name, value);
}
void JsonReader::Field(std::string_view name, double& value) {
    ReadReal(name, value);
}

void JsonReader::Field(std::string_view name, std::string& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    if (!j->is_string()) return Fail(path, std::string("expected a string, found ") + JsonKindName(*j));
    value = j->get<std::string>();
}

// Fills out[0..n) from {"x","y","z","w"} (missing members keep their values) or [x, y, ...].
bool JsonReader::ReadVector(const Json& j, const std::string& path, float* out, int n) {
    static const char* const kNames[] = {"x", "y", "z", "w"};
    // Work happens on a copy, written back only at the end, so an error in the third component
    // does not leave the first two changed. The copy has room for four, the largest n allowed.
    float v[4];
    for (int i = 0; i < n; ++i)
        v[i] = out[i];
    if (j.is_array()) {
        // An array has no names to tell which component is missing, so its length must match
        // exactly.
        if (static_cast<int>(j.size()) != n) {
            Fail(path, "expected " + std::to_string(n) + " numbers, found " + std::to_string(j.size()));
            return false;
        }
        for (int i = 0; i < n; ++i) {
            if (!j[i].is_number()) {
                Fail(path, std::string("expected numbers, found ") + JsonKindName(j[i]));
                return false;
            }
            v[i] = static_cast<float>(j[i].get<double>());
        }
    } else if (j.is_object()) {
        for (int i = 0; i < n; ++i) {
            auto it = j.find(kNames[i]);
            // With a current value of (1, 2, 3), {"y": 5} gives (1, 5, 3).
            if (it == j.end() || it->is_null()) continue;
            if (!it->is_number()) {
                Fail(path + "." + kNames[i], std::string("expected a number, found ") + JsonKindName(*it));
                return false;
            }
            v[i] = static_cast<float>(it->get<double>());
        }
    } else {
        Fail(path,
             std::string("expected {\"x\": .., \"y\": ..} or an array of numbers, found ") + JsonKindName(j));
        return false;
    }
    for (int i = 0; i < n; ++i)
        out[i] = v[i];
    return true;
}

void JsonReader::Field(std::string_view name, Vector2& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    float v[2] = {value.x, value.y};
    if (ReadVector(*j, path, v, 2)) value = {v[0], v[1]};
}

void JsonReader::Field(std::string_view name, Vector3& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    float v[3] = {value.x, value.y, value.z};
    if (ReadVector(*j, path, v, 3)) value = {v[0], v[1], v[2]};
}

// Takes {"euler": [x, y, z]}, four named members or an array of four. The result is normalised, so
// authored numbers need not have unit length: [0, 0, 0, 2] becomes (0, 0, 0, 1).
void JsonReader::Field(std::string_view name, Quaternion& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    if (j->is_object()) {
        if (auto e = j->find("euler"); e != j->end()) {
            // Angles start from zero, not from the current rotation: {"euler": {"y": 90}} means 0,
            // 90, 0.
            float v[3] = {0, 0, 0};
            if (ReadVector(*e, path + ".euler", v, 3)) value = Quaternion::Euler(v[0], v[1], v[2]);
            return;
        }
        // ReadVector would fill a missing member from the old value, and mixing components of two
        // quaternions gives an unrelated rotation, so all four are demanded first.
        for (const char* k : {"x", "y", "z", "w"})
            if (!j->contains(k))
                return Fail(path, "a quaternion needs x, y, z and w (or {\"euler\": [x, y, z]})");
    }
    float v[4] = {value.x, value.y, value.z, value.w};
    if (!ReadVector(*j, path, v, 4)) return;
    Quaternion q{v[0], v[1], v[2], v[3]};
    float m = std::sqrt(Quaternion::Dot(q, q));
    // Written as !(m > ...) so that NaN fails too; dividing by a length near zero or infinite
    // would give no usable rotation.
    if (!(m > 1e-6f) || !std::isfinite(m)) return Fail(path, "the quaternion has no length");
    value = q.normalized();
}

// Accepts six or eight hex digits after '#', in either case, and writes `out` only when all of
// them are valid. "#FF8000" gives 1, 128/255 (about 0.502), 0 and, with no alpha digits, the
// preset alpha 1.
static bool ParseHexColor(const std::string& s, Color& out) {
    if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
    float c[4] = {1, 1, 1, 1};
    for (size_t i = 1, k = 0; i < s.size(); i += 2, ++k) {
        int byte = 0;
        for (size_t d = i; d < i + 2; ++d) {
            char ch = s[d];
            int nib = ch >= '0' && ch <= '9'   ? ch - '0'
                      : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                      : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                               : -1;
            if (nib < 0) return false;
            // The first digit is the high one: "80" is 8 * 16 + 0 = 128.
            byte = byte * 16 + nib;
        }
        c[k] = static_cast<float>(byte) / 255.0f;
    }
    out = {c[0], c[1], c[2], c[3]};
    return true;
}

// The two forms differ in what they leave out: a string replaces the whole colour, with alpha 1 if
// not given, while an object keeps the current value of each missing or null channel. Channels in
// an object are taken as written, not divided by 255.
void JsonReader::Field(std::string_view name, Color& value) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return;
    if (j->is_string()) {
        if (!ParseHexColor(j->get<std::string>(), value))
            Fail(path, "expected a colour \"#RRGGBB\" or \"#RRGGBBAA\", found " + JsonSnippet(*j));
        return;
    }
    if (!j->is_object()) return Fail(path, std::string("expected a colour, found ") + JsonKindName(*j));
    static const char* const kNames[] = {"r", "g", "b", "a"};
    float c[4] = {value.r, value.g, value.b, value.a};
    for (int i = 0; i < 4; ++i) {
        auto it = j->find(kNames[i]);
        if (it == j->end() || it->is_null()) continue;
        if (!it->is_number())
            return Fail(path + "." + kNames[i], std::string("expected a number, found ") + JsonKindName(*it));
        c[i] = static_cast<float>(it->get<double>());
    }
    value = {c[0], c[1], c[2], c[3]};
}

// What a broken reference holds, so a typo such as "$reff" shows.
static std::string Describe(const Json& j) {
    // {"$reff": 3} comes out as: an object with "$reff". At most four keys are listed, then ",
    // ...".
    if (!j.is_object() || j.empty()) return JsonSnippet(j);
    std::string out = "an object with ";
    size_t n = 0;
    for (auto it = j.begin(); it != j.end() && n < 4; ++it, ++n)
        out += (n ? ", " : "") + Json(it.key()).dump();
    return out + (j.size() > n ? ", ..." : "");
}

// Numeric ids become their decimal text, so {"$ref": 7} and {"$ref": "7"} look up the same entry.
static std::string IdText(const Json& id) {
    return id.is_string() ? id.get<std::string>() : JsonSnippet(id);
}

// Expects an object; the first key found decides, in the order $ref, $asset, $template, $live. A
// nullptr comes with an error line, except for a well-formed $live handle that no longer resolves.
Object* JsonReader::ResolveReference(const Json& j, const std::string& path) {
    if (auto it = j.find("$ref"); it != j.end()) {
        if (!it->is_string() && !it->is_number_integer()) {
            Fail(path, "a $ref is a number or a string, found " + std::string(JsonKindName(*it)));
            return nullptr;
        }
        std::string id = IdText(*it);
        // Without an id table no $ref can resolve, and the test below checks ids_ before it
        // touches `found`.
        auto found = ids_ ? ids_->find(id) : LocalIds::const_iterator{};
        if (!ids_ || found == ids_->end()) {
            Fail(path, "$ref " + id + " names no object or component of this document");
            return nullptr;
        }
        return found->second;
    }
    for (const char* kind : {"$asset", "$template"}) {
        auto it = j.find(kind);
        if (it == j.end()) continue;
        if (!it->is_string()) {
            Fail(path, std::string(kind) + " is a resource name (a string)");
            return nullptr;
        }
        Object* o = Resources::LoadObject(it->get<std::string>());
        if (!o) Fail(path, std::string(kind) + " '" + it->get<std::string>() + "' could not be loaded");
        return o;
    }
    // Where live handles are not allowed, or the pair is malformed, control falls through to the
    // general error below.
    if (auto it = j.find("$live"); it != j.end() && allowLive_) {
        if (it->is_array() && it->size() == 2 && (*it)[0].is_number_unsigned() &&
            (*it)[1].is_number_unsigned()) {
            ObjectHandle h{(*it)[0].get<uint32_t>(), (*it)[1].get<uint32_t>()};
            return Object::Resolve(h);  // gone since: the reference is none, as it was becoming
        }
    }
    Fail(path,
         "expected a reference {\"$ref\": id}, {\"$asset\": name}, {\"$template\": name} or null, found " +
             Describe(j));
    return nullptr;
}

// `accepts` tells whether an object fits the field's type, and nothing is stored before it has
// agreed. An explicit null clears the field, while an absent member keeps it.
void JsonReader::ObjectField(std::string_view name, Object*& object, bool (*accepts)(Object*)) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j) return;
    if (j->is_null()) {
        object = nullptr;
        return;
    }
    if (!j->is_object()) {
        Fail(path, std::string("expected a reference, found ") + JsonKindName(*j));
        return;
    }
    bool live = j->contains("$live") && allowLive_;
    Object* o = ResolveReference(*j, path);
    if (!o) {
        // With a live reference in play, no result means the field becomes empty; otherwise the
        // failure has been logged and the old value stays.
        if (live) object = nullptr;
        return;
    }
    if (accepts(o)) {
        object = o;
        return;
    }
    // An object id for a component field, or a component id for an object field.
    if (auto* go = dynamic_cast<GameObject*>(o)) {
        // The first fitting component in the object's list is taken, so with two of the same type
        // a reference to the object reaches the earlier one. To name the other, the reference must
        // use the component's own id.
        for (auto& c : go->components())
            if (accepts(c.get())) {
                object = c.get();
                return;
            }
    } else if (auto* c = dynamic_cast<Component*>(o); c && accepts(&c->gameObject())) {
        object = &c->gameObject();
        return;
    }
    std::string what = o->name().empty() ? std::string("the object") : "'" + o->name() + "'";
    if (auto* c = dynamic_cast<Component*>(o)) what = "the " + c->GetType().shortName + " of " + what;
    Fail(path, "the reference names " + what + ", which is not of the type this field holds");
}

// False for absent, null or wrong type, and then no frame was pushed: EndObject belongs only after
// a true result, or it would close the enclosing frame.
bool JsonReader::BeginObject(std::string_view name) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return false;
    if (!j->is_object()) {
        Fail(path, std::string("expected an object, found ") + JsonKindName(*j));
        return false;
    }
    stack_.push_back({j, std::move(path), 0, {}});
    return true;
}

void JsonReader::EndObject() {
    // The root frame is never popped, as Take and Peek use stack_.back() unchecked.
    if (stack_.size() <= 1) return;
    WarnUnread(stack_.back(), {});
    stack_.pop_back();
}

// Checks the root object, which EndObject does not close, so call it after all reads. `structural`
// lists members that are legitimate there though this reader was not asked for them.
void JsonReader::Finish(std::initializer_list<std::string_view> structural) {
    WarnUnread(stack_.front(), structural);
}

// Reports through LogWarning, not Fail, so a leftover member does not raise errors_. Names
// starting with '$' are markers such as "$type" and are skipped.
void JsonReader::WarnUnread(const Frame& f, std::initializer_list<std::string_view> structural) {
    if (!f.node->is_object()) return;
    for (auto it = f.node->begin(); it != f.node->end(); ++it) {
        const std::string& key = it.key();
        if (key.starts_with('$')) continue;
        if (std::find(f.read.begin(), f.read.end(), key) != f.read.end()) continue;
        if (std::find(structural.begin(), structural.end(), key) != structural.end()) continue;
        std::string line = "Resources: " + document_;
        if (!object_.empty()) line += ": " + object_;
        line += ": field '" + (f.path.empty() ? key : f.path + "." + key) +
                "' is not read by anything; the value is ignored (a misspelt field name?)";
        Debug::LogWarning(line);
    }
}

// `count` is set only when this returns true. The caller then makes its visitor calls element by
// element, and each one advances the frame.
bool JsonReader::BeginArray(std::string_view name, size_t& count) {
    std::string path;
    const Json* j = Take(name, path);
    if (!j || j->is_null()) return false;
    if (!j->is_array()) {
        Fail(path, std::string("expected an array, found ") + JsonKindName(*j));
        return false;
    }
    count = j->size();
    stack_.push_back({j, std::move(path), 0, {}});
    return true;
}

// Array frames record no names, so there is nothing to check for unread members here.
void JsonReader::EndArray() {
    if (stack_.size() > 1) stack_.pop_back();
}

}  // namespace sq
