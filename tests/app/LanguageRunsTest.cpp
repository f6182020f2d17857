// The game in both shipped languages as a player gets them: the device's locale picks the
// language. The built-in player plays exactly the same game in English and in Russian, and
// in a window the Russian texts are drawn where the English ones were.
#include <gtest/gtest.h>
#include <unistd.h>

#include <sstream>
#include <string>

#include "engine/render/Png.h"
#include "tests/app/AppProcess.h"
#include "tests/support/Xvfb.h"

namespace {

using namespace sq::apptest;
using sq::test::Xvfb;

constexpr const char* kEnglish = "LANGUAGE=en LC_ALL= LC_MESSAGES= LANG=en_GB.UTF-8";
constexpr const char* kRussian = "LANGUAGE=ru LC_ALL= LC_MESSAGES= LANG=ru_RU.UTF-8";

std::string AutoplayLines(const std::string& out) {
    std::istringstream in(out);
    std::string line, kept;
    while (std::getline(in, line)) {
        if (line.rfind("autoplay:", 0) != 0) continue;
        // The game time of each event may differ by a few frames (text layout takes its time).
        if (const size_t at = line.rfind(" (at "); at != std::string::npos) line.resize(at);
        kept += line + "\n";
    }
    return kept;
}

struct LanguageRuns : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("sq-langruns-" + std::to_string(getpid()));
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::string Data(const char* name) const { return " --data-dir " + (dir / name).string(); }
};

TEST_F(LanguageRuns, TheBuiltInPlayerPlaysTheSameGameInBothLanguages) {
    Outcome en = Exec("--headless --autoplay --seconds 150" + Data("en"), kEnglish);
    Outcome ru = Exec("--headless --autoplay --seconds 150" + Data("ru"), kRussian);
    ASSERT_EQ(en.code, 0) << en.out;
    ASSERT_EQ(ru.code, 0) << ru.out;
    const std::string played = AutoplayLines(en.out);
    EXPECT_NE(played.find("autoplay: dive started"), std::string::npos) << en.out;
    EXPECT_NE(played.find("autoplay: items exchanged"), std::string::npos) << en.out;
    EXPECT_EQ(AutoplayLines(ru.out), played);
}

// Pixels of a region that differ clearly between two shots.
int Differing(const sq::PixelImage& a, const sq::PixelImage& b, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 150;
        }
    return n;
}

TEST_F(LanguageRuns, InAWindowTheRussianTextsReplaceTheEnglishOnes) {
    const std::string xvfbBinary = Xvfb::Find();
    if (xvfbBinary.empty()) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps.sh installs xvfb)";
    Xvfb xvfb;
    std::string why;
    ASSERT_TRUE(xvfb.Start(xvfbBinary, why)) << why;
    fs::create_directories(dir);
    sq::PixelImage shots[2];
    const char* envs[2] = {kEnglish, kRussian};
    for (int i = 0; i < 2; ++i) {
        const fs::path shot = dir / ("shot" + std::to_string(i) + ".png");
        // The built-in player confirms the consent window and walks on the island. Under
        // AddressSanitizer the leak check stays off for these two runs: its thread-stopping
        // tracer crashes at exit here (signal 11, no leak found) depending on the process's
        // memory layout; the other window tests keep the check on the same paths.
        Outcome run = Exec("--autoplay --seconds 8 --screenshot " + shot.string() + Data(i ? "ru" : "en"),
                           std::string(envs[i]) + " ASAN_OPTIONS=detect_leaks=0 DISPLAY=" + xvfb.display() +
                               " LIBGL_ALWAYS_SOFTWARE=1");
        ASSERT_EQ(run.code, 0) << run.out << run.err;
        ASSERT_TRUE(sq::ReadPng(shot.string(), shots[i]));
        ASSERT_EQ(shots[i].width, 1280);
    }
    // The settings button in the lower right corner ("Settings" / "Настройки") and the air
    // bar's label at the top ("AIR" / "ВОЗДУХ") changed; the pause sign beside the settings
    // button did not.
    EXPECT_GE(Differing(shots[0], shots[1], 1000, 632, 1180, 704), 40) << "settings button label";
    EXPECT_GE(Differing(shots[0], shots[1], 540, 0, 740, 70), 20) << "air label";
    EXPECT_LE(Differing(shots[0], shots[1], 1192, 632, 1264, 704), 10) << "pause sign";
}

}  // namespace
