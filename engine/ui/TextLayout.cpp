/*
 * Turns a string into positioned, styled runs. ParseRichText cuts it into spans of one style,
 * LineBuilder breaks the spans into lines of measured pieces, and Layout drops lines that don't
 * fit, aligns the rest and joins pieces of a span into runs. BestFitSize repeats that whole path
 * at different font sizes. All widths and line heights go through one process-wide measurer, whose
 * generation number lets callers notice that their stored layouts are out of date.
 */
#include "engine/ui/TextLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace sq {

namespace {

struct MeasurerState {
    TextMeasurer measurer;
    int generation = 0;
};

MeasurerState& M() {
    // Never freed, so measuring still works while other static objects are being destroyed.
    static MeasurerState* m = new MeasurerState();
    return *m;
}

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// Length in bytes of the code point starting at s[i].
size_t CodePointLength(std::string_view s, size_t i) {
    // Starts at 1 whatever the first byte is, so callers advance even on a stray continuation
    // byte.
    size_t n = 1;
    while (i + n < s.size() && IsContinuation(static_cast<unsigned char>(s[i + n])))
        ++n;
    return n;
}

// Takes 3, 4, 6 or 8 digits without the '#'; alpha is 1 when left out. On failure `out` is
// untouched.
bool ParseHexColor(std::string_view hex, Color& out) {
    auto nibble = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    // channel() relies on this check: nibble's -1 for a bad digit would otherwise be mixed into a
    // colour value.
    for (char c : hex)
        if (nibble(c) < 0) return false;
    auto channel = [&](size_t i, bool shortForm) {
        // A short digit stands for itself doubled: 8 gives 8 * 17 = 136, the same as 88 (8 * 16 +
        // 8).
        int v = shortForm ? nibble(hex[i]) * 17 : nibble(hex[i]) * 16 + nibble(hex[i + 1]);
        return static_cast<float>(v) / 255.0f;
    };
    if (hex.size() == 3 || hex.size() == 4) {
        out = {channel(0, true), channel(1, true), channel(2, true),
               hex.size() == 4 ? channel(3, true) : 1.0f};
        return true;
    }
    if (hex.size() == 6 || hex.size() == 8) {
        out = {channel(0, false), channel(2, false), channel(4, false),
               hex.size() == 8 ? channel(6, false) : 1.0f};
        return true;
    }
    return false;
}

bool ParseColorValue(std::string_view v, Color& out) {
    // The length test keeps a lone quote from counting as both the opening and the closing one.
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        v = v.substr(1, v.size() - 2);
    if (!v.empty() && v.front() == '#') return ParseHexColor(v.substr(1), out);
    struct Named {
        const char* name;
        Color color;
    };
    static const Named names[] = {
        {"black", {0, 0, 0, 1}},         {"white", {1, 1, 1, 1}},
        {"red", {1, 0, 0, 1}},           {"green", {0, 0.5f, 0, 1}},
        {"lime", {0, 1, 0, 1}},          {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 1, 0, 1}},        {"orange", {1, 0.647f, 0, 1}},
        {"cyan", {0, 1, 1, 1}},          {"magenta", {1, 0, 1, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}}, {"gray", {0.5f, 0.5f, 0.5f, 1}},
        {"purple", {0.5f, 0, 0.5f, 1}},  {"brown", {0.647f, 0.165f, 0.165f, 1}},
    };
    for (auto& n : names)
        if (v == n.name) {
            out = n.color;
            return true;
        }
    return false;
}

// A piece of one line: a word, a run of spaces, or part of a word that had to be split.
struct Piece {
    size_t span;
    std::string text;
    float width;
    bool space;
};

struct Line {
    std::vector<Piece> pieces;
    float width = 0;  // without trailing spaces
};

// Fills lines greedily, with used_ as the width taken on the last line, carried from span to span.
// It keeps references to the spans and settings, so both must outlive it. Build() moves the lines
// out and is meant for a single call.
class LineBuilder {
public:
    LineBuilder(const std::vector<TextSpan>& spans, const TextLayout::Settings& s, float maxWidth)
        : spans_(spans), s_(s), maxWidth_(maxWidth) {
        // Append writes to lines_.back(), so there must be a line from the start. Empty text
        // leaves this one without pieces, which Layout checks for.
        lines_.emplace_back();
    }

    std::vector<Line> Build() {
        for (size_t i = 0; i < spans_.size(); ++i)
            Feed(i);
        for (auto& l : lines_)
            Trim(l);
        return std::move(lines_);
    }
    bool brokeWords() const { return brokeWords_; }

private:
    float Measure(size_t span, std::string_view t) const {
        return TextLayout::MeasureWidth(t, s_.fontSize, spans_[span].bold);
    }

