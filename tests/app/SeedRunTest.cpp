// The seed of a run: headless autoplay runs from the same seed play the same game to the same
// summary, and a run without one prints the seed it drew so that it can be played again.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "tests/app/AppProcess.h"

namespace {

namespace fs = std::filesystem;
using namespace sq::apptest;

class SeedRun : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
        root_ = fs::temp_directory_path() / ("sq-seed-" + std::to_string(getpid()));
        fs::remove_all(root_);
    }
    void TearDown() override { fs::remove_all(root_); }

    // Two minutes of autoplay from an empty data folder of its own.
    Outcome Play(const std::string& seed) {
        const fs::path dir = root_ / std::to_string(runs_++);
        Outcome r = Exec("--headless --autoplay --seconds 120 --network off --data-dir " + dir.string() +
                         " --cache-dir " + (dir / "cache").string() + seed);
        EXPECT_EQ(r.code, 0) << r.err;
        return r;
    }
    // The player's event lines (each with its game time) and the summary.
    static std::string Game(const Outcome& r) {
        std::istringstream in(r.out);
        std::string line, game;
        while (std::getline(in, line))
            if (line.starts_with("autoplay: ")) game += line + "\n";
        return game;
    }
    static std::string Summary(const Outcome& r) {
        const size_t at = r.out.find("autoplay: summary:");
        return at == std::string::npos ? "" : r.out.substr(at, r.out.find('\n', at) - at);
    }

    fs::path root_;
    int runs_ = 0;
};

TEST_F(SeedRun, TheSameSeedPlaysTheSameGameAndADrawnSeedIsPrintedToPlayItAgain) {
    const Outcome drawn = Play("");
    const std::string marker = "seaquarry: random seed ";
    const size_t at = drawn.out.find(marker);
    ASSERT_NE(at, std::string::npos) << drawn.out.substr(0, 2000);
    const std::string seed =
        drawn.out.substr(at + marker.size(), drawn.out.find(' ', at + marker.size()) - (at + marker.size()));

    const Outcome again = Play(" --seed " + seed);
    ASSERT_FALSE(Summary(drawn).empty()) << drawn.out;
    EXPECT_EQ(Summary(again), Summary(drawn));
    EXPECT_EQ(Game(again), Game(drawn)) << "every event at the same moment";
    EXPECT_NE(again.out.find(marker + seed + " "), std::string::npos);
}

// Seeds 5 and 6 move the mining objects differently, which moves the moment the first crab is
// caught (most seeds fall on one side or the other, so a drawn pair often plays alike).
TEST_F(SeedRun, AnotherSeedPlaysAnotherGame) {
    EXPECT_NE(Game(Play(" --seed 6")), Game(Play(" --seed 5"))) << "the seed reaches the game's draws";
}

}  // namespace
