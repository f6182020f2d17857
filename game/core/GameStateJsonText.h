#pragma once
// The text pieces of the saved-state JSON, shared by GameStateWriter and GameStateReader:
// strings as valid UTF-8 with JSON escapes, integers, and floating numbers in the shortest
// form that reads back to the same value.
#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace SaveManagerPackage {

namespace json_text {

// Length of the valid UTF-8 sequence starting at s[i] (a byte >= 0x80), or 0.
inline size_t Utf8SequenceLength(std::string_view s, size_t i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = byte(i);
    size_t len = 0;
    unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0) lo = 0xA0;  // no overlong forms
        if (c == 0xED) hi = 0x9F;  // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0) lo = 0x90;
        if (c == 0xF4) hi = 0x8F;  // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (i + len > s.size()) return 0;
    if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
    for (size_t k = 2; k < len; ++k)
        if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
    return len;
}

inline void AppendString(std::string& out, std::string_view s) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    size_t i = 0;
    while (i < s.size()) {
        // Runs of plain characters go in at once.
        size_t run = i;
        while (run < s.size()) {
            const unsigned char c = static_cast<unsigned char>(s[run]);
            if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
            ++run;
        }
        out.append(s, i, run - i);
        i = run;
        if (i == s.size()) break;
        const unsigned char c = static_cast<unsigned char>(s[i]);
        if (c >= 0x80) {
            const size_t len = Utf8SequenceLength(s, i);
            if (len == 0) {
                out += "\xEF\xBF\xBD";
                ++i;
            } else {
                out.append(s, i, len);
                i += len;
            }
            continue;
        }
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
        }
        ++i;
    }
    out += '"';
}

template <class F>
void AppendFloating(std::string& out, F value);

// The float nearest to `d`, as a reader gets it: past FLT_MAX by half a unit or more is
// infinity.
inline float DoubleToFloat(double d) {
    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    if (std::fabs(d) >= 0x1p128 - 0x1p103) return std::signbit(d) ? -kInfinity : kInfinity;
    return static_cast<float>(d);
}

// Readers take every number as a double first. For a few floats (7.038531E-26) the shortest
// float text, rounded to a double and then to a float, lands on the neighbour; those are
// written as their exact double instead, which reads back exactly.
inline void AppendFloat(std::string& out, float value) {
    const size_t start = out.size();
    AppendFloating(out, value);
    if (!std::isfinite(value)) return;
    double read = 0;
    std::from_chars(out.data() + start, out.data() + out.size(), read);
    if (DoubleToFloat(read) == value) return;
    out.resize(start);
    AppendFloating(out, static_cast<double>(value));
}

template <class F>
void AppendFloating(std::string& out, F value) {
    if (std::isnan(value)) {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value)) {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    const F magnitude = std::fabs(value);
    const bool plain = magnitude == 0 || (magnitude >= F(1e-5) && magnitude < F(1e15));
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value,
                                      plain ? std::chars_format::fixed : std::chars_format::scientific);
    const std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
    if (plain) {
        out += text;
        if (text.find('.') == std::string_view::npos) out += ".0";
    } else {
        for (char c : text)
            out += c == 'e' ? 'E' : c;
    }
}

template <class I>
void AppendInteger(std::string& out, I value) {
    char buffer[24];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

}  // namespace json_text

}  // namespace SaveManagerPackage
