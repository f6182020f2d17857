// The analytics front, its service bridge to the JSON-lines log, and install attribution.
#include "framework/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "framework/analytics/AnalyticsServiceBridge.h"
#include "framework/analytics/AttributionProvider.h"
#include "platform/AdNetwork.h"
#include "platform/AnalyticsService.h"
#include "platform/AttributionService.h"
#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"

namespace {

namespace fs = std::filesystem;
using sq::platform::AnalyticsService;
using sq::platform::Device;
using sq::platform::DevicePlatform;
using ZUV::AnalyticsFields;
using ZUV::AnalyticsManager;
using ZUV::AnalyticsValue;
using ZUV::AnalyticsLog::AnalyticsServiceBridge;

// Records the names that reach the listeners and, apart from that, reads back what the bridge
// wrote to its log, so the two stages can be checked separately.
struct AnalyticsTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    fs::path dir;
    std::vector<std::string> names;
    sq::ScopedConnection listen;

    void SetUp() override {
        sq::Engine::Reset();
        std::string pattern = (fs::temp_directory_path() / "sq-analytics-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sq::platform::DeviceFolders::SetPersistentDataPath(dir.string());
        Device::SetPlatform(DevicePlatform::Android);
        sq::Debug::AddSink(log);
        listen = AnalyticsManager::OnLogEvent().Connect(
            [this](const std::string& n, const AnalyticsFields*) { names.push_back(n); });
    }
    void TearDown() override {
        listen.Disconnect();
        // The bridge's subscription is static, so it is ended here in case a test started it.
        AnalyticsServiceBridge::Unsubscribe();
        sq::Debug::RemoveSink(log);
        // One test switches to the desktop, where listeners get no events; the tests after it need
        // Android again.
        Device::SetPlatform(DevicePlatform::Android);
        sq::Engine::Reset();
        fs::remove_all(dir);
    }
    // Parses each log line on its own. A line that is not valid JSON throws, which fails the
    // calling test.
    std::vector<nlohmann::json> Lines() const {
        std::vector<nlohmann::json> out;
        for (const auto& l : AnalyticsService::ReadLines(AnalyticsService::LogPath()))
            out.push_back(nlohmann::json::parse(l));
        return out;
    }
};

TEST_F(AnalyticsTest, NamesOf1To40CharactersAreSentAndLongerOrEmptyOnesRefused) {
    // Tests both sides of the upper limit, 40 and 41 characters, and then the empty name.
    AnalyticsManager::Log(std::string(40, 'a'), nullptr);
    AnalyticsManager::Log(std::string(41, 'b'), nullptr);
    AnalyticsManager::Log("", nullptr);
    EXPECT_EQ(names, (std::vector<std::string>{std::string(40, 'a')}));
    EXPECT_TRUE(log->Contains(
        "ZUV Analytics \u25ba Invalid parameter name: Param names can be 1..40 characters long!",
        sq::LogType::Error));
}

TEST_F(AnalyticsTest, OnADesktopNoEventReachesTheListeners) {
    Device::SetPlatform(DevicePlatform::Desktop);
    AnalyticsManager::Log("Custom", "x");
    EXPECT_TRUE(names.empty());
}

TEST_F(AnalyticsTest, CompactTextsBecomeTypedFields) {
    // A part without a colon goes under "message", and the empty part between two semicolons is
    // skipped, so seven parts give six fields. Spaces around a value are cut off. "1.2.3" is not a
    // number and stays text, and so does "-5".
    const AnalyticsFields f =
        AnalyticsManager::ConvertStringToFieldss("score:12;time:1.5;name:abc;hello;;v: 1.2.3 ;n:-5");
    EXPECT_EQ(f.at("score"), AnalyticsValue(int32_t{12}));
    EXPECT_EQ(f.at("time"), AnalyticsValue(1.5f));
    EXPECT_EQ(f.at("name"), AnalyticsValue(std::string("abc")));
    EXPECT_EQ(f.at("message"), AnalyticsValue(std::string("hello")));
    EXPECT_EQ(f.at("v"), AnalyticsValue(std::string("1.2.3")));
    EXPECT_EQ(f.at("n"), AnalyticsValue(std::string("-5")));
    EXPECT_EQ(f.size(), 6u);
    EXPECT_EQ(AnalyticsManager::ConvertStringToFieldss("big:99999999999").at("big"),
              AnalyticsValue(std::string("99999999999")))
        << "beyond 32 bits it stays a text";

    // Going back to text, the separator stands only between fields, not after the last one, and a
    // null pointer gives an empty text.
    const AnalyticsFields one{{"k", AnalyticsValue(int32_t{3})}};
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&one), "k:3");
    const AnalyticsFields two{{"a", AnalyticsValue(std::string("x"))}, {"b", AnalyticsValue(2.5)}};
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(&two), "a:x;b:2.5");
    EXPECT_EQ(AnalyticsManager::ConvertFieldsToString(nullptr), "");
    EXPECT_TRUE(AnalyticsManager::validateParam("good_name"));
    EXPECT_FALSE(AnalyticsManager::validateParam("bad.name"));
}

