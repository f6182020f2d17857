// The first launch in a real window under Xvfb: once consent is given, the tutorial's magenta
// guide arrow hovers over the lift, at the top middle of the screen above the cabin, before the
// player has done anything.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/AppProcess.h"
#include "tests/support/WindowShot.h"

namespace {

using namespace sq::apptest;
using sq::test::WindowShot;

// The arrow's colour (#FF40FF) under the island's light: red and blue well above green.
bool IsArrow(const uint8_t* px) {
    return px[0] > 150 && px[2] > 150 && px[1] + 70 < px[0] && px[1] + 70 < px[2];
}

TEST(TutorialWindow, AFirstLaunchShowsTheArrowOverTheLift) {
    WindowShot window("sq-tutorial-window");
    if (!window.SkipReason().empty()) GTEST_SKIP() << window.SkipReason();
    // The player's first moments: the consent window is answered (a few headless frames of the
    // built-in player, before the map has even loaded), so the window run opens the map at once.
    ASSERT_EQ(Exec("--headless --autoplay --frames 50 --data-dir " + window.dataDir()).code, 0);
    const std::string save = Exec("--print-save --data-dir " + window.dataDir()).out;
    ASSERT_NE(save.find("\"CompletedTutorialSequenceNames\":[]"), std::string::npos) << save;
    ASSERT_TRUE(window.Shoot("--seconds 3")) << window.why();
    const sq::PixelImage& img = window.image;

    // Where the arrow's pixels are: many, centred on the lift (the screen's middle column, the
    // diver stands in front of the cabin) and above the cabin's roof.
    long count = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < img.height; ++y)
        for (int x = 0; x < img.width; ++x)
            if (IsArrow(img.At(x, y))) ++count, sumX += x, sumY += y;
    ASSERT_GE(count, 150) << "no magenta arrow on screen";
    const long cx = sumX / count, cy = sumY / count;
    EXPECT_NEAR(cx, 640, 40) << "the arrow is not over the lift";
    // The island camera looks across the island, so the cabin's roof is at about y 250.
    EXPECT_LT(cy, 240) << "the arrow is not above the cabin";
    EXPECT_GT(cy, 56) << "the arrow hides under the air bar";
}

}  // namespace
