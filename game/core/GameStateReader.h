#pragma once
// Reads a saved-state record from JSON, walking the record's `Visit` list:
//
//   GameState state;
//   std::string why;
//   std::vector<std::string> warnings;
//   if (!GameStateReader::Read(text, state, &why, &warnings)) ...
//
// Rules, so that old and foreign saves load:
// - a member missing from the text keeps the default its record gave it;
// - members the record does not list (including "$type") are ignored;
// - null is an unset string where a string is expected; anywhere else it counts as absent
//   (a member keeps its default, a list item or dictionary entry is left out);
// - lists and dictionaries are filled with the stored items, in text order;
// - integers must fit their member (whole floating values such as 3.0 are taken);
//   floating members take any number and the strings "NaN", "Infinity" and "-Infinity";
// - a value of the wrong kind (an edited save: "PlayerDieCount":"0") is skipped with a
//   warning naming its place: the member keeps its default, a list item or dictionary entry
//   is left out, and everything else still loads.
// A text that is not JSON, or not an object, fails the whole read with the place and the
// reason in the message; the record may then be partly filled, so read into a fresh record
// and drop it on failure.
//
// The text is read in one pass of the JSON parser's event interface straight into the
// records, without a document in between: a large save loads several times faster.
// Header-only, so tools and benchmarks need only the headers.
#include <cmath>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "game/core/GameStateDictionary.h"
#include "game/core/GameStateJsonText.h"

namespace SaveManagerPackage {

class GameStateReader {
public:
    using Json = nlohmann::json;

    template <class T>
    static bool Read(std::string_view text, T& record, std::string* error,
                     std::vector<std::string>* warnings = nullptr) {
        GameStateReader reader;
        reader.root_ = TargetFor(record);
        reader.warnings_ = warnings;
        const bool read = Json::sax_parse(text.begin(), text.end(), &reader) && reader.ok_;
        if (!read && error) *error = reader.error_;
        return read;
    }

    // The parser's event interface.
    bool null() { return Scalar({Event::Null}); }
    bool boolean(bool b) { return Scalar({Event::Bool, b}); }
    bool number_integer(int64_t i) { return Scalar({Event::Int, false, i}); }
    bool number_unsigned(uint64_t u) { return Scalar({Event::UInt, false, 0, u}); }
    bool number_float(double d, const std::string&) { return Scalar({Event::Float, false, 0, 0, d}); }
    bool string(std::string& s) { return Scalar({Event::String, false, 0, 0, 0, &s}); }
    bool binary(Json::binary_t&) { return Fail("unexpected binary data"); }
    bool start_object(size_t) { return Begin(true); }
    bool start_array(size_t) { return Begin(false); }
    bool end_object() { return End(); }
    bool end_array() { return End(); }
    bool key(std::string& k) {
        Frame& f = frames_.back();
        if (f.kind == FrameKind::Record) {
            f.name = {};
            f.pending = f.member(f.container, k, f.name);
        } else if (f.kind == FrameKind::Dictionary) {
            f.key.assign(k);
        }
        return true;
    }
    bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
        ok_ = false;
        error_ = e.what();
        return false;
    }

private:
    enum class Event { Null, Bool, Int, UInt, Float, String };
    struct Value {
        Event event;
        bool b = false;
        int64_t i = 0;
        uint64_t u = 0;
        double d = 0;
        const std::string* s = nullptr;
    };
    struct Ops;
    // Where the next value goes; no ops means it is skipped.
    struct Target {
        void* value = nullptr;
        const Ops* ops = nullptr;
    };
    struct Ops {
        // Why `v` does not fit the value, or nullptr when it does.
        const char* (*check)(const Value& v);
        bool (*opens)(bool object);  // whether an object (or an array) fits
        void (*scalar)(GameStateReader&, void*, const Value&);
        void (*null)(void*);
        void (*begin)(GameStateReader&, void*, bool object);
    };
    enum class FrameKind { Record, Dictionary, List, Skip };
    struct Frame {
        FrameKind kind = FrameKind::Skip;
        void* container = nullptr;
        Target (*member)(void* record, std::string_view key, std::string_view& name) = nullptr;  // records
        Target (*slot)(Frame&, bool isNull) = nullptr;  // dictionaries and lists
        const Ops* item = nullptr;                      // dictionaries and lists: the item kind
        Target pending;                                 // records: the member whose key came last
        std::string_view name;                          // records: that member's name
        std::string key;                                // dictionaries: the entry's key
        size_t index = 0, count = 0;                    // lists
        int depth = 0;                                  // skipped values: nesting inside

        static Frame Of(FrameKind kind, void* container) {
            Frame f;
            f.kind = kind;
            f.container = container;
            return f;
        }
    };

    // Finds one member by name in a record's Visit list.
    struct MemberFinder {
        std::string_view key;
        Target found;
        std::string_view name;
        template <class M>
        void operator()(std::string_view memberName, M& member) {
            if (!found.ops && memberName == key) {
                found = TargetFor(member);
                name = memberName;
            }
        }
    };

