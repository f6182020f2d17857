// The shipped loading scene from process start: the start-up hooks, the 0.7 s wait, the
// country lookup against a local HTTPS server, the consent window and the hand-over to map
// switching.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVSettings.h"
#include "framework/loading/GDPRWindowUI.h"
#include "framework/scenes/LoadingProgressView.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/core/SaveManager.h"
#include "game/economy/InventoryManager.h"
#include "game/loading/LoadingManager.h"
#include "game/loading/LoadingScript.h"
#include "game/progression/MapSwitchManager.h"
#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"
#include "platform/UrlOpener.h"
#include "tests/support/HttpsTestServer.h"

namespace sq::test {
namespace {

namespace fs = std::filesystem;
using MapManagerPackage::MapSwitchManager;

// Plays an app start over the shipped content. SetUp prepares the process-wide services, Start
// runs the hooks and loads the scene, and Frame and Until move time on. Most of the state involved
// is static, so Fresh runs at both ends of a test to keep one test's leftovers out of the next.
class LoadingScene : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, while TearDown still runs.
        ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
        std::string pattern = (fs::temp_directory_path() / "sq-loading-XXXXXX").string();
        // Replaces the six X characters in place, so it needs the string's writable buffer, and
        // the string holds the real path afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        // Comes before the registrations and settings below, because it resets the engine and
        // unloads the settings they work on.
        Fresh();
        ASSERT_TRUE(PlayerPrefs::Open((dir_ / "prefs.db").string()));
        RegisterEngineTypes();
        ZUV::RegisterFrameworkCoreTypes();
        Game::RegisterGameTypes();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        Resources::InstallSceneProvider();
        Resources::LoadBuildSettings();
        platform::HttpClient::SetCaFile(server.caFile());
        // Fixes the reachability answer, so the result does not depend on the network of the
        // machine running the tests.
        platform::NetworkReachability::SetOverride(true);
        // Records the last argument, which is the address to open, and reports success without
        // starting a browser.
        platform::UrlOpener::SetLauncher([this](const std::vector<std::string>& argv) {
            opened.push_back(argv.back());
            return true;
        });
        ZUV::ZUVSettings::settings().android_policy_url = "https://example.test/policy";
        ZUV::ZUVSettings::settings().android_terms_url = "https://example.test/terms";
        Debug::AddSink(log);
    }
    void TearDown() override {
        Debug::RemoveSink(log);
        platform::HttpClient::Shutdown();
        platform::HttpClient::SetCaFile({});
        platform::NetworkReachability::SetOverride(std::nullopt);
        // The launcher captures this fixture, so it has to go before the fixture is destroyed.
        platform::UrlOpener::SetLauncher(nullptr);
        Fresh();
        // The database file lies in the temporary directory, so it is closed before the directory
        // is deleted.
        PlayerPrefs::Close();
        // With an error code remove_all reports a file system failure instead of throwing out of
        // the teardown.
        std::error_code ec;
        fs::remove_all(dir_, ec);
    }
    // Imitates the end of a process by resetting static state. The preference store, the test
    // server and the reachability override are left alone, which lets a second Start in the same
    // test find what the first one saved.
    static void Fresh() {
        Engine::Reset();
        Resources::ClearCache();
        ZUV::ZUVSettings::Unload();
        ZUV::AwakeStatic::Reset();
        ZUV::Utility::NextFrameCall::Clear();
        ZUV::SceneManagement::SceneLoaderBase::ResetForTests();
        SaveManagerPackage::GameStateManager::ResetForTests();
        Game::InventoryManager::ResetForTests();
        MapSwitchManager::ResetForTests();
        Game::LoadingScript::ResetForTests();
        ZUV::ADS::AdsManager::ResetForTests();
    }

