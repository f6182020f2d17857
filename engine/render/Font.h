#pragma once
// Glyphs of the DejaVu Sans fonts (regular and bold), rasterised by SDL2_ttf on first use at the
// pixel size asked for and packed into one 8-bit coverage atlas that the GL backend uploads.
// Glyphs DejaVu lacks (Chinese, Japanese, Korean) come from WenQuanYi Micro Hei, so no text
// shows a missing-glyph box. Usable without a display (layout and tests); the fonts come from
// Debian's fonts-dejavu-core and fonts-wqy-microhei.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sq {

struct GlyphInfo {
    int x = 0, y = 0, width = 0, height = 0;  // atlas pixels (0 size: nothing to draw)
    float left = 0;                           // from the pen to the bitmap's left edge
    float top = 0;                            // from the baseline up to the bitmap's top edge
    float advance = 0;                        // pen movement
};

struct FontMetrics {
    float ascent = 0, descent = 0, lineHeight = 0;  // descent is negative
};

class FontAtlas {
public:
    static constexpr int kSize = 1024;
    static constexpr int kMinPixelSize = 4, kMaxPixelSize = 160;

    static FontAtlas& Instance();
    // The font files, or the SQ_FONT_DIR folder when set.
    static std::string FontPath(bool bold);
    // The font for glyphs the first lacks (one face for regular and bold), or the file
    // SQ_FALLBACK_FONT names when set.
    static std::string FallbackFontPath();

    // False (logged once, with the package to install) when the fonts cannot be opened.
    bool Available();
    // The glyph at `pixelSize` (clamped to the supported range); nullptr when unavailable.
    // A glyph neither font has is drawn as "?".
    const GlyphInfo* Glyph(char32_t codepoint, int pixelSize, bool bold);
    // True when the first font or the fallback has the glyph.
    bool HasGlyph(char32_t codepoint, bool bold);
    FontMetrics Metrics(int pixelSize, bool bold);
    float Kerning(char32_t previous, char32_t codepoint, int pixelSize, bool bold);

    // The centre of a block of full coverage: plain quads sample it, so they share the
    // atlas texture (and a batch) with text.
    float solidU() const { return 2.0f / kSize; }
    float solidV() const { return 2.0f / kSize; }

    // Coverage pixels, kSize x kSize, row 0 at the top.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // Rows changed since the last TakeDirtyRows (first, count); count 0 when none.
    void TakeDirtyRows(int& first, int& count);
    // Raised when the atlas was cleared to make room; glyphs looked up before are stale.
    uint64_t generation() const { return generation_; }

    ~FontAtlas();

private:
    FontAtlas();
    struct Impl;
    std::unique_ptr<Impl> impl_;
    std::vector<uint8_t> pixels_;
    uint64_t generation_ = 0;
};

}  // namespace sq
