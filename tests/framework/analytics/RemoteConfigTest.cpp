// Remote values from a local HTTPS server: defaults, typed getters, the time-out, bad JSON,
// the last fetch active at the next start, and callbacks handed over on the main thread.
#include "framework/remote/RemoteConfig.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "platform/DeviceFolders.h"
#include "platform/DevicePlatform.h"
#include "platform/HttpClient.h"
#include "tests/framework/core/FrameworkTest.h"
#include "tests/support/HttpsTestServer.h"

namespace ZUV::test {
namespace {

namespace fs = std::filesystem;

// {"Rate":3,"Name":"deep","Big":5000000000,"List":[1,2],"Levels":"{\"A\":5,\"B\":2.5}","On":true}
constexpr const char* kValues =
    "/text/%7B%22Rate%22%3A3%2C%22Name%22%3A%22deep%22%2C%22Big%22%3A5000000000%2C%22List%22%3A%5B1%2C2%5D%2C"
    "%22Levels%22%3A%22%7B%5C%22A%5C%22%3A5%2C%5C%22B%5C%22%3A2.5%7D%22%2C%22On%22%3Atrue%7D";

// The tests run against a local HTTPS server and a data folder of their own. Address, time-out,
// platform and data path are static settings, so SetUp sets them and TearDown clears what the next
// test must not inherit. A test chooses an answer with Use, ticks frames in UntilUpdated until the
// fetch has ended, then reads the getters.
struct RemoteConfigTest : FrameworkTest {
    sq::test::HttpsTestServer server;
    fs::path dir;

    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(server.Ok());
        sq::platform::HttpClient::SetCaFile(server.caFile());
        // mkdtemp writes the real name over the six X in place, so it needs a writable string, and
        // pattern holds the created path afterwards. A new folder for each test keeps values
        // stored by one from being active in another.
        std::string pattern = (fs::temp_directory_path() / "sq-remote-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
        sq::platform::DeviceFolders::SetPersistentDataPath(dir.string());
        sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::Android);
        // Set before each test, so the 0.5 that one test asks for does not reach the next.
        RemoteConfig::SetTimeout(10);
    }
    void TearDown() override {
        RemoteConfig::Reset();
        RemoteConfig::SetAddress("");
        sq::platform::HttpClient::Shutdown();
        sq::platform::HttpClient::SetCaFile({});
        sq::platform::Device::SetPlatform(sq::platform::DevicePlatform::Android);
        FrameworkTest::TearDown();
        // The folder goes last, after the configuration and the HTTP client that may use it are
        // shut down.
        fs::remove_all(dir);
    }
    // Acts as a new start with another address. Reset drops the values in memory but not the
    // stored file, which the next-start test depends on.
    void Use(const std::string& path) {
        RemoteConfig::Reset();
        RemoteConfig::SetAddress(server.Url(path));
    }
    // Waits for the end of the fetch, not for its success: IsUpdated also turns true after a
    // failure. Frames let main-thread work run, and the sleep gives the network real time. The
    // default of 600 rounds waits at least 6 s.
    static bool UntilUpdated(int maxFrames = 600) {
        RemoteConfig::GetService();
        for (int i = 0; i < maxFrames && !RemoteConfig::IsUpdated(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return RemoteConfig::IsUpdated();
    }
};

TEST_F(RemoteConfigTest, FetchedValuesReplaceTheDefaultsAndWrongTypesKeepThem) {
    Use(kValues);
    int called = 0;
    RemoteConfig::Update([&] { ++called; });
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 10) << "defaults until the fetch ends";
    ASSERT_TRUE(UntilUpdated());
    EXPECT_EQ(called, 0) << "the listener runs in the frame after, on the main thread";
    Frames(1);
    EXPECT_EQ(called, 1);
    Frames(3);
    EXPECT_EQ(called, 1) << "once";

    EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 3);
    EXPECT_EQ(RemoteConfig::GetString("Name", ""), "deep");
    EXPECT_TRUE(RemoteConfig::GetBool("On", false));
    // 5000000000 does not fit an int, so the default 7 comes back instead of a cut-off 705032704.
    EXPECT_EQ(RemoteConfig::GetInt("Big", 7), 7) << "beyond 32 bits";
    EXPECT_EQ(RemoteConfig::GetInt("Missing", 7), 7);
    EXPECT_THROW(RemoteConfig::GetInt("Missing", 7, true), std::exception);
    // A default with an entry in it tells "default returned" apart from "empty dictionary
    // returned".
    const RemoteConfig::Dictionary none{{"x", int64_t{1}}};
    EXPECT_EQ(RemoteConfig::GetDictionary("List", &none), none) << "a JSON array is no dictionary";
    const auto levels = RemoteConfig::GetDictionary("Levels");
    // Levels is a JSON string that holds another object, parsed on request. std::get throws on the
    // wrong alternative, so these lines also check that 5 is kept as an integer and 2.5 as a
    // double.
    EXPECT_EQ(std::get<int64_t>(levels.at("A")), 5);
    EXPECT_EQ(std::get<double>(levels.at("B")), 2.5);

