/*
 * Decodes UTF-8, asks the shared font atlas for each glyph and turns it into a textured quad at a
 * pen position. LayoutGlyphs works in two passes: it breaks spans into lines of positioned items,
 * then aligns the lines in the box and emits quads. PlaceGlyphs does a single run in one pass, and
 * PlacedRun caches its result. MeasureGlyphs repeats the advance and kerning steps without quads,
 * so these loops must change together for measured and drawn widths to agree.
 */
#include "engine/render/GlyphLayout.h"

#include <unordered_map>

#include <algorithm>
#include <cmath>

#include "engine/render/Font.h"

namespace sq {

namespace {

// One glyph waiting for its line to be aligned; `span` indexes the span list for weight, slant and
// colour.
struct Item {
    char32_t cp;
    int span;
    float x = 0, advance = 0;  // x relative to the line start
};

constexpr float kItalicSlant = 0.2f;

// Italic shears about the baseline: with baseline 100, top 18 and height 20 the quad spans y 98 to
// 118, its lower edge moves by -0.4 and its upper edge by 3.6. A glyph without width adds no quad,
// though its advance still counts.
void AddGlyph(const GlyphInfo& g, float penX, float baseline, bool italic, Color color,
              std::vector<GlyphQuad>& out) {
    if (g.width == 0) return;
    const float inv = 1.0f / float(FontAtlas::kSize);
    float x0 = penX + g.left, y1 = baseline + g.top, y0 = y1 - float(g.height), x1 = x0 + float(g.width);
    float s0 = italic ? (y0 - baseline) * kItalicSlant : 0, s1 = italic ? (y1 - baseline) * kItalicSlant : 0;
    GlyphQuad q{{{x0 + s0, y0}, {x1 + s0, y0}, {x1 + s1, y1}, {x0 + s1, y1}},
                float(g.x) * inv,
                float(g.y) * inv,
                float(g.x + g.width) * inv,
                float(g.y + g.height) * inv,
                color};
    out.push_back(q);
}

}  // namespace

// `i` must lie inside the text. For the bytes C3 A9, C3 announces one more byte and keeps its low
// five bits, 3; A9 adds the six bits 0x29, giving U+00E9. On a bad continuation byte `i` stays
// there, so that byte is read afresh by the next call. Each call consumes at least one byte, so
// the callers' loops end.
char32_t NextCodepoint(std::string_view t, size_t& i) {
    auto b = uint8_t(t[i++]);
    if (b < 0x80) return b;
    int extra = (b & 0xE0) == 0xC0 ? 1 : (b & 0xF0) == 0xE0 ? 2 : (b & 0xF8) == 0xF0 ? 3 : -1;
    if (extra < 0) return 0xFFFD;
    char32_t cp = b & (0x3F >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= t.size() || (uint8_t(t[i]) & 0xC0) != 0x80) return 0xFFFD;
        cp = (cp << 6) | (uint8_t(t[i++]) & 0x3F);
    }
    return cp;
}

float PlaceGlyphs(std::string_view t, int size, bool bold, bool italic, Color color, float x, float baseline,
                  std::vector<GlyphQuad>& out) {
    FontAtlas& atlas = FontAtlas::Instance();
    char32_t prev = 0;
    for (size_t i = 0; i < t.size();) {
        char32_t cp = NextCodepoint(t, i);
        const GlyphInfo* g = atlas.Glyph(cp, size, bold);
        if (!g) continue;
        if (prev) x += atlas.Kerning(prev, cp, size, bold);
        // Only the drawn position is rounded and the pen keeps its fraction, so errors do not add
        // up: advances of 7.4 put glyphs at 0, 7 and 15.
        AddGlyph(*g, std::round(x), baseline, italic, color, out);
        x += g->advance;
        prev = cp;
    }
    return x;
}

const std::vector<GlyphQuad>& PlacedRun(std::string_view t, int size, bool bold, bool italic) {
    // Each run is valid for the atlas generation it was placed in: placing one run may fill the
    // atlas and start it again, which moves every glyph placed before.
    struct Placed {
        uint64_t generation = ~uint64_t(0);  // none yet
        std::vector<GlyphQuad> quads;
    };
    static auto* runs = new std::unordered_map<std::string, Placed>();
    static auto* key = new std::string();
    FontAtlas& atlas = FontAtlas::Instance();
    // Changing texts (timers, counters) would grow it without end.
    if (runs->size() > 4096) runs->clear();
    key->assign(t);
    *key += char(bold + 2 * italic);
    // Style and size form a tail of fixed length, so two different runs cannot share a key.
    key->append(reinterpret_cast<const char*>(&size), sizeof size);
    auto it = runs->find(*key);
    if (it == runs->end()) it = runs->try_emplace(*key).first;
    Placed& placed = it->second;
    if (placed.generation != atlas.generation()) {
        placed.quads.clear();
        PlaceGlyphs(t, size, bold, italic, Color::white(), 0, 0, placed.quads);
        placed.generation = atlas.generation();
    }
    return placed.quads;
}

