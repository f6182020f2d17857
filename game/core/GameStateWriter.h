#pragma once
// Writes a saved-state record as compact JSON, walking the record's `Visit` list:
//
//   std::string text = GameStateWriter::Write(gameState);
//
// Layout: every member in listed order; dictionaries as objects in insertion order; lists as
// arrays; an unset string as null. Floating numbers are the shortest text that reads back
// to the same float or double, plain (not exponent) form between 1E-05 and 1E+15, and a
// whole value keeps a fraction ("5.0"). NaN and infinities, which JSON has no number for, are
// the strings "NaN", "Infinity" and "-Infinity". Strings are written as UTF-8; a byte that is
// not valid UTF-8 becomes U+FFFD, so every text written here parses again.
// Header-only, so tools and benchmarks need only the headers.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/GameStateDictionary.h"
#include "game/core/GameStateJsonText.h"

namespace SaveManagerPackage {

class GameStateWriter {
public:
    template <class T>
    static std::string Write(const T& record) {
        GameStateWriter writer;
        // Saves grow slowly; room for the last size saves the copies of a growing buffer.
        writer.out_.reserve(lastSize_ + lastSize_ / 8 + 256);
        writer.Value(const_cast<T&>(record));  // Visit is shared with the reader; the writer only reads
        lastSize_ = writer.out_.size();
        return std::move(writer.out_);
    }

    // One member, called by the records' Visit lists.
    template <class T>
    void operator()(std::string_view name, T& value) {
        Key(name);
        Value(value);
    }

private:
    template <class T>
    static constexpr bool kIsRecord = requires(T& t, GameStateWriter& w) {
        t.Visit(w);
    };

    void Key(std::string_view name) {
        if (needComma_) out_ += ',';
        json_text::AppendString(out_, name);
        out_ += ':';
    }
    void Value(bool value) {
        out_ += value ? "true" : "false";
        needComma_ = true;
    }
    void Value(int32_t value) { Number(value); }
    void Value(int64_t value) { Number(value); }
    void Value(float value) {
        json_text::AppendFloat(out_, value);
        needComma_ = true;
    }
    void Value(double value) {
        json_text::AppendFloating(out_, value);
        needComma_ = true;
    }
    void Value(const std::string& value) {
        json_text::AppendString(out_, value);
        needComma_ = true;
    }
    void Value(const std::optional<std::string>& value) {
        if (value)
            json_text::AppendString(out_, *value);
        else
            out_ += "null";
        needComma_ = true;
    }
    template <class T>
    void Value(std::vector<T>& list) {
        out_ += '[';
        needComma_ = false;
        for (auto& item : list) {
            if (needComma_) out_ += ',';
            Value(item);
        }
        out_ += ']';
        needComma_ = true;
    }
    template <class T>
    void Value(GameStateDictionary<T>& dictionary) {
        out_ += '{';
        needComma_ = false;
        for (auto& entry : dictionary) {
            Key(entry.key);
            Value(entry.value);
        }
        out_ += '}';
        needComma_ = true;
    }
    template <class T>
    requires kIsRecord<T>
    void Value(T& record) {
        out_ += '{';
        needComma_ = false;
        record.Visit(*this);
        out_ += '}';
        needComma_ = true;
    }
    template <class I>
    void Number(I value) {
        json_text::AppendInteger(out_, value);
        needComma_ = true;
    }

    static inline thread_local size_t lastSize_ = 0;
    std::string out_;
    bool needComma_ = false;
};

}  // namespace SaveManagerPackage