TEST_F(AnalyticsTest, ScreenEventsAreSampledPerRunWithTheSeededDraw) {
    struct Case {
        int drawn;
        bool collect;
    };
    for (Case c : {Case{1, true}, Case{2, false}, Case{10, false}}) {
        // The function refers to this pass's case, so it may be called only while the pass lasts.
        // It is replaced right after the loop.
        AnalyticsServiceBridge::SetRandom([&](int lo, int hi) {
            EXPECT_EQ(lo, 1);
            EXPECT_EQ(hi, 10) << "the default rate";
            return c.drawn;
        });
        // Only a draw of 1 out of 1 to 10 turns screen events on, so about one run in ten collects
        // them.
        AnalyticsServiceBridge::RefreshCollectScreenViewEvent();
        EXPECT_EQ(AnalyticsServiceBridge::collectScreenView, c.collect) << c.drawn;
    }
    AnalyticsServiceBridge::SetRandom([](int, int) { return 2; });
    AnalyticsServiceBridge::Subscribe();
    AnalyticsManager::Log("LogScreen", "message", "Map");
    AnalyticsManager::Log("Custom", "message", "kept");
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u) << "a run that drew no screen events still sends the others";
    EXPECT_EQ(lines[0]["name"], "Custom");
}

TEST_F(AnalyticsTest, TheBridgeWritesOneJsonLinePerEventWithItsParameters) {
    // A draw of 1 switches screen events on, so that the first of the three events is written too.
    AnalyticsServiceBridge::SetRandom([](int, int) { return 1; });
    AnalyticsServiceBridge::Subscribe();
    AnalyticsManager::Log("LogScreen", "message", "PlayedTime;Time:5;");
    // This text is split into fields, giving a number and a trimmed name. The screen event's
    // message above has the same form but must arrive unsplit as the screen name.
    AnalyticsManager::LogEvent("Promo", "score:12;name:  abc  ");
    AnalyticsManager::Log("StartApplication", nullptr);
    auto lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_EQ(lines[0]["name"], "screen_view");
    EXPECT_EQ(lines[0]["params"]["screen_class"], "game.scene");
    EXPECT_EQ(lines[0]["params"]["screen_name"], "PlayedTime;Time:5;");
    EXPECT_EQ(lines[1]["name"], "Promo");
    EXPECT_EQ(lines[1]["params"]["score"], 12);
    EXPECT_EQ(lines[1]["params"]["name"], "abc");
    // An event logged without fields still gets a params object, only an empty one.
    EXPECT_EQ(lines[2]["params"], nlohmann::json::object());
    EXPECT_GT(lines[2]["time"].get<int64_t>(), 1700000000);
}

