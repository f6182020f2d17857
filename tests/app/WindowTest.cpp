// The game in a real window under Xvfb (Mesa's software GL): the autoplay dives, the app writes
// a screenshot once the diver works under water, and the picture shows the sea where the sea
// is, the HUD's money and ore panels at their place in the top left corner, the carried ore
// and a counter row over the diver.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "tests/app/AppProcess.h"
#include "tests/support/PixelSample.h"
#include "tests/support/WindowShot.h"

namespace {

using namespace sq::apptest;

using sq::test::WindowShot;

using sq::test::Rgb;
using sq::test::Show;

Rgb Sample(const sq::PixelImage& img, int cx, int cy, int k = 2) {
    return sq::test::SampleTopLeft(img, cx, cy, k);
}

// The camera's clear colour, the sky above the sea.
constexpr Rgb kSky{30 / 255.0f, 106 / 255.0f, 142 / 255.0f};

// Blue-green water: blue and green well above red, and no brighter than the sky.
bool IsSea(const Rgb& c) {
    return c.b > c.r + 0.08f && c.g > c.r && c.lum() <= kSky.lum() + 0.02f;
}

TEST(Window, AScreenshotAfterTheFirstDiveShowsTheSeaAndTheHud) {
    WindowShot window("sq-window");
    if (!window.SkipReason().empty()) GTEST_SKIP() << window.SkipReason();
    // SQ_KEEP_SHOT=FILE keeps the picture for a look.
    ASSERT_TRUE(window.Shoot("--autoplay --seconds 40", "SQ_KEEP_SHOT")) << window.why();
    ASSERT_GE(Count(window.run.out, "autoplay: dive started"), 1) << "the shot is to be taken under water:\n"
                                                                  << window.run.out;
    const sq::PixelImage& img = window.image;

    // The sea fills the screen around the diver: most points of a grid there are water. (Lower
    // down the floor's obstacle may show, 5 m under the lift stop.)
    int sea = 0, points = 0;
    std::string seen;
    for (int gy = 0; gy < 3; ++gy)
        for (int gx = 0; gx < 6; ++gx) {
            const int x = 240 + gx * 160, y = 160 + gy * 100;
            Rgb c = Sample(img, x, y, 3);
            ++points;
            if (IsSea(c)) {
                ++sea;
            } else {
                seen += " " + std::to_string(x) + "," + std::to_string(y) + "=" + Show(c);
            }
        }
    EXPECT_GE(sea * 4, points * 3) << sea << " of " << points << " points are sea; the others:" << seen;

    // The money and ore panels: 240x56 dark plates 16 px from the left, 16 and 80 px from the
    // top, each with its tinted icon at the left end and its count in white after it.
    struct Panel {
        const char* name;
        int top;
    };
    for (const Panel& p : {Panel{"money", 16}, Panel{"ore", 80}}) {
        const int midY = p.top + 28;
        const Rgb plate = Sample(img, 236, midY, 3), outside = Sample(img, 300, midY, 3);
        // The plate is #0B1E2D at alpha 0xB0 over the scene, so it is that colour blended
        // with what lies behind it (close to the scene just beside it).
        const float a = 176.0f / 255.0f;
        const Rgb expected{a * 11 / 255.0f + (1 - a) * outside.r, a * 30 / 255.0f + (1 - a) * outside.g,
                           a * 45 / 255.0f + (1 - a) * outside.b};
        EXPECT_NEAR(plate.r, expected.r, 0.06f)
            << p.name << " plate " << Show(plate) << " over " << Show(outside);
        EXPECT_NEAR(plate.g, expected.g, 0.06f)
            << p.name << " plate " << Show(plate) << " over " << Show(outside);
        EXPECT_NEAR(plate.b, expected.b, 0.06f)
            << p.name << " plate " << Show(plate) << " over " << Show(outside);
        EXPECT_LT(plate.lum(), outside.lum() - 0.05f)
            << p.name << " plate " << Show(plate) << " is not darker than the scene beside it "
            << Show(outside);
        const Rgb icon = Sample(img, 44, midY, 4);
        EXPECT_TRUE(icon.r > 0.55f && icon.g > 0.4f && icon.b < icon.r - 0.25f)
            << p.name << " icon is not yellow-orange: " << Show(icon);
        int white = 0;
        for (int y = p.top + 8; y < p.top + 48; ++y)
            for (int x = 72; x < 200; ++x) {
                const uint8_t* px = img.At(x, y);
                if (px[0] > 200 && px[1] > 200 && px[2] > 200) ++white;
            }
        EXPECT_GE(white, 20) << p.name << " count: no white text pixels on the plate";
    }

    // Around the diver: the carried ore (golden brown where lit) and a "+N" row of the counter
    // in its pale yellow.
    int ore = 0, counter = 0;
    for (int y = 100; y < 600; ++y)
        for (int x = 340; x < 940; ++x) {
            const uint8_t* px = img.At(x, y);
            const int r = px[0], g = px[1], b = px[2];
            ore += r > 100 && r < 180 && g > 75 && b > 30 && b < 70 && r - g >= 15 && r - g <= 40;
            counter += r > 235 && g > 215 && b > 140 && b < 200;
        }
    EXPECT_GE(ore, 30) << "no carried ore near the diver";
    EXPECT_GE(counter, 20) << "no counter row over the diver";
}

// A first start: the loading scene dims itself behind the consent window (no lookup address
// is set, so the lookup counts as failed), whose panel and confirm button are on screen.
TEST(Window, AFirstStartShowsTheConsentWindowOverTheLoadingScene) {
    WindowShot window("sq-window-consent");
    if (!window.SkipReason().empty()) GTEST_SKIP() << window.SkipReason();
    ASSERT_TRUE(window.Shoot("--seconds 1.5")) << window.why();
    const sq::PixelImage& img = window.image;

    auto near = [](const Rgb& c, Rgb want) {
        return std::abs(c.r - want.r) < 0.06f && std::abs(c.g - want.g) < 0.06f &&
               std::abs(c.b - want.b) < 0.06f;
    };
    const Rgb panel = Sample(img, 975, 145, 3);  // the panel's top right, clear of its texts
    EXPECT_TRUE(near(panel, {0x12 / 255.0f, 0x32 / 255.0f, 0x4A / 255.0f})) << "panel " << Show(panel);
    const Rgb confirm = Sample(img, 500, 510, 3);
    EXPECT_TRUE(near(confirm, {0x2F / 255.0f, 0xA3 / 255.0f, 0x6B / 255.0f}))
        << "confirm button " << Show(confirm);
    // Outside the panel the loading screen's blue is dimmed by the window's black veil.
    const float a = 0xA0 / 255.0f;
    const Rgb veil = Sample(img, 100, 650, 3);
    EXPECT_TRUE(near(veil, {(1 - a) * 0x0E / 255.0f, (1 - a) * 0x3B / 255.0f, (1 - a) * 0x57 / 255.0f}))
        << "dimmed background " << Show(veil);
}

// The island as a new game opens on it: the sky's gradient down to the horizon, the sea's surface
// line below it, the diver's shadow on the sand and the lift cabin's floor display.
TEST(Window, TheIslandShowsTheSkyTheWaterLineTheDiversShadowAndTheLiftDisplay) {
    WindowShot window("sq-island");
    if (!window.SkipReason().empty()) GTEST_SKIP() << window.SkipReason();
    ASSERT_TRUE(window.Shoot("--scene Map --seconds 2", "SQ_KEEP_ISLAND_SHOT")) << window.why();
    const sq::PixelImage& img = window.image;

    // Right of the air bar, top down: the zenith's deeper blue lightens towards the horizon, then
    // the water starts in one step, bluer and darker than the sky above it.
    for (int x : {1000, 280}) {
        SCOPED_TRACE("column " + std::to_string(x));
        const Rgb top = Sample(img, x, 4, 2), mid = Sample(img, x, 60, 2), low = Sample(img, x, 100, 2);
        EXPECT_LT(top.lum(), mid.lum()) << Show(top) << " " << Show(mid);
        EXPECT_LT(mid.lum(), low.lum()) << Show(mid) << " " << Show(low);
        EXPECT_GT(top.b - top.r, low.b - low.r + 0.05f) << "no gradient: " << Show(top) << " " << Show(low);
        int line = -1;
        for (int y = 80; y < 200 && line < 0; ++y)
            if (Sample(img, x, y, 1).lum() - Sample(img, x, y + 4, 1).lum() > 0.2f) line = y;
        ASSERT_GE(line, 0) << "no water surface line below the sky";
        const Rgb water = Sample(img, x, line + 20, 2);
        EXPECT_GT(water.b, water.r + 0.15f) << "below the line is not water: " << Show(water);
    }

    // The diver stands mid-screen on sand: around its feet the sand's own hue, darker.
    const Rgb sand = Sample(img, 560, 480, 3);
    int shadow = 0;
    for (int y = 420; y < 452; ++y)
        for (int x = 596; x < 684; ++x) {
            const uint8_t* px = img.At(x, y);
            const Rgb c{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
            const bool sandHue = std::abs(c.r / sand.r - c.b / sand.b) < 0.08f && c.g >= c.b;
            shadow += sandHue && c.lum() < sand.lum() * 0.85f && c.lum() > sand.lum() * 0.4f;
        }
    EXPECT_GE(shadow, 60) << "no shadow under the diver (sand " << Show(sand) << ")";

    // The cabin's floor display: an amber number on its dark panel.
    int amber = 0, dark = 0;
    for (int y = 236; y < 270; ++y)
        for (int x = 618; x < 662; ++x) {
            const uint8_t* px = img.At(x, y);
            amber += px[0] > 150 && px[1] > 110 && px[2] < 110 && px[0] > px[2] + 60;
            dark += px[0] + px[1] + px[2] < 150;
        }
    EXPECT_GE(amber, 8) << "the lift's floor display shows no number";
    EXPECT_GE(dark, 100) << "the lift's floor display has no panel";

    // The money plate's soft shadow falls on the sky in the gap above the ore plate: darker
    // there than the same row beside the plates.
    const Rgb under = Sample(img, 130, 75, 1), beside = Sample(img, 300, 75, 1);
    EXPECT_LT(under.lum(), beside.lum() * 0.9f) << "no plate shadow: " << Show(under) << " " << Show(beside);
    // The air tank at the bar's left end: its yellow body among the bar's blue.
    int tank = 0;
    for (int y = 26; y < 50; ++y)
        for (int x = 432; x < 462; ++x) {
            const uint8_t* px = img.At(x, y);
            tank += px[0] > 180 && px[1] > 140 && px[2] < 120;
        }
    EXPECT_GE(tank, 20) << "no air tank on the air bar";
}

// A phone held upright: the island framing still shows the lift's floor display, the exchanger's
// green pad and both buildings' price tags (their coins) at once, the tags whole on screen.
TEST(Window, APhoneShapedWindowShowsTheLiftTheExchangerAndBothPriceTags) {
    WindowShot window("sq-island-phone", 720, 1280);
    if (!window.SkipReason().empty()) GTEST_SKIP() << window.SkipReason();
    ASSERT_TRUE(window.Shoot("--scene Map --seconds 2", "SQ_KEEP_PHONE_SHOT")) << window.why();
    const sq::PixelImage& img = window.image;
    auto count = [&](int x0, int x1, int y0, int y1, auto&& is) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                n += is(img.At(x, y));
        return n;
    };
    auto coin = [](const uint8_t* p) { return p[0] > 200 && p[1] > 150 && p[1] < 215 && p[2] < 90; };
    // The price tags stand left and right of the lift: a coin in each outer quarter.
    EXPECT_GE(count(0, 180, 300, 1000, coin), 40) << "the shop's price tag is not on screen";
    EXPECT_GE(count(540, 720, 300, 1000, coin), 40) << "the lighthouse's price tag is not on screen";
    auto green = [](const uint8_t* p) { return p[1] > 140 && p[0] < 90 && p[2] > 110 && p[2] < 170; };
    EXPECT_GE(count(0, 260, 300, 1000, green), 200) << "the exchanger's pad is not on screen";
    // The cabin's display: a dark panel in the middle with an amber number on it.
    int x0 = 720, y0 = 1280, x1 = 0, y1 = 0, dark = 0;
    for (int y = 300; y < 1000; ++y)
        for (int x = 180; x < 540; ++x) {
            const uint8_t* p = img.At(x, y);
            if (p[0] < 40 && p[1] < 80 && p[2] < 100 && p[2] > p[0] + 30) {
                ++dark, x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                        y1 = std::max(y1, y);
            }
        }
    ASSERT_GE(dark, 150) << "the lift's floor display is not on screen";
    auto amber = [](const uint8_t* p) { return p[0] > 150 && p[1] > 110 && p[2] < 110 && p[0] > p[2] + 60; };
    EXPECT_GE(count(x0, x1 + 1, y0, y1 + 1, amber), 8) << "the lift's floor display shows no number";
}

}  // namespace
