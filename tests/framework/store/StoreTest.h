/*
 * Connects the store code to the local server and gives each test its own files and time. The
 * folder is created while the members are initialised, SetUp then points the static addresses,
 * cache path and clock at this fixture, and TearDown undoes that before the folder is deleted.
 * Tests write pages with Fixture, start a request and call RunUntil, which ticks frames so that
 * answers from the worker can arrive.
 */
#pragma once
// Store-service tests: a temporary cache and preference folder, a fixed wall clock, and a
// local HTTPS server that serves the store-page fixtures these tests write.
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "engine/core/Time.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/store/AccountInfo.h"
#include "framework/store/ApplicationInfo.h"
#include "framework/store/ApplicationInfoLoader.h"
#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"
#include "platform/HttpClient.h"
#include "tests/framework/core/FrameworkTest.h"
#include "tests/support/HttpsTestServer.h"

namespace ZUV::test {

namespace fs = std::filesystem;

// An app-details page with the markers the parser looks for, padded in front by `pad` bytes.
inline std::string AndroidPage(const std::string& description = "A short text.", size_t pad = 0,
                               const std::string& account = "eloper?id=Sea+Makers") {
    // `account` completes the link "/store/apps/dev", so the default gives
    // "/store/apps/developer?id=Sea+Makers" and a test can supply a damaged ending.
    return std::string(pad, ' ') +
           "<html><img src=\"https://img.test/icon=w120\"><img src=\"https://img.test/icon=w240-h240\">"
           "<h1 itemprop=\"name\"><span>Sea &amp; Stone</span></h1>"
           "<a href=\"/store/apps/dev" +
           account +
           "\">Sea Makers</a>"
           "<div data-screenshot-item-index=\"0\"><img srcset=\"https://img.test/shot1 2x\"></div>"
           "<meta itemprop=\"description\" content=\"" +
           description +
           "\">"
           "<div>>Current Version<</div><span>2.0.1</span></html>";
}

struct StoreTest : FrameworkTest {
    // Stands before `server` because members are initialised in declaration order: the folders and
    // the environment variable must exist when the server is constructed. The process id keeps
    // parallel runs apart, and leftovers under the same id are removed first.
    fs::path dir = [] {
        fs::path d = fs::temp_directory_path() / ("sq-store-" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::create_directories(d / "fixtures");
        fs::create_directories(d / "cache");
        setenv("SQ_TEST_FIXTURE_DIR", (d / "fixtures").c_str(), 1);
        return d;
    }();
    sq::test::HttpsTestServer server;
    // Milliseconds. The clock override reads this member on each call, so a test moves time by
    // adding to it.
    int64_t now = 1'700'000'000'000;

    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
        // Lets the client accept the certificate of the local server.
        sq::platform::HttpClient::SetCaFile(server.caFile());
        ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        sq::WallClock::SetOverride([this] { return now; });
        sq::platform::DeviceFolders::SetTemporaryCachePath((dir / "cache").string());
        sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::Android);
        // Answers reach the main thread through the next-frame queue, made here on it.
        Utility::NextFrameCall::Add([] {});
        AppStore::ApplicationInfo::ResetForTests();
        AppStore::ApplicationInfoLoader::android_store_url = server.Url("/fixture/page");
        AppStore::ApplicationInfoLoader::ios_lookup_url = server.Url("/fixture/lookup");
    }
    void TearDown() override {
        // The client stops first, while the addresses, clock and folder that a running request may
        // need still exist.
        sq::platform::HttpClient::Shutdown();
        sq::platform::HttpClient::SetCaFile({});
        AppStore::ApplicationInfo::ResetForTests();
        AppStore::ApplicationInfoLoader::android_store_url.clear();
        AppStore::ApplicationInfoLoader::ios_lookup_url.clear();
        // The override holds `this` and must not outlive the fixture.
        sq::WallClock::SetOverride(nullptr);
        sq::PlayerPrefs::Close();
        sq::platform::DeviceFolders::SetTemporaryCachePath({});
        // Comes after the preferences are closed, because their database file lies in this folder.
        fs::remove_all(dir);
        FrameworkTest::TearDown();
    }
    // Writing the same name again replaces the page, which lets a test repair a page between two
    // requests.
    void Fixture(const std::string& name, const std::string& body) {
        std::ofstream(dir / "fixtures" / name, std::ios::binary) << body;
    }
    // Frames until `done` holds (answers arrive on the worker's time).
    template <class F>
    bool RunUntil(F done, int maxFrames = 600) {
        // With 600 frames and 5 ms of sleep after each, the wait lasts at least 3 s before it
        // gives up. `done` is asked once more at the end, so it must be harmless to call
        // repeatedly.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
};

}  // namespace ZUV::test