// A process that runs the app and then another session (tests) once wrote the second
// session's events into the first one's log, whose folder may be gone.
TEST_F(AnalyticsTest, AnEngineResetEndsTheBridgesRun) {
    AnalyticsServiceBridge::Subscribe();
    AnalyticsManager::Log("Custom", "message", "first run");
    sq::Engine::Reset();
    AnalyticsManager::Log("Custom", "message", "after the reset");
    auto lines = Lines();
    // The second event is logged without subscribing again, so it must leave no line at all.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["params"]["message"], "first run");
}

// Attribution over the ad network's initialization and consent.
struct AttributionTest : AnalyticsTest {
    // The provider is given the address of this object, so a change made after the start still
    // takes effect.
    ZUV::Attribution::AttributionSettings settings;
    void SetUp() override {
        AnalyticsTest::SetUp();
        // The base fixture sets the platform to Android, so this is the key in use, and the
        // lookups below ask for the same one.
        settings.androidKey = "key";
        sq::platform::AttributionService::Reset();
        sq::platform::AdNetwork::Reset();
        sq::platform::AdNetwork::settings().consent = sq::platform::AdConsent::Undefined;
    }
    void TearDown() override {
        // Comes first, while the settings it was pointed at still exist.
        ZUV::Attribution::AttributionProvider::Reset();
        sq::platform::AdNetwork::settings().consent = sq::platform::AdConsent::Undefined;
        AnalyticsTest::TearDown();
    }
    // The test settings must be in place before the provider starts. With consent required, the
    // start alone sends nothing until the player has answered.
    ZUV::Attribution::AttributionCallbackObject* Start(bool consentRequired) {
        ZUV::Attribution::AttributionProvider::UseSettingsForTests(&settings);
        ZUV::Attribution::AttributionProvider::InitAttribution(consentRequired);
        return ZUV::Attribution::AttributionProvider::GetInstance("key");
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60);
    }
    static sq::platform::AttributionService& Sdk() {
        return sq::platform::AttributionService::GetInstance("key");
    }
};

TEST_F(AttributionTest, WithoutAnAnswerNothingIsSentEvenOnResume) {
    auto* host = Start(true);
    Frames(30);
    // A pause and resume normally reports again, so this makes sure that it is no way round the
    // missing answer.
    host->OnApplicationPause(true);
    host->OnApplicationPause(false);
    ZUV::Attribution::AttributionProvider::SendEvent("level", 2);
    EXPECT_EQ(Sdk().connects(), 0);
    EXPECT_TRUE(Lines().empty());

    // A refusal is an answer as well: the next frame connects, but without the advertising
    // identifier.
    sq::platform::AdNetwork::settings().consent = sq::platform::AdConsent::Denied;
    Frames(1);
    EXPECT_EQ(Sdk().connects(), 1);
    auto lines = Lines();
    // The "level" event sent before the answer is dropped and not held back for later, so only the
    // launch is in the log.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["name"], "launch");
    EXPECT_FALSE(lines[0]["params"].contains("advertising_id")) << "denied: no advertising identifier";
    host->OnApplicationPause(false);
    EXPECT_EQ(Sdk().connects(), 2) << "after the first connect a resume reports again";
}

TEST_F(AttributionTest, AcceptedConsentOptsInAndLimitedTrackingSendsNoCustomEvents) {
    sq::platform::AdNetwork::settings().consent = sq::platform::AdConsent::Accepted;
    Start(true);
    Frames(1);
    EXPECT_TRUE(Sdk().optedIn());
    EXPECT_TRUE(Lines().at(0)["params"].contains("advertising_id"));

    // Changed after the launch was sent, so the single line below is that launch and the custom
    // event adds none.
    settings.limitUserTracking = true;
    ZUV::Attribution::AttributionProvider::SendEvent("level", 2);
    EXPECT_EQ(Lines().size(), 1u);
}

}  // namespace