    template <class T>
    static constexpr bool kIsRecord = requires(T& t, MemberFinder& f) {
        t.Visit(f);
    };
    template <class T>
    struct IsDictionary : std::false_type {};
    template <class T>
    struct IsDictionary<GameStateDictionary<T>> : std::true_type {};
    template <class T>
    struct IsList : std::false_type {};
    template <class T>
    struct IsList<std::vector<T>> : std::true_type {};

    template <class M>
    static const Ops* OpsFor() {
        static constexpr Ops ops{
            [](const Value& v) { return Check<M>(v); },
            [](bool object) { return Opens<M>(object); },
            [](GameStateReader& r, void* p, const Value& v) { r.Assign(*static_cast<M*>(p), v); },
            [](void* p) {
                if constexpr (std::is_same_v<M, std::optional<std::string>>) static_cast<M*>(p)->reset();
            },
            [](GameStateReader& r, void* p, bool object) { r.BeginValue(*static_cast<M*>(p), object); },
        };
        return &ops;
    }
    template <class M>
    static Target TargetFor(M& value) {
        return {&value, OpsFor<M>()};
    }

    bool Scalar(const Value& v) {
        if (frames_.empty()) return Fail("the text is not a JSON object");
        Frame& f = frames_.back();
        if (f.kind == FrameKind::Skip) return true;
        const bool isNull = v.event == Event::Null;
        if (!isNull && !Fits(f, v, false)) return true;
        const Target t = Next(f, isNull);
        if (!t.ops) return true;
        if (isNull) {
            t.ops->null(t.value);
        } else if (const char* why = t.ops->check(v)) {
            Skipped(why, Found(v));
        } else {
            t.ops->scalar(*this, t.value, v);
        }
        return ok_;
    }
    bool Begin(bool object) {
        if (frames_.empty()) {
            if (!object) return Fail("the text is not a JSON object");
            root_.ops->begin(*this, root_.value, true);
            return ok_;
        }
        Frame& f = frames_.back();
        if (f.kind == FrameKind::Skip) {
            ++f.depth;
            return true;
        }
        const Value opened{Event::Null};
        const Target t = Fits(f, opened, true, object) ? Next(f, false) : Target{};
        if (t.ops && !t.ops->opens(object)) {
            Skipped(OpenExpected(t.ops), object ? "an object" : "a list");
        } else if (t.ops) {
            t.ops->begin(*this, t.value, object);  // pushes the frame of the value; `f` may move
            return ok_;
        }
        frames_.push_back(Frame{});
        return true;
    }
    // Lists and dictionaries check an item's kind before they add a slot for it, so a
    // skipped item leaves nothing behind. Records check in Scalar and Begin.
    bool Fits(Frame& f, const Value& v, bool opening, bool object = false) {
        if (f.kind == FrameKind::Record || !f.item) return true;
        const char* why =
            opening ? (f.item->opens(object) ? nullptr : OpenExpected(f.item)) : f.item->check(v);
        if (!why) return true;
        if (f.kind == FrameKind::List) f.index = f.count++;
        Skipped(why, opening ? (object ? "an object" : "a list") : Found(v));
        return false;
    }
    static const char* OpenExpected(const Ops* ops) {
        // The reason a value that opens nothing would give: a scalar's kind, or the other bracket.
        const Value probe{Event::Null};
        if (ops->opens(true)) return "expected an object";
        if (ops->opens(false)) return "expected a list";
        const char* why = ops->check(probe);
        return why ? why : "expected a plain value";
    }
    static const char* Found(const Value& v) {
        switch (v.event) {
            case Event::Bool:
                return "a boolean";
            case Event::String:
                return "a string";
            case Event::Null:
                return "null";
            default:
                return "a number";
        }
    }
    bool End() {
        Frame& f = frames_.back();
        if (f.kind == FrameKind::Skip && f.depth > 0)
            --f.depth;
        else
            frames_.pop_back();
        return true;
    }
    static Target Next(Frame& f, bool isNull) {
        if (f.kind != FrameKind::Record) return f.slot(f, isNull);
        const Target t = f.pending;
        f.pending = {};
        return t;
    }

    // Whether a plain value fits a member kind: nullptr when it does, else the reason.
    template <class M>
    static const char* Check(const Value& v) {
        if constexpr (std::is_same_v<M, bool>) {
            return v.event == Event::Bool ? nullptr : "expected true or false";
        } else if constexpr (std::is_integral_v<M>) {
            int64_t i = 0;
            return Integer(v, std::numeric_limits<M>::min(), std::numeric_limits<M>::max(), i);
        } else if constexpr (std::is_floating_point_v<M>) {
            double d = 0;
            return Floating(v, d);
        } else if constexpr (std::is_same_v<M, std::string> ||
                             std::is_same_v<M, std::optional<std::string>>) {
            return v.event == Event::String ? nullptr : "expected a string";
        } else {
            return OpenExpected(OpsFor<M>());  // a record, list or dictionary given a plain value
        }
    }
    template <class M>
    static bool Opens(bool object) {
        if constexpr (kIsRecord<M> || IsDictionary<M>::value)
            return object;
        else if constexpr (IsList<M>::value)
            return !object;
        else
            return false;
    }

