/*
 * Checks text drawing from the glyph atlas up to laid-out blocks. FontAtlas rasterises glyphs into
 * one shared texture, MeasureGlyphs and PlaceGlyphs advance a pen over them, LayoutGlyphs wraps
 * and aligns styled spans into quads, and PlacedRun caches placed quads. The atlas is a
 * process-wide singleton, so glyphs and its generation number carry over from test to test.
 * Expected positions are derived from measured widths, with small tolerances where a glyph's ink
 * does not fill its advance.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Font.h"
#include "engine/render/GlyphLayout.h"

namespace sq {
namespace {

class GlyphLayoutTest : public testing::Test {
protected:
    // Skipping in SetUp also keeps the test body from running, so a machine without the fonts
    // reports skips and not failures.
    void SetUp() override {
        if (!FontAtlas::Instance().Available())
            GTEST_SKIP() << "DejaVu fonts missing: install fonts-dejavu-core";
    }
    // Smallest rectangle around all quad corners. The extremes start inverted so the first corner
    // replaces them; a block without quads gives a negative size.
    static Rect Bounds(const GlyphBlock& b) {
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (auto& q : b.quads)
            for (auto& c : q.corners)
                x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x),
                y1 = std::max(y1, c.y);
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

TEST_F(GlyphLayoutTest, GlyphsHaveCoverageInTheAtlasAndBoldIsWider) {
    const GlyphInfo* g = FontAtlas::Instance().Glyph(U'W', 32, false);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->width * g->height, 0);
    // Counts pixels more than half covered inside the glyph's own rectangle. The atlas is one
    // array with rows of kSize, so the row offset uses kSize and not the glyph width.
    int lit = 0;
    for (int y = 0; y < g->height; ++y)
        for (int x = 0; x < g->width; ++x)
            lit +=
                FontAtlas::Instance().pixels()[size_t(g->y + y) * FontAtlas::kSize + size_t(g->x + x)] > 128;
    EXPECT_GT(lit, g->width * g->height / 5);
    EXPECT_GT(MeasureGlyphs("Quarry", 32, true), MeasureGlyphs("Quarry", 32, false));
    // A space still has an entry, because its advance moves the pen, but it has no pixels.
    EXPECT_EQ(FontAtlas::Instance().Glyph(U' ', 32, false)->width, 0);
}

TEST_F(GlyphLayoutTest, GlyphsTheFirstFontLacksComeFromTheFallbackAndOnlyUnknownOnesShowAsAQuestionMark) {
    FontAtlas& atlas = FontAtlas::Instance();
    const GlyphInfo question = *atlas.Glyph(U'?', 32, false);
    const GlyphInfo* floor = atlas.Glyph(U'\u5C42', 32, false);  // a Chinese "floor"
    ASSERT_NE(floor, nullptr);
    EXPECT_TRUE(atlas.HasGlyph(U'\u5C42', false)) << "install fonts-wqy-microhei";
    EXPECT_GT(floor->advance, 0.9f * 32) << "a full-width glyph, not the narrow question mark";
    EXPECT_GT(floor->width * floor->height, question.width * question.height);

    const char32_t unknown = U'\U0010FFFD';
    EXPECT_FALSE(atlas.HasGlyph(unknown, false));
    const GlyphInfo* shown = atlas.Glyph(unknown, 32, false);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->advance, question.advance);
    EXPECT_EQ(shown->width, question.width);
}

TEST_F(GlyphLayoutTest, WrapsAtSpacesInsideTheBoxAndAlignsEachLine) {
    GlyphStyle style;
    style.fontSize = 20;
    style.alignment = TextAnchor::UpperCenter;
    const float one = MeasureGlyphs("deep", 20, false);
    // Two words and the space between them fit in 2.5 word widths and three do not, so four words
    // make two lines, and 4 * 4 letters make 16 quads.
    Rect box{100, 100, one * 2.5f, 300};
    GlyphBlock b = LayoutGlyphs({{"deep deep deep deep"}}, style, box);
    EXPECT_EQ(b.lines, 2);
    EXPECT_EQ(b.quads.size(), 16u);  // spaces draw nothing
    Rect r = Bounds(b);
    EXPECT_GE(r.x, box.x);
    EXPECT_LE(r.xMax(), box.xMax());
    EXPECT_NEAR(r.center().x, box.center().x, 3);
    EXPECT_LE(r.yMax(), box.yMax());
    EXPECT_GT(r.yMax(), box.yMax() - 25);  // hangs from the top

    style.alignment = TextAnchor::LowerRight;
    r = Bounds(LayoutGlyphs({{"deep"}}, style, box));
    EXPECT_NEAR(r.xMax(), box.xMax(), 3);
    // y grows upwards, so r.y is the lower edge of the text and should lie close to the bottom of
    // the box.
    EXPECT_LT(r.y - box.y, 10);
}

TEST_F(GlyphLayoutTest, SpansKeepTheirColoursAndTheUiMeasuresLikeTheRenderer) {
    GlyphBlock b = LayoutGlyphs({{"ab", Color::red()}, {"c", Color::green(), true}}, {}, {0, 0, 500, 100});
    ASSERT_EQ(b.quads.size(), 3u);
    EXPECT_EQ(b.quads[0].color, Color::red());
    EXPECT_EQ(b.quads[2].color, Color::green());
    std::vector<GlyphQuad> quads;
    // PlaceGlyphs returns the pen position after the last glyph; taking off the start of 10 leaves
    // the width, which must equal what the UI measures or its layout would not match the drawn
    // text.
    float end = PlaceGlyphs("Sea Quarry", 24, false, false, Color::white(), 10, 0, quads);
    EXPECT_NEAR(end - 10, UiTextMeasurer().width("Sea Quarry", 24, false), 1e-3f);
    EXPECT_NEAR(UiTextMeasurer().lineHeight(24), FontAtlas::Instance().Metrics(24, false).lineHeight, 1e-3f);
}

// A cached run is placed again once the atlas was cleared to make room, also when the clearing
// happened while another run was being placed (its glyphs moved).
TEST_F(GlyphLayoutTest, ARunCachedBeforeTheAtlasStartedAgainIsPlacedAgain) {
    FontAtlas& atlas = FontAtlas::Instance();
    const int px = FontAtlas::kMaxPixelSize;
    // Puts the run into the cache with its first atlas position, which the clearing below makes
    // stale.
    ASSERT_FALSE(PlacedRun("A", px, false, false).empty());
    // A hundred large ideographs fill the atlas more than once. The run is new to the cache
    // every time the test runs, so a repeat in one process fills the atlas again.
    static int runs = 0;
    std::string big = std::to_string(runs++);
    // Appends 100 characters as three-byte UTF-8: 0x4E00, for example, becomes E4 B8 80.
    for (char32_t c = 0x4E00; c < 0x4E64; ++c)
        big += {char(0xE0 | (c >> 12)), char(0x80 | ((c >> 6) & 0x3F)), char(0x80 | (c & 0x3F))};
    const uint64_t before = atlas.generation();
    PlacedRun(big, px, false, false);
    // Without a change of generation the atlas was never cleared, and the checks below would prove
    // nothing.
    ASSERT_NE(atlas.generation(), before);
    const std::vector<GlyphQuad>& again = PlacedRun("A", px, false, false);
    const GlyphInfo* g = atlas.Glyph(U'A', px, false);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(again.size(), 1u);
    // The quad's texture coordinates must match where the glyph sits now; a stale cached run would
    // sample whatever took its old place.
    EXPECT_FLOAT_EQ(again[0].u0, float(g->x) / FontAtlas::kSize);
    EXPECT_FLOAT_EQ(again[0].v0, float(g->y) / FontAtlas::kSize);
}

}  // namespace
}  // namespace sq
