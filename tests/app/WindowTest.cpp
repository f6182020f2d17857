// The game in a real window under Xvfb (Mesa's software GL): the autoplay dives, the app writes
// a screenshot once the diver works under water, and the picture shows the sea where the sea
// is, the HUD's money and ore panels at their place in the top left corner, the carried ore
// and a counter row over the diver.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cmath>
#include <string>

#include "engine/render/Png.h"
#include "tests/app/AppProcess.h"
#include "tests/support/PixelSample.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace sq::apptest;

using sq::test::Xvfb;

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
    const std::string xvfbBinary = Xvfb::Find();
    if (xvfbBinary.empty())
        GTEST_SKIP()
            << "Xvfb is not installed (scripts/install-deps.sh installs xvfb): no display can be made";
    ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
    Xvfb xvfb;
    std::string why;
    ASSERT_TRUE(xvfb.Start(xvfbBinary, why)) << why;

    const fs::path dir = fs::temp_directory_path() / ("sq-window-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    Outcome run = Exec(
        "--autoplay --seconds 40 --screenshot " + shot.string() + " --data-dir " + (dir / "data").string(),
        "DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1");
    ASSERT_EQ(run.code, 0) << run.out;
    ASSERT_GE(Count(run.out, "autoplay: dive started"), 1) << "the shot is to be taken under water:\n"
                                                           << run.out;

    sq::PixelImage img;
    ASSERT_TRUE(sq::ReadPng(shot.string(), img));
    // SQ_KEEP_SHOT=FILE keeps the picture for a look.
    if (const char* keep = std::getenv("SQ_KEEP_SHOT"))
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    fs::remove_all(dir);
    ASSERT_EQ(img.width, 1280);
    ASSERT_EQ(img.height, 720);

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
    const std::string xvfbBinary = Xvfb::Find();
    if (xvfbBinary.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
    ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
    Xvfb xvfb;
    std::string why;
    ASSERT_TRUE(xvfb.Start(xvfbBinary, why)) << why;
    const fs::path dir = fs::temp_directory_path() / ("sq-window-consent-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path shot = dir / "shot.png";
    Outcome run =
        Exec("--seconds 1.5 --screenshot " + shot.string() + " --data-dir " + (dir / "data").string(),
             "DISPLAY=" + xvfb.display() + " LIBGL_ALWAYS_SOFTWARE=1");
    ASSERT_EQ(run.code, 0) << run.out;
    sq::PixelImage img;
    ASSERT_TRUE(sq::ReadPng(shot.string(), img));
    fs::remove_all(dir);
    ASSERT_EQ(img.width, 1280);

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

}  // namespace