    void Feed(size_t span) {
        std::string_view t = spans_[span].text;
        size_t i = 0;
        while (i < t.size()) {
            if (t[i] == '\n') {
                lines_.emplace_back();
                used_ = 0;
                ++i;
                continue;
            }
            // Splits the span into alternating runs of spaces and non-spaces. A word that
            // continues in the next span is placed in two parts, so a line can wrap between them.
            bool space = t[i] == ' ';
            size_t j = i;
            while (j < t.size() && t[j] != '\n' && (t[j] == ' ') == space)
                ++j;
            Place(span, t.substr(i, j - i), space);
            i = j;
        }
    }

    void Place(size_t span, std::string_view word, bool space) {
        float w = Measure(span, word);
        // The small slack keeps float rounding from wrapping text that exactly fills the line.
        bool fits = !s_.wrap || used_ + w <= maxWidth_ + 1e-3f;
        if (space) {
            // Spaces never start a wrapped line.
            if (!fits && used_ > 0) {
                lines_.emplace_back();
                used_ = 0;
                // The spaces that caused the wrap are dropped, and the next word begins the new
                // line.
                return;
            }
            Append(span, std::string(word), w, true);
            return;
        }
        if (!fits && used_ > 0) {
            lines_.emplace_back();
            used_ = 0;
            // Measured again against an empty line: only a word wider than the whole line goes on
            // to be split.
            fits = w <= maxWidth_ + 1e-3f;
        }
        if (fits) {
            Append(span, std::string(word), w, false);
            return;
        }
        // Longer than a whole line: split between code points.
        brokeWords_ = true;
        size_t start = 0;
        while (start < word.size()) {
            size_t end = start;
            float taken = 0;
            while (end < word.size()) {
                size_t n = CodePointLength(word, end);
                // Measures the whole part so far rather than adding up glyphs, so a measurer's
                // kerning counts. At 5.5 per glyph and a maximum of 12, "abcde" becomes "ab" (11),
                // "cd" (11) and "e" (5.5).
                float wn = Measure(span, word.substr(start, end + n - start));
                // `end > start` puts at least one code point on each line, so a width of 0 can't
                // loop forever.
                if (wn > maxWidth_ + 1e-3f && end > start) break;
                end += n;
                taken = wn;
            }
            Append(span, std::string(word.substr(start, end - start)), taken, false);
            start = end;
            if (start < word.size()) {
                lines_.emplace_back();
                used_ = 0;
            }
        }
    }

    void Append(size_t span, std::string text, float w, bool space) {
        Line& l = lines_.back();
        // Spaces and words stay in separate pieces so that trailing spaces can be told apart
        // later.
        if (!l.pieces.empty() && l.pieces.back().span == span && l.pieces.back().space == space) {
            l.pieces.back().text += text;
            l.pieces.back().width += w;
        } else {
            l.pieces.push_back({span, std::move(text), w, space});
        }
        used_ += w;
    }

    static void Trim(Line& l) {
        float w = 0;
        for (auto& p : l.pieces)
            w += p.width;
        // Only the width is reduced; the space pieces stay in the line and Layout skips them.
        for (auto it = l.pieces.rbegin(); it != l.pieces.rend() && it->space; ++it)
            w -= it->width;
        l.width = std::max(0.0f, w);
    }

    const std::vector<TextSpan>& spans_;
    const TextLayout::Settings& s_;
    float maxWidth_;
    float used_ = 0;
    bool brokeWords_ = false;
    std::vector<Line> lines_;
};

}  // namespace

void TextLayout::SetMeasurer(TextMeasurer measurer) {
    M().measurer = std::move(measurer);
    // Text stores this number in its cache key, so the increase makes cached layouts miss on their
    // next use.
    ++M().generation;
}

int TextLayout::measurerGeneration() {
    return M().generation;
}

int TextLayout::GlyphCount(std::string_view s) {
    int n = 0;
    for (char c : s)
        if (!IsContinuation(static_cast<unsigned char>(c))) ++n;
    return n;
}

float TextLayout::MeasureWidth(std::string_view utf8, float fontSize, bool bold) {
    // Each half of the measurer is optional by itself. The fallback ignores bold: 4 glyphs at size
    // 10 are 0.55 * 10 * 4 = 22 wide.
    if (auto& f = M().measurer.width) return f(utf8, fontSize, bold);
    return 0.55f * fontSize * static_cast<float>(GlyphCount(utf8));
}

float TextLayout::LineHeight(float fontSize) {
    if (auto& f = M().measurer.lineHeight) return f(fontSize);
    return 1.2f * fontSize;
}

