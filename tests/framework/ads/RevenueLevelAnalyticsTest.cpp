// Ad value milestones from remote thresholds, once per installation.
#include "framework/ads/RevenueLevelAnalytics.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/remote/RemoteConfig.h"
#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"

namespace {

using ZUV::ADS::RevenueLevelAnalytics;
namespace fs = std::filesystem;

// Gives each test its own folder with a threshold file and a preferences database, so no milestone
// counts as sent at the start.
struct RevenueLevelAnalyticsTest : ::testing::Test {
    fs::path dir;
    std::vector<std::string> events;
    sq::ScopedConnection listen;

    void SetUp() override {
        sq::Engine::Reset();
        std::string pattern = (fs::temp_directory_path() / "sq-revenue-XXXXXX").string();
        // The call replaces the X characters in the string itself, so the folder's name can be
        // read from it only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sq::platform::DeviceFolders::SetPersistentDataPath(dir.string());
        sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::Android);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before anything reads it. T is given as text, the others as numbers.
        std::ofstream(dir / "values.json")
            << R"({"ZUVAdsDepthLevel": {"A": 5, "B": 10.0, "C": 20, "T": "30"}})";
        ZUV::RemoteConfig::SetAddress((dir / "values.json").string());
        ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.db").string()));
        listen = ZUV::AnalyticsManager::OnLogEvent().Connect(
            [this](const std::string& name, const ZUV::AnalyticsFields* f) {
                ASSERT_NE(f, nullptr);
                EXPECT_EQ(std::get<std::string>(f->at("currency")), "USD");
                events.push_back(name);
            });
    }
    void TearDown() override {
        listen.Disconnect();
        // The database lies in the folder removed below, so it is closed first.
        sq::PlayerPrefs::Close();
        ZUV::RemoteConfig::SetAddress("");
        sq::Engine::Reset();
        fs::remove_all(dir);
    }
    static void Impression(int depth) {
        sq::platform::AdImpression i;
        i.depth = depth;
        i.lifetimeRevenue = depth * 0.01;
        RevenueLevelAnalytics::Collect(i);
    }
    // Imitates a new launch: what is held in memory is dropped and the thresholds are read again,
    // while the stored preferences stay.
    static void Start() {
        ZUV::RemoteConfig::Reset();
        RevenueLevelAnalytics::Reset();
        RevenueLevelAnalytics::Init();
    }
};

TEST_F(RevenueLevelAnalyticsTest, EachMilestoneOnceInOrderAndTextThresholdsIgnored) {
    Start();
    ASSERT_EQ(RevenueLevelAnalytics::config().size(), 3u) << "the text threshold is skipped";
    // A, B and C fall due at depths 5, 10 and 20. Every later depth is past them too, yet must not
    // report them again, and 30 brings nothing because T was skipped.
    for (int depth = 1; depth <= 40; ++depth)
        Impression(depth);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B", "C"}));
}

TEST_F(RevenueLevelAnalyticsTest, AJumpReportsTheHighestFirstThenOnePerImpression) {
    Start();
    // Depth 25 is past all three thresholds at once. Each call sends one, highest first, and the
    // fourth finds none left.
    for (int i = 0; i < 4; ++i)
        Impression(25);
    EXPECT_EQ(events, (std::vector<std::string>{"C", "B", "A"}));
}

TEST_F(RevenueLevelAnalyticsTest, AfterARestartAMilestoneAlreadySentIsNotSentAgain) {
    Start();
    Impression(5);
    // Saving, closing and reopening makes the second start rely on what is on disk. The list of
    // events belongs to the fixture and keeps the "A" from the first start.
    sq::PlayerPrefs::Save();
    sq::PlayerPrefs::Close();
    ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.db").string()));
    Start();
    Impression(5);
    EXPECT_EQ(events, (std::vector<std::string>{"A"}));
    EXPECT_EQ(RevenueLevelAnalytics::config().size(), 2u) << "A is dropped from the list all the same";
    Impression(10);
    EXPECT_EQ(events, (std::vector<std::string>{"A", "B"}));
}

}  // namespace