    // The app's start: hooks before the first scene, the loading scene, hooks after it.
    void Start(const std::string& lookupPath) {
        // Set on each start, because Fresh unloads the settings between two starts.
        ZUV::ZUVSettings::settings().country_lookup_url = lookupPath.empty() ? "" : server.Url(lookupPath);
        Game::RegisterStartupHooks();
        ZUV::AwakeStatic::RunStage(ZUV::StartupStage::BeforeFirstScene);
        // The signal fires for later scenes too, such as the map, so the HasRun check keeps the
        // stage from running a second time. A second Start replaces the connection held here.
        afterFirst = SceneManager::sceneLoaded().Connect([](Scene*, LoadSceneMode) {
            if (!ZUV::AwakeStatic::HasRun(ZUV::StartupStage::AfterFirstScene))
                ZUV::AwakeStatic::RunStage(ZUV::StartupStage::AfterFirstScene);
        });
        SceneManager::LoadScene("LoadingScene");
        // The load needs a frame to take effect. Reading the clock or searching for the window
        // earlier would miss the loading scene.
        Frame();
        start = Time::time();
        // The argument includes inactive objects, so the window is found before it is shown.
        window = Engine::FindObjectOfType<ZUV::Utility::GDPRWindowUI>(true);
    }
    // One frame; the lookup's answer arrives from the worker, so a real moment passes too.
    static void Frame() {
        Engine::Tick(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    // Frames until `done`; the game time it took since the loading scene started, or -1.
    float Until(const std::function<bool()>& done, int maxFrames = 900) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return Time::time() - start;
            Frame();
        }
        // Looks once more after the last frame, so a condition that this frame fulfilled still
        // counts.
        return done() ? Time::time() - start : -1;
    }
    // A null window counts as not shown, which covers a scene without one.
    bool WindowShown() const { return window && window->IsShown(); }
    static bool Accepted() {
        return SaveManagerPackage::GameStateManager::GameState().GeneralState.IsGDPRAccepted;
    }
    // True once the switch to the map has been requested. The map becomes the active scene some
    // frames later, so the tests wait for the two separately.
    static bool MapAsked() { return MapSwitchManager::MapSwitchName() == "Map"; }
    static std::string Active() {
        return SceneManager::GetActiveScene() ? SceneManager::GetActiveScene()->name() : "";
    }

    HttpsTestServer server;
    std::shared_ptr<CaptureLogSink> log = std::make_shared<CaptureLogSink>();
    std::vector<std::string> opened;
    ZUV::Utility::GDPRWindowUI* window = nullptr;
    ScopedConnection afterFirst;
    float start = 0;
    fs::path dir_;
};

TEST_F(LoadingScene, AConsentCountryGetsTheWindowWhoseLinksOpenPagesAndWhoseConfirmOpensTheMap) {
    Start("/country/DE");
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Active(), "LoadingScene");
    EXPECT_NE(Game::LoadingManager::Instance(), nullptr);
    EXPECT_TRUE(log->Contains("Application.persistentDataPath: "));
    const float shownAt = Until([&] { return WindowShown(); });
    // The small tolerance absorbs the rounding of many added 1/60 s steps. The upper bound below
    // leaves half a second of game time for the request to the local server.
    EXPECT_GE(shownAt, 0.7f - 1e-4f);
    EXPECT_LT(shownAt, 1.2f);
    EXPECT_EQ(server.Requests(), std::vector<std::string>{"/country/DE"});

    window->privacyPolicyButton->Press();
    window->termsOfUseButton->Press();
    EXPECT_EQ(opened,
              (std::vector<std::string>{"https://example.test/policy", "https://example.test/terms"}));
    EXPECT_TRUE(WindowShown()) << "the links leave the window open";
    // The condition is never true, so this simply runs 60 frames, one second of game time, to give
    // an unwanted hand-over the time to happen.
    Until([] { return false; }, 60);
    EXPECT_FALSE(MapAsked()) << "nothing goes on without the player's confirmation";
    EXPECT_FALSE(Accepted());

    window->okButton->Press();
    // No frame passes between the press and these checks, so hiding the window and recording
    // consent must both happen inside the click handler.
    EXPECT_FALSE(WindowShown());
    EXPECT_TRUE(Accepted());
    EXPECT_GT(Until(MapAsked), 0);
    EXPECT_GT(Until([] { return Active() == "Map"; }), 0) << "map switching opens the map behind its fade";
    auto* bar = Engine::FindObjectOfType<ZUV::SceneManagement::LoadingProgressView>(true);
    EXPECT_EQ(bar, nullptr) << "the loading scene is gone";
}

