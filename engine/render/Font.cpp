/*
 * Turns a code point, pixel size and weight into a rectangle of coverage in one shared atlas.
 * Glyph looks in the cache first; on a miss it picks a font, renders the character, trims it to
 * its covered pixels and packs it into rows called shelves. Changed rows are tracked until
 * TakeDirtyRows hands them over for upload. When the atlas fills up it is wiped and the generation
 * rises, so results kept from before must be looked up again. Every public lookup goes through
 * Available, which starts SDL2_ttf on first use.
 */
#include "engine/render/Font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "engine/core/Log.h"

namespace sq {

struct FontAtlas::Impl {
    bool tried = false, ok = false;
    std::map<std::pair<int, bool>, TTF_Font*> fonts;
    std::map<int, TTF_Font*> fallbacks;
    bool fallbackMissingLogged = false;
    std::map<std::tuple<char32_t, int, bool>, GlyphInfo> glyphs;
    // The solid block fills columns and rows 1 to 3, so the first glyph starts at x = 5 with
    // column 4 left empty.
    int shelfX = 5, shelfY = 1, shelfHeight = 4;
    // Minimum above maximum means an empty range, which the first packed glyph widens without a
    // special case.
    int dirtyMin = kSize, dirtyMax = -1;

    TTF_Font* Font(int size, bool bold) {
        auto key = std::make_pair(size, bold);
        if (auto it = fonts.find(key); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(FontPath(bold).c_str(), size);
        if (f) TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        // A failed open is stored as null too, so the file is not tried again for this size and
        // weight.
        fonts[key] = f;
        return f;
    }
    // Null when the fallback file cannot be opened (logged once).
    TTF_Font* Fallback(int size) {
        if (auto it = fallbacks.find(size); it != fallbacks.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(FallbackFontPath().c_str(), size);
        if (f) {
            TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        } else if (!fallbackMissingLogged) {
            fallbackMissingLogged = true;
            Debug::LogError("FontAtlas: cannot open " + FallbackFontPath() +
                            "; install the Debian package fonts-wqy-microhei (scripts/install-deps.sh), "
                            "until then glyphs DejaVu lacks show as ?");
        }
        fallbacks[size] = f;
        return f;
    }
    // The font that draws `cp` at `size`: the first font, else the fallback, else none.
    TTF_Font* FontFor(char32_t cp, int size, bool bold) {
        TTF_Font* f = Font(size, bold);
        if (TTF_GlyphIsProvided32(f, cp)) return f;
        // Asked for only when the first font lacks the glyph, so a missing fallback file goes
        // unreported until some text needs it.
        TTF_Font* fallback = Fallback(size);
        return fallback && TTF_GlyphIsProvided32(fallback, cp) ? fallback : nullptr;
    }
};

FontAtlas& FontAtlas::Instance() {
    static FontAtlas atlas;
    return atlas;
}

namespace {
// The solid block at (1..3, 1..3), around solidU/solidV.
void PaintSolid(std::vector<uint8_t>& pixels) {
    // Texture coordinate 2/1024 is the edge shared by texels 1 and 2, so even a filtered sample
    // there reads full coverage.
    for (int y = 1; y < 4; ++y)
        for (int x = 1; x < 4; ++x)
            pixels[size_t(y) * FontAtlas::kSize + size_t(x)] = 255;
}
}  // namespace

FontAtlas::FontAtlas() : impl_(std::make_unique<Impl>()), pixels_(size_t(kSize) * kSize, 0) {
    PaintSolid(pixels_);
}

FontAtlas::~FontAtlas() {
    for (auto& [key, f] : impl_->fonts)
        if (f) TTF_CloseFont(f);
    for (auto& [key, f] : impl_->fallbacks)
        if (f) TTF_CloseFont(f);
    // ok is false when the library never started or Available has already shut it down.
    if (impl_->ok) TTF_Quit();
}

std::string FontAtlas::FontPath(bool bold) {
    const char* dir = std::getenv("SQ_FONT_DIR");
    // A variable that is set but empty counts as unset.
    std::string base = dir && *dir ? dir : "/usr/share/fonts/truetype/dejavu";
    return base + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
}

std::string FontAtlas::FallbackFontPath() {
    const char* file = std::getenv("SQ_FALLBACK_FONT");
    return file && *file ? file : "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
}

bool FontAtlas::Available() {
    if (impl_->tried) return impl_->ok;
    // Set before the attempt, so a failure is remembered and later calls neither retry nor log
    // again.
    impl_->tried = true;
    if (TTF_Init() != 0) {
        Debug::LogError(std::string("FontAtlas: SDL2_ttf failed to start: ") + TTF_GetError());
        return false;
    }
    impl_->ok = true;
    // Tries both weights even if the first fails, so each missing file gets its own log line.
    for (bool bold : {false, true})
        if (!impl_->Font(16, bold)) {
            Debug::LogError("FontAtlas: cannot open " + FontPath(bold) +
                            "; install the Debian package fonts-dejavu-core (scripts/install-deps.sh)");
            impl_->ok = false;
        }
    if (!impl_->ok) TTF_Quit();
    return impl_->ok;
}

static int ClampSize(int s) {
    return std::clamp(s, FontAtlas::kMinPixelSize, FontAtlas::kMaxPixelSize);
}

// All zeros when the fonts are unavailable, so callers can test lineHeight before dividing or
// laying out.
FontMetrics FontAtlas::Metrics(int pixelSize, bool bold) {
    if (!Available()) return {};
    TTF_Font* f = impl_->Font(ClampSize(pixelSize), bold);
    return {float(TTF_FontAscent(f)), float(TTF_FontDescent(f)), float(TTF_FontLineSkip(f))};
}

float FontAtlas::Kerning(char32_t previous, char32_t codepoint, int pixelSize, bool bold) {
    if (!Available()) return 0;
    const int size = ClampSize(pixelSize);
    // The cache holds one pointer per size and weight, so comparing pointers tells whether both
    // characters come from the same face.
    TTF_Font* f = impl_->FontFor(codepoint, size, bold);
    // Kerning pairs only exist within one face.
    if (!f || f != impl_->FontFor(previous, size, bold)) return 0;
    return float(TTF_GetFontKerningSizeGlyphs32(f, previous, codepoint));
}

// The fixed size 16 will do, because the characters a face covers do not depend on its size.
bool FontAtlas::HasGlyph(char32_t codepoint, bool bold) {
    return Available() && impl_->FontFor(codepoint, 16, bold) != nullptr;
}

// The returned pointer refers to a map entry, which stays put as others are added but dies when a
// full atlas clears the map.
const GlyphInfo* FontAtlas::Glyph(char32_t cp, int pixelSize, bool bold) {
    if (!Available()) return nullptr;
    pixelSize = ClampSize(pixelSize);
    auto key = std::make_tuple(cp, pixelSize, bold);
    if (auto it = impl_->glyphs.find(key); it != impl_->glyphs.end()) return &it->second;

    TTF_Font* f = impl_->FontFor(cp, pixelSize, bold);
    // The key keeps the character asked for, so the "?" is cached under it and this search is not
    // repeated.
    if (!f) {
        f = impl_->Font(pixelSize, bold);
        cp = U'?';
    }
    GlyphInfo g;
    int minx, maxx, miny, maxy, advance;
    if (TTF_GlyphMetrics32(f, cp, &minx, &maxx, &miny, &maxy, &advance) != 0) return nullptr;
    g.advance = float(advance);
    // A space has nothing to draw; only its advance is kept.
    SDL_Surface* s = cp == U' ' ? nullptr : TTF_RenderGlyph32_Blended(f, cp, SDL_Color{255, 255, 255, 255});
    if (s) {
        // This format puts alpha in the top byte of each 32-bit pixel, which the shift by 24 below
        // relies on.
        SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(s);
        s = argb;
    }
    if (s && s->w > 0 && s->h > 0) {
        // The rendered surface is one line high with the pen at x = 0 and the ascent at the top;
        // keep only the rows and columns that hold coverage.
        auto alpha = [&](int x, int y) {
            // The pitch is in bytes, so a quarter of it is the row length in pixels.
            return uint8_t(static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x] >> 24);
        };
        int x0 = s->w, x1 = -1, y0 = s->h, y1 = -1;
        for (int y = 0; y < s->h; ++y)
            for (int x = 0; x < s->w; ++x)
                if (alpha(x, y))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 >= 0) {
            int w = x1 - x0 + 1, h = y1 - y0 + 1;
            // One empty pixel follows each glyph to stop neighbours bleeding in. At shelfX 1000 a
            // glyph 30 wide needs 1031, more than 1024, so it opens a new shelf.
            if (impl_->shelfX + w + 1 > kSize) {
                impl_->shelfX = 1;
                impl_->shelfY += impl_->shelfHeight + 1;
                impl_->shelfHeight = 0;
            }
            if (impl_->shelfY + h + 1 > kSize) {
                // Full: start again; callers look glyphs up every frame, so they refill it.
                std::fill(pixels_.begin(), pixels_.end(), 0);
                PaintSolid(pixels_);
                impl_->glyphs.clear();
                impl_->shelfX = 5, impl_->shelfY = 1;
                impl_->shelfHeight = 4;
                // The wiped rows have to be uploaded as well, so the whole atlas is marked as
                // changed.
                impl_->dirtyMin = 0, impl_->dirtyMax = kSize - 1;
                ++generation_;
            }
            g.x = impl_->shelfX, g.y = impl_->shelfY, g.width = w, g.height = h;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    pixels_[size_t(g.y + y) * kSize + size_t(g.x + x)] = alpha(x0 + x, y0 + y);
            g.left = float(x0);
            // With an ascent of 15 and the first covered row at 4, the top edge lies 11 above the
            // baseline.
            g.top = float(TTF_FontAscent(f) - y0);
            impl_->shelfX += w + 1;
            impl_->shelfHeight = std::max(impl_->shelfHeight, h);
            impl_->dirtyMin = std::min(impl_->dirtyMin, g.y);
            impl_->dirtyMax = std::max(impl_->dirtyMax, g.y + h - 1);
        }
    }
    if (s) SDL_FreeSurface(s);
    // Glyphs without coverage are stored too, with zero size and their advance.
    return &(impl_->glyphs[key] = g);
}

// Reading also resets the range. Changed rows 10 to 24 give first 10 and count 15; with count 0,
// first is kSize and not a usable row.
void FontAtlas::TakeDirtyRows(int& first, int& count) {
    first = impl_->dirtyMin;
    count = impl_->dirtyMax >= impl_->dirtyMin ? impl_->dirtyMax - impl_->dirtyMin + 1 : 0;
    impl_->dirtyMin = kSize, impl_->dirtyMax = -1;
}

}  // namespace sq