    // Values of the member kinds, already checked.
    void Assign(bool& value, const Value& v) { value = v.b; }
    void Assign(int32_t& value, const Value& v) {
        int64_t i = 0;
        Integer(v, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), i);
        value = static_cast<int32_t>(i);
    }
    void Assign(int64_t& value, const Value& v) {
        Integer(v, std::numeric_limits<int64_t>::min(), std::numeric_limits<int64_t>::max(), value);
    }
    void Assign(float& value, const Value& v) {
        double d = 0;
        Floating(v, d);
        value = json_text::DoubleToFloat(d);
    }
    void Assign(double& value, const Value& v) { Floating(v, value); }
    void Assign(std::string& value, const Value& v) { value = *v.s; }
    void Assign(std::optional<std::string>& value, const Value& v) { value = *v.s; }
    template <class M>
    void Assign(M&, const Value&) {}  // never: Check turns plain values away from containers

    template <class M>
    void BeginValue(M& value, bool) {
        if constexpr (kIsRecord<M>) {
            Frame f = Frame::Of(FrameKind::Record, &value);
            f.member = [](void* record, std::string_view key, std::string_view& name) {
                MemberFinder finder;
                finder.key = key;
                static_cast<M*>(record)->Visit(finder);
                name = finder.name;
                return finder.found;
            };
            frames_.push_back(std::move(f));
        } else if constexpr (IsDictionary<M>::value) {
            Frame f = Frame::Of(FrameKind::Dictionary, &value);
            f.item = OpsFor<typename M::mapped_type>();
            f.slot = [](Frame& frame, bool isNull) -> Target {
                if (isNull) return {};
                bool isNew = false;
                return TargetFor(static_cast<M*>(frame.container)->GetOrAdd(frame.key, isNew));
            };
            frames_.push_back(std::move(f));
        } else if constexpr (IsList<M>::value) {
            Frame f = Frame::Of(FrameKind::List, &value);
            f.item = OpsFor<typename M::value_type>();
            f.slot = [](Frame& frame, bool isNull) -> Target {
                frame.index = frame.count++;
                if (isNull) return {};
                return TargetFor(static_cast<M*>(frame.container)->emplace_back());
            };
            frames_.push_back(std::move(f));
        } else {
            (void)value;
            frames_.push_back(Frame{});  // never: Opens turns containers away from plain members
        }
    }

    static const char* Integer(const Value& v, int64_t lo, int64_t hi, int64_t& out) {
        switch (v.event) {
            case Event::UInt:
                if (v.u > static_cast<uint64_t>(hi)) return "integer out of range";
                out = static_cast<int64_t>(v.u);
                return nullptr;
            case Event::Int:
                if (v.i < lo || v.i > hi) return "integer out of range";
                out = v.i;
                return nullptr;
            case Event::Float:
                // hi + 1 is a power of two, exact as a double.
                if (!(v.d >= static_cast<double>(lo) && v.d < static_cast<double>(hi) + 1.0))
                    return "integer out of range";
                if (std::trunc(v.d) != v.d) return "expected a whole number";
                out = static_cast<int64_t>(v.d);
                return nullptr;
            default:
                return "expected an integer";
        }
    }
    static const char* Floating(const Value& v, double& out) {
        switch (v.event) {
            case Event::Int:
                out = static_cast<double>(v.i);
                return nullptr;
            case Event::UInt:
                out = static_cast<double>(v.u);
                return nullptr;
            case Event::Float:
                out = v.d;
                return nullptr;
            case Event::String:
                if (*v.s == "NaN")
                    out = std::numeric_limits<double>::quiet_NaN();
                else if (*v.s == "Infinity")
                    out = std::numeric_limits<double>::infinity();
                else if (*v.s == "-Infinity")
                    out = -std::numeric_limits<double>::infinity();
                else
                    break;
                return nullptr;
            default:
                break;
        }
        return "expected a number";
    }

    // The place of the value being read: "LevelStates.States.L1.OpenFloorIndices[1]".
    std::string Where() const {
        std::string where;
        for (const Frame& f : frames_) {
            if (f.kind == FrameKind::List) {
                where += '[' + std::to_string(f.index) + ']';
                continue;
            }
            const std::string_view step = f.kind == FrameKind::Record ? f.name : std::string_view(f.key);
            if (step.empty()) continue;
            if (!where.empty()) where += '.';
            where += step;
        }
        return where.empty() ? std::string("the text") : where;
    }
    void Skipped(std::string_view why, std::string_view found) {
        if (!warnings_) return;
        const bool item = frames_.back().kind != FrameKind::Record;
        warnings_->push_back(Where() + ": " + std::string(why) + ", found " + std::string(found) +
                             (item ? "; the item is left out" : "; it keeps its default"));
    }
    bool Fail(std::string_view what) {
        if (!ok_) return false;
        ok_ = false;
        error_ = Where() + ": " + std::string(what);
        return false;
    }

    Target root_;
    std::vector<Frame> frames_;
    bool ok_ = true;
    std::string error_;
    std::vector<std::string>* warnings_ = nullptr;
};

}  // namespace SaveManagerPackage