TEST_F(LoadingScene, AnOtherCountryGoesOnWithoutAWindowAndASecondStartSendsNoRequest) {
    Start("/country/US");
    // Fetched while the loading scene is still there, since its fill is checked at the moment the
    // map is requested.
    auto* bar = Engine::FindObjectOfType<ZUV::SceneManagement::LoadingProgressView>(true);
    ASSERT_NE(bar, nullptr);
    // 0.7 s, the lookup (a few frames of real time here), then three steps of 0.05 s.
    const float askedAt = Until(MapAsked);
    EXPECT_GE(askedAt, 0.85f - 1e-4f);
    EXPECT_LT(askedAt, 1.4f);
    EXPECT_FALSE(WindowShown());
    EXPECT_FLOAT_EQ(bar->shown(), 1.0f);
    EXPECT_TRUE(Accepted()) << "no window needed: consent is recorded";
    ASSERT_GT(Until([] { return Active() == "Map"; }), 0);
    SaveManagerPackage::SaveManager::SaveGameState();  // what the quit save does
    // The store stays open across Fresh, so the second start below reads the state saved here.
    PlayerPrefs::Save();

    // The next process: the same store, a fresh run.
    Fresh();
    RegisterEngineTypes();
    Game::RegisterGameTypes();
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    Resources::InstallSceneProvider();
    Resources::LoadBuildSettings();
    // DE would bring up the window on a first start, so its absence shows that the stored consent
    // was used and not the country.
    Start("/country/DE");
    // Without a request the timing is exact to about one frame of 0.017 s, hence the narrow
    // tolerance.
    EXPECT_NEAR(Until(MapAsked), 0.85f, 0.02f) << "no lookup: 0.7 s, then three steps of 0.05 s";
    EXPECT_FALSE(WindowShown());
    // The server lives through both starts, so the single request is the one from the first.
    EXPECT_EQ(server.Requests().size(), 1u) << "stored consent needs no lookup";
}

TEST_F(LoadingScene, OfflineShowsTheWindowAtOnceAndAMissingWindowRecordsNoConsent) {
    platform::NetworkReachability::SetOverride(false);
    // Online, US goes on without a window, so the window seen here can be put down to the missing
    // network.
    Start("/country/US");
    EXPECT_NEAR(Until([&] { return WindowShown(); }), 0.7f, 0.05f)
        << "offline: the window at once after the wait";
    EXPECT_TRUE(server.Requests().empty());

    // The window was not confirmed, so no consent is stored and the next start has to ask for the
    // country again.
    Fresh();
    RegisterEngineTypes();
    Game::RegisterGameTypes();
    Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
    Resources::InstallSceneProvider();
    Resources::LoadBuildSettings();
    // Fresh does not touch the override, so the offline setting would otherwise carry over into
    // this start.
    platform::NetworkReachability::SetOverride(true);
    Start("/country/DE");
    ASSERT_NE(window, nullptr);
    // Destroyed during the 0.7 s wait, before the loading code comes to show it.
    Engine::DestroyImmediate(&window->gameObject());
    // The object is gone, so the pointer is cleared before a helper such as WindowShown could
    // follow it.
    window = nullptr;
    EXPECT_GT(Until(MapAsked), 0) << "loading goes on";
    EXPECT_TRUE(log->Contains("GdprWindowUi is null!!!", LogType::Error));
    EXPECT_FALSE(Accepted()) << "no window, no consent";
}

}  // namespace
}  // namespace sq::test