    int late = 0;
    RemoteConfig::Update([&] { ++late; });
    EXPECT_EQ(late, 1) << "after the fetch a callback runs at once";
}

TEST_F(RemoteConfigTest, TheLastFetchIsActiveAtTheNextStartBeforeItsOwnFetchEnds) {
    Use(kValues);
    ASSERT_TRUE(UntilUpdated());
    RemoteConfig::SetTimeout(0.5);
    Use("/slow/3");
    // No frame has run since Use, so the 3 can only come from the stored file.
    EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 3) << "kept from the last run, active at once";
    EXPECT_FALSE(RemoteConfig::IsUpdated());
    ASSERT_TRUE(UntilUpdated(300)) << "a time-out ends the fetch as failed";
    EXPECT_TRUE(log->Contains("Remote values fetch failed: timed out", sq::LogType::Warning));
    EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 3);
}

TEST_F(RemoteConfigTest, BadAnswersEndTheFetchWithTheStoredOrDefaultValues) {
    // Three kinds of failure: text that is not JSON, valid JSON that is an array instead of an
    // object, and an HTTP error status.
    for (const char* path : {"/text/%7Bnot json", "/text/%5B1%2C2%5D", "/status/500"}) {
        Use(path);
        int called = 0;
        RemoteConfig::Update([&] { ++called; });
        ASSERT_TRUE(UntilUpdated()) << path;
        Frames(1);
        EXPECT_EQ(called, 1) << path;
        EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 10) << path;
    }
    EXPECT_FALSE(fs::exists(RemoteConfig::StoredValuesPath())) << "nothing bad is kept";
}

TEST_F(RemoteConfigTest, WithoutAnAddressOrOnADesktopEveryGetterAnswersItsDefault) {
    // Each pass lacks one condition only: Android has no address, while the desktop has a working
    // one.
    for (auto platform : {sq::platform::DevicePlatform::Android, sq::platform::DevicePlatform::Desktop}) {
        RemoteConfig::Reset();
        RemoteConfig::SetAddress(platform == sq::platform::DevicePlatform::Android ? ""
                                                                                   : server.Url(kValues));
        sq::platform::Device::SetPlatform(platform);
        int called = 0;
        RemoteConfig::Update([&] { ++called; });
        EXPECT_EQ(called, 1);
        EXPECT_EQ(RemoteConfig::GetService().identifier(), "RemoteConfig update");
        EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 10);
        EXPECT_EQ(RemoteConfig::GetString("Name", "d"), "d");
    }
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(RemoteConfigTest, ALocalFileServesAsTheSource) {
    std::ofstream(dir / "values.json") << R"({"Rate": 4})";
    RemoteConfig::Reset();
    RemoteConfig::SetAddress((dir / "values.json").string());
    // The comma operator calls GetService only if the values are not ready yet, then asks again.
    // No frame is ticked, so a file has to be read without waiting.
    EXPECT_TRUE(RemoteConfig::IsUpdated() || (RemoteConfig::GetService(), RemoteConfig::IsUpdated()));
    EXPECT_EQ(RemoteConfig::GetInt("Rate", 10), 4);
    // The space sets this identifier apart from "RemoteConfig update", which the service answers
    // when it has nothing to fetch.
    EXPECT_EQ(RemoteConfig::GetService().identifier(), "Remote Config update");
}

}  // namespace
}  // namespace ZUV::test
