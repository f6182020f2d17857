#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/render/Font.h"
#include "engine/render/UIDraw.h"

namespace sq {
namespace {

struct FakeTextures : TextureSource {
    std::map<std::string, uint32_t> sprites{{"Sprites/Coin", 7}};
    uint32_t White() override { return 1; }
    uint32_t FontAtlas() override { return 2; }
    uint32_t Dot() override { return 3; }
    uint32_t Sprite(const std::string& name) override {
        auto it = sprites.find(name);
        return it == sprites.end() ? 0 : it->second;
    }
};

UIDrawCommand Quad(Rect r) {
    UIDrawCommand c;
    c.corners[0] = {r.x, r.y, 0};
    c.corners[1] = {r.x, r.yMax(), 0};
    c.corners[2] = {r.xMax(), r.yMax(), 0};
    c.corners[3] = {r.xMax(), r.y, 0};
    c.size = {r.width, r.height};
    c.color = Color::white();
    return c;
}

// A sliced plate keeps its corner patches at their size whatever the plate's size, and maps the
// sprite's outer thirds onto them.
TEST(UIDraw, ASlicedSpriteKeepsItsCornersAndStretchesItsMiddle) {
    FakeTextures tex;
    for (Rect r : {Rect{0, 0, 200, 60}, Rect{10, 10, 20, 12}}) {
        std::vector<UIDrawCommand> list{Quad(r)};
        list[0].sprite = "Sprites/Coin";
        list[0].imageType = Image::Type::Sliced;
        SpriteBatch b;
        BatchUI(list, false, b, tex);
        ASSERT_EQ(b.vertices.size(), 9u * 6u) << "nine patches";
        const float border = std::min({14.0f, r.width / 2, r.height / 2});
        float minX = 1e9f, maxU = -1;
        for (size_t k = 0; k < 6; ++k) {  // the bottom-left patch
            minX = std::min(minX, b.vertices[k].x);
            maxU = std::max(maxU, b.vertices[k].u);
            EXPECT_LE(b.vertices[k].x, r.x + border + 1e-3f);
            EXPECT_LE(b.vertices[k].y, r.y + border + 1e-3f);
        }
        EXPECT_FLOAT_EQ(minX, r.x);
        EXPECT_NEAR(maxU, 1.0f / 3, 1e-5f);
        // A shadow's middle patch lies under its plate and is left out.
        list[0].shadow = true;
        SpriteBatch shadow;
        BatchUI(list, false, shadow, tex);
        EXPECT_EQ(shadow.vertices.size(), 8u * 6u) << "a hollow shadow";
    }
}

TEST(UIDraw, ImagesKeepListOrderSpriteOrSolidClipAndFlippedUVs) {
    FakeTextures tex;
    std::vector<UIDrawCommand> list;
    list.push_back(Quad({10, 10, 100, 50}));
    list.back().sprite = "Sprites/Coin";
    list.back().uv = {0, 0, 0.5f, 0.25f};  // bottom-left part of the sprite
    list.push_back(Quad({0, 0, 20, 20}));
    list.back().sprite = "Missing";  // drawn plain, from the atlas's solid block
    list.back().clipped = true;
    list.back().clip = {0, 0, 5, 5};
    list.push_back(Quad({0, 0, 20, 20}));
    list.back().color = Color::clear();  // invisible: nothing
    list.push_back(Quad({0, 0, 20, 20}));
    list.back().worldSpace = true;  // not in the screen pass

    SpriteBatch b;
    BatchUI(list, false, b, tex);
    ASSERT_EQ(b.batches.size(), 2u);
    EXPECT_EQ(b.batches[0].texture, 7u);
    EXPECT_EQ(b.batches[1].texture, 2u);
    EXPECT_FLOAT_EQ(b.vertices[6].u, FontAtlas::Instance().solidU());
    EXPECT_EQ(FontAtlas::Instance()
                  .pixels()[size_t(FontAtlas::Instance().solidV() * FontAtlas::kSize) * FontAtlas::kSize +
                            size_t(FontAtlas::Instance().solidU() * FontAtlas::kSize)],
              255);
    EXPECT_EQ(b.batches[1].clip, (Rect{0, 0, 5, 5}));
    for (size_t i = 0; i < b.batches[0].count; ++i) {
        const SpriteVertex& v = b.vertices[i];
        EXPECT_NEAR(v.u, (v.x - 10) / 100 * 0.5f, 1e-5f);
        // y = 10 (bottom) samples the sprite's bottom row: v = 1 in top-first atlas terms.
        EXPECT_NEAR(v.v, 1 - (v.y - 10) / 50 * 0.25f, 1e-5f);
    }
    SpriteBatch world;
    BatchUI(list, true, world, tex);
    EXPECT_EQ(world.vertices.size(), 6u);
}

TEST(UIDraw, RadialFillsFollowARotatedQuad) {
    FakeTextures tex;
    UIDrawCommand c;
    // A 40 x 20 quad turned a quarter: its x side points up the screen.
    c.corners[0] = {100, 100, 0};
    c.corners[3] = {100, 140, 0};
    c.corners[1] = {80, 100, 0};
    c.corners[2] = {80, 140, 0};
    c.size = {40, 20};
    c.color = Color::white();
    c.imageType = Image::Type::Filled;
    c.fillMethod = Image::FillMethod::Radial360;
    c.fillOrigin = 2;
    c.fillAmount = 0.5f;  // the quad's right half (its +x side)
    SpriteBatch b;
    BatchUI({c}, false, b, tex);
    ASSERT_FALSE(b.vertices.empty());
    for (auto& v : b.vertices) {
        EXPECT_GE(v.y, 120 - 1e-3f);  // the quad's +x half is the upper half on screen
        EXPECT_GE(v.x, 80 - 1e-3f);
        EXPECT_LE(v.x, 100 + 1e-3f);
    }
}

TEST(UIDraw, TextRunsBecomeGlyphsOnTheirLinesWithTheirColours) {
    if (!FontAtlas::Instance().Available()) GTEST_SKIP() << "DejaVu fonts missing: install fonts-dejavu-core";
    FakeTextures tex;
    UIDrawCommand c = Quad({100, 100, 400, 100});
    c.size = {200, 50};  // canvas units
    c.kind = UIDrawCommand::Kind::Text;
    c.fontSize = 20;
    c.pixelsPerUnit = 2;  // canvas scaled up: glyphs at 40 px
    TextRun first;
    first.text = "Air";
    first.color = Color::red();
    first.position = {0, 0};
    TextRun second = first;
    second.text = "Depth";
    second.color = Color::green();
    second.position = {10, 25};  // next line, canvas units from the top-left
    c.runs = {first, second};
    SpriteBatch b;
    BatchUI({c}, false, b, tex);
    ASSERT_EQ(b.vertices.size(), (3u + 5u) * 6u);
    EXPECT_EQ(b.batches[0].texture, 2u);
    float firstTop = -1e9f, secondTop = -1e9f, secondLeft = 1e9f;
    for (size_t i = 0; i < b.vertices.size(); ++i) {
        const SpriteVertex& v = b.vertices[i];
        bool isFirst = i < 18;
        EXPECT_EQ(v.g > 0.5f, !isFirst);
        (isFirst ? firstTop : secondTop) = std::max(isFirst ? firstTop : secondTop, v.y);
        if (!isFirst) secondLeft = std::min(secondLeft, v.x);
        EXPECT_GE(v.x, 100);
        EXPECT_LE(v.y, 200 + 1e-3f);
    }
    EXPECT_GT(firstTop, 200 - 2 * 20);             // the first line hangs from the top
    EXPECT_NEAR(firstTop - secondTop, 25 * 2, 4);  // lines 25 canvas units = 50 px apart
    EXPECT_GE(secondLeft, 100 + 10 * 2 - 1);
}

}  // namespace
}  // namespace sq