float MeasureGlyphs(std::string_view t, int size, bool bold) {
    FontAtlas& atlas = FontAtlas::Instance();
    float x = 0;
    char32_t prev = 0;
    for (size_t i = 0; i < t.size();) {
        char32_t cp = NextCodepoint(t, i);
        const GlyphInfo* g = atlas.Glyph(cp, size, bold);
        if (!g) continue;
        if (prev) x += atlas.Kerning(prev, cp, size, bold);
        x += g->advance;
        prev = cp;
    }
    return x;
}

TextMeasurer UiTextMeasurer() {
    TextMeasurer m;
    m.width = [](std::string_view t, float size, bool bold) {
        return MeasureGlyphs(t, int(std::lround(size)), bold);
    };
    m.lineHeight = [](float size) {
        return FontAtlas::Instance().Metrics(int(std::lround(size)), false).lineHeight;
    };
    return m;
}

GlyphBlock LayoutGlyphs(const std::vector<GlyphSpan>& spans, const GlyphStyle& style, Rect box) {
    GlyphBlock out;
    FontAtlas& atlas = FontAtlas::Instance();
    // Without fonts the block has 0 lines; with them, even empty text counts as one.
    if (!atlas.Available()) return out;
    const int size = style.fontSize;
    FontMetrics m = atlas.Metrics(size, false);
    const float lineHeight = m.lineHeight * style.lineSpacing;

    // Lines of positioned items; wrapping breaks at the last space that fits.
    std::vector<std::vector<Item>> lines(1);
    std::vector<float> widths(1, 0);
    char32_t prev = 0;
    for (int r = 0; r < int(spans.size()); ++r) {
        const std::string& t = spans[r].text;
        for (size_t i = 0; i < t.size();) {
            char32_t cp = NextCodepoint(t, i);
            if (cp == U'\n') {
                lines.emplace_back();
                widths.push_back(0);
                prev = 0;
                continue;
            }
            const GlyphInfo* g = atlas.Glyph(cp, size, spans[r].bold);
            if (!g) continue;
            auto& line = lines.back();
            float x = widths.back() + (prev ? atlas.Kerning(prev, cp, size, spans[r].bold) : 0);
            // A space may overhang the edge, and a line's first glyph stays even if wider than the
            // box. Take width 50 and "aa bbb" with glyphs 10 wide: the third b would end at 60, so
            // the two b's after the space move to a new line at 0 and 10, the space is dropped,
            // the old line measures 20 and the third b lands at 20. With no space on the line, the
            // new glyph alone moves down.
            if (style.wrap && box.width > 0 && x + g->advance > box.width && !line.empty() && cp != U' ') {
                auto space =
                    std::find_if(line.rbegin(), line.rend(), [](const Item& it) { return it.cp == U' '; });
                std::vector<Item> moved;
                if (space != line.rend()) {
                    auto cut = space.base();  // first item after the space
                    moved.assign(cut, line.end());
                    line.erase(cut - 1, line.end());
                }
                widths.back() = line.empty() ? 0 : line.back().x + line.back().advance;
                // This may reallocate `lines` and leave `line` dangling, so the code below goes
                // through lines.back().
                lines.emplace_back();
                float shift = moved.empty() ? 0 : moved.front().x;
                for (Item& it : moved)
                    it.x -= shift, lines.back().push_back(it);
                widths.push_back(lines.back().empty() ? 0
                                                      : lines.back().back().x + lines.back().back().advance);
                x = widths.back();
            }
            lines.back().push_back({cp, r, x, g->advance});
            widths.back() = x + g->advance;
            prev = cp;
        }
    }

    float col = HorizontalFraction(style.alignment), row = VerticalFraction(style.alignment);
    float blockHeight = lineHeight * float(lines.size() - 1) + m.ascent - m.descent;
    // row 0: the block hangs from the top; 1: it sits on the bottom.
    float top = box.yMax() - (box.height - blockHeight) * row;
    for (size_t l = 0; l < lines.size(); ++l) {
        float left = std::round(box.x + (box.width - widths[l]) * col);
        float baseline = std::round(top - m.ascent - lineHeight * float(l));
        for (const Item& it : lines[l]) {
            const GlyphSpan& sp = spans[it.span];
            // Looked up again because the atlas may have restarted during the first pass and moved
            // glyphs found earlier.
            if (const GlyphInfo* g = atlas.Glyph(it.cp, size, sp.bold))
                AddGlyph(*g, left + it.x, baseline, sp.italic, sp.color, out.quads);
        }
        out.size.x = std::max(out.size.x, widths[l]);
    }
    out.size.y = blockHeight;
    out.lines = int(lines.size());
    return out;
}

}  // namespace sq
