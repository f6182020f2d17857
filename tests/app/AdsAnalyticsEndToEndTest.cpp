// Ads, analytics and remote values in the shipped game: an autoplay with remote values from a
// local HTTPS server leaves an analytics log with the game's events and the milestones the
// served thresholds define, and the after-dive interstitial shows through the ads manager.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/app/AppProcess.h"
#include "tests/support/HttpsTestServer.h"

namespace {

namespace fs = std::filesystem;
using namespace sq::apptest;

// {"СuttingScreenViewEvent": 1, "ZUVAdsDepthLevel": {"ads_depth_2": 2}}: every screen event is
// sent in this run, and the second ad impression is a milestone.
constexpr const char* kValues =
    "/text/"
    "%7B%22%D0%A1uttingScreenViewEvent%22%3A1%2C%22ZUVAdsDepthLevel%22%3A%7B%22ads_depth_2%22%3A2%7D%7D";

struct AdsAnalyticsEndToEnd : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / ("sq-e2e-ads-" + std::to_string(getpid()));
    void SetUp() override {
        ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    std::vector<nlohmann::json> Events() {
        Outcome r = Exec("--print-events --data-dir " + dir.string());
        EXPECT_EQ(r.code, 0) << r.out;
        std::vector<nlohmann::json> out;
        std::istringstream in(r.out);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) out.push_back(nlohmann::json::parse(line));
        return out;
    }
};

TEST_F(AdsAnalyticsEndToEnd, AnAutoplayLogsTheGamesEventsAndTheServedMilestones) {
    sq::test::HttpsTestServer server;
    ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
    Outcome run = Exec("--headless --autoplay --seconds 240 --network on --ca-file " + server.caFile() +
                       " --country-lookup " + server.Url("/country/US") + " --remote-config " +
                       server.Url(kValues) + " --data-dir " + dir.string());
    ASSERT_EQ(run.code, 0) << run.out;
    EXPECT_NE(run.out.find("ZUV ADS \u25ba Call Show Interstitial"), std::string::npos)
        << "the after-dive ad";
    EXPECT_NE(run.out.find("ZUV ADS \u25ba Callback Interstitial Ad Closed"), std::string::npos);

    int launches = 0, played = 0, upgrades = 0, milestones = 0;
    for (const nlohmann::json& e : Events()) {
        ASSERT_TRUE(e.contains("time") && e.contains("name") && e.contains("params")) << e.dump();
        const std::string name = e["name"];
        launches += name == "launch";
        milestones += name == "ads_depth_2";
        if (name != "screen_view") continue;
        EXPECT_EQ(e["params"]["screen_class"], "game.scene");
        const std::string screen = e["params"]["screen_name"];
        played += screen == "PlayedTime;Time:240;";
        upgrades += screen.rfind("PurcUpg;Upg:", 0) == 0 && screen.find(";L:Level1;") != std::string::npos;
    }
    EXPECT_EQ(launches, 1) << "the attribution launch";
    EXPECT_EQ(played, 1);
    EXPECT_GE(upgrades, 1);
    EXPECT_EQ(milestones, 1) << "the served threshold, once";
    EXPECT_EQ(server.Requests().size(), 2u) << "the country and the remote values";
}

TEST_F(AdsAnalyticsEndToEnd, PrintEventsWithoutALogSaysSo) {
    fs::create_directories(dir);
    Outcome r = Exec("--print-events --data-dir " + dir.string());
    EXPECT_EQ(r.code, 3) << "nothing played there yet";
    EXPECT_TRUE(r.out.empty());
}

}  // namespace
