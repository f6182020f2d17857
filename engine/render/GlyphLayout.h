#pragma once
// Text into glyph quads with the real font: lines of spans (one colour and weight each) placed
// in a box with wrapping and alignment, or one run at a given baseline. Pixels, y up (as the
// screen's); quads carry font-atlas UVs. 3D text and the UI both use it; it needs the fonts,
// not a display. UiTextMeasurer() gives the UI's text layout the same metrics.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextLayout.h"

namespace sq {

struct GlyphSpan {
    std::string text;  // UTF-8
    Color color = Color::white();
    bool bold = false;
    bool italic = false;
};

struct GlyphStyle {
    int fontSize = 24;  // pixels
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    float lineSpacing = 1;
};

struct GlyphQuad {
    Vector2 corners[4];    // bl, br, tr, tl; pixels, y up (italic shears them)
    float u0, v0, u1, v1;  // atlas coordinates; v0 is the top edge
    Color color;
};

struct GlyphBlock {
    std::vector<GlyphQuad> quads;
    Vector2 size;  // extent of the laid-out lines
    int lines = 0;
};

GlyphBlock LayoutGlyphs(const std::vector<GlyphSpan>& spans, const GlyphStyle& style, Rect box);

// One run from the pen position `x` on `baseline`; returns the pen position after it.
float PlaceGlyphs(std::string_view utf8, int fontSize, bool bold, bool italic, Color color, float x,
                  float baseline, std::vector<GlyphQuad>& out);
// The quads of one run placed at pen 0 on baseline 0 (white), cached: text that does not change
// is not laid out again every frame. The list is valid until the next call.
const std::vector<GlyphQuad>& PlacedRun(std::string_view utf8, int fontSize, bool bold, bool italic);
// Width of a run as PlaceGlyphs advances over it.
float MeasureGlyphs(std::string_view utf8, int fontSize, bool bold);

// Font metrics for the UI's text layout (widths and line heights of the real font).
TextMeasurer UiTextMeasurer();

// Next code point of UTF-8 text at `i` (advanced); malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace sq