std::vector<TextSpan> TextLayout::ParseRichText(std::string_view text, Color base, bool bold, bool italic,
                                                bool rich) {
    std::vector<TextSpan> out;
    if (!rich) {
        out.push_back({std::string(text), bold, italic, base, false});
        return out;
    }
    // Depths and a colour stack let tags nest: in <b><b>x</b>y</b>, y is still bold. A tag left
    // open lasts to the end of the text.
    int boldDepth = 0, italicDepth = 0;
    std::vector<Color> colors{base};
    std::string current;
    // Closes the current span with the style in force, so it must run before a tag changes that
    // style. Empty stretches make no span.
    auto flush = [&] {
        if (current.empty()) return;
        out.push_back({std::move(current), bold || boldDepth > 0, italic || italicDepth > 0, colors.back(),
                       colors.size() > 1});
        current.clear();
    };
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == '<') {
            size_t close = text.find('>', i);
            if (close != std::string_view::npos) {
                std::string_view tag = text.substr(i + 1, close - i - 1);
                bool known = true;
                Color c;
                if (tag == "b") {
                    flush();
                    ++boldDepth;
                } else if (tag == "/b" && boldDepth > 0) {
                    flush();
                    --boldDepth;
                } else if (tag == "i") {
                    flush();
                    ++italicDepth;
                } else if (tag == "/i" && italicDepth > 0) {
                    flush();
                    --italicDepth;
                } else if (tag.substr(0, 6) == "color=" && ParseColorValue(tag.substr(6), c)) {
                    flush();
                    colors.push_back(c);
                } else if (tag == "/color" && colors.size() > 1) {
                    // The guard above keeps the base colour at the bottom of the stack, so
                    // colors.back() stays valid.
                    flush();
                    colors.pop_back();
                } else {
                    known = false;
                }
                if (known) {
                    i = close + 1;
                    continue;
                }
            }
        }
        // Also reached for an unknown tag: only its '<' is consumed, so a known tag further inside
        // is still found, as <b> is in "<x<b>".
        current += text[i++];
    }
    flush();
    return out;
}

void TextLayout::Layout(std::string_view text, const Settings& s, Vector2 size, Result& out) {
    // Cleared field by field so a reused result keeps the capacity of its runs.
    out.runs.clear();
    out.lineCount = 0;
    out.width = out.height = 0;
    out.brokeWords = false;
    std::vector<TextSpan> spans = ParseRichText(text, s.color, s.bold, s.italic, s.richText);
    LineBuilder builder(spans, s, size.x);
    std::vector<Line> lines = builder.Build();
    out.brokeWords = builder.brokeWords();
    if (lines.size() == 1 && lines[0].pieces.empty()) return;

    const float lh = LineHeight(s.fontSize) * s.lineSpacing;
    size_t kept = lines.size();
    if (s.truncate && lh > 0) {
        // The slack guards against a quotient just under a whole number. A height of 40 with lines
        // of 12 gives 3.33, so 3 lines.
        size_t fit = static_cast<size_t>(std::floor(size.y / lh + 1e-4f));
        kept = std::clamp<size_t>(fit, 1, lines.size());
    }
    out.lineCount = static_cast<int>(kept);
    out.height = lh * static_cast<float>(kept);
    // Negative when untruncated lines are taller than the rectangle: middle alignment then
    // overflows both edges equally, and lower alignment the top.
    float top = (size.y - out.height) * VerticalFraction(s.alignment);
    for (size_t li = 0; li < kept; ++li) {
        const Line& line = lines[li];
        out.width = std::max(out.width, line.width);
        float x = (size.x - line.width) * HorizontalFraction(s.alignment);
        float y = top + lh * static_cast<float>(li);
        // One run per span on the line, inner spaces included, trailing ones dropped.
        size_t end = line.pieces.size();
        while (end > 0 && line.pieces[end - 1].space)
            --end;
        size_t firstRun = out.runs.size();
        size_t lastSpan = SIZE_MAX;
        for (size_t k = 0; k < end; ++k) {
            const Piece& p = line.pieces[k];
            // The first piece on a line opens a new run even if its span began on the line above,
            // because a run has a single position.
            if (out.runs.size() > firstRun && p.span == lastSpan) {
                out.runs.back().text += p.text;
                out.runs.back().width += p.width;
            } else {
                const TextSpan& sp = spans[p.span];
                out.runs.push_back({p.text, sp.bold, sp.italic, sp.color, {x, y}, p.width, sp.tagged});
                lastSpan = p.span;
            }
            x += p.width;
        }
    }
}

int TextLayout::BestFitSize(std::string_view text, Settings s, Vector2 size, int minSize, int maxSize) {
    if (maxSize < minSize) std::swap(minSize, maxSize);
    // With truncation on, dropped lines would hide the overflow that the height test looks for.
    s.truncate = false;
    auto fits = [&](int fontSize) {
        s.fontSize = static_cast<float>(fontSize);
        Result r;
        Layout(text, s, size, r);
        return !r.brokeWords && r.height <= size.y + 1e-3f && r.width <= size.x + 1e-3f;
    };
    int lo = minSize, hi = maxSize;
    // When even the smallest size doesn't fit it is returned anyway, so the text can overflow.
    if (!fits(lo)) return lo;
    while (lo < hi) {
        // The search keeps `lo` at a size that fits and assumes smaller sizes fit too. Rounding up
        // matters: with 10 and 11 left, rounding down would test 10 forever. If 22 is the largest
        // fit in 10 to 40, it tests 25, 17, 21, 23, 22.
        int mid = (lo + hi + 1) / 2;
        if (fits(mid))
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}

}  // namespace sq
