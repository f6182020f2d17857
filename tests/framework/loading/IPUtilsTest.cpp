/*
 * Checks the lookup that decides, from the user's country, whether consent has to be asked for,
 * using a local HTTPS server. Ask writes the address into the settings, starts the lookup and runs
 * frames until the callback delivers its answer. A lookup that fails or names no country must
 * answer true, so that consent is asked for when in doubt. The server records its requests, which
 * lets the tests tell an answer given without the network from a fetched one.
 */
#include "framework/loading/IPUtils.h"

#include <chrono>
#include <optional>
#include <thread>

#include "platform/HttpClient.h"
#include "platform/NetworkReachability.h"
#include "tests/framework/core/FrameworkTest.h"
#include "tests/support/HttpsTestServer.h"

namespace ZUV::test {
namespace {

using Utility::IPUtils;

struct CountryLookup : FrameworkTest {
    sq::test::HttpsTestServer server;

    void SetUp() override {
        FrameworkTest::SetUp();
        ASSERT_TRUE(server.Ok()) << "the local HTTPS test server did not start (python3, openssl)";
        // The client has to accept the test server's certificate before the first request is made.
        sq::platform::HttpClient::SetCaFile(server.caFile());
        // Pins the state to online, so the result does not depend on the network of the machine.
        sq::platform::NetworkReachability::SetOverride(true);
    }
    void TearDown() override {
        // Stops the client before its certificate file and the reachability override are taken
        // away.
        sq::platform::HttpClient::Shutdown();
        sq::platform::HttpClient::SetCaFile({});
        sq::platform::NetworkReachability::SetOverride(std::nullopt);
        FrameworkTest::TearDown();
    }
    // Asks with the lookup at `path` ("" for no address) and runs frames until the answer.
    std::optional<bool> Ask(const std::string& path, int maxFrames = 600) {
        ZUVSettings::settings().country_lookup_url = path.empty() ? "" : server.Url(path);
        std::optional<bool> answer;
        IPUtils::IsGDPRCountry([&](bool ask) { answer = ask; });
        // The answer may already be there, and then no frame runs. Otherwise 600 rounds of at
        // least 10 ms give 6 seconds, more than the lookup's time-out of about 5.
        for (int i = 0; i < maxFrames && !answer; ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return answer;
    }
};

TEST_F(CountryLookup, ConsentIsAskedUnlessTheServiceNamesACountryOutsideTheList) {
    // Codes are compared as written: DE is on the list, while de counts as a country outside it.
    // An empty or absent country asks without a warning; unreadable text, status 503 and a missing
    // address ask with one.
    struct Case {
        std::string path;
        bool ask;
        bool warns;
    } cases[] = {
        {"/country/DE", true, false},  {"/country/US", false, false},
        {"/country/de", false, false}, {"/country/", true, false},
        {"/nocountry", true, false},   {"/text/notjson", true, true},
        {"/status/503", true, true},   {"", true, true},
    };
    for (const Case& c : cases) {
        log->Clear();
        auto answer = Ask(c.path);
        ASSERT_TRUE(answer) << c.path << ": no answer";
        EXPECT_EQ(*answer, c.ask) << c.path;
        EXPECT_EQ(log->Contains("IsGDPRCountry error = ", sq::LogType::Warning), c.warns) << c.path;
    }
    EXPECT_EQ(server.Requests().size(), 7u) << "no address: no request";
}

TEST_F(CountryLookup, OfflineAsksWithoutARequestAndASlowServiceTimesOutAsAFailure) {
    sq::platform::NetworkReachability::SetOverride(false);
    std::optional<bool> offline;
    ZUVSettings::settings().country_lookup_url = server.Url("/country/US");
    IPUtils::IsGDPRCountry([&](bool ask) { offline = ask; });
    // No frame has run yet, so the callback must have been called inside IsGDPRCountry itself.
    ASSERT_TRUE(offline) << "offline answers at once";
    EXPECT_TRUE(*offline);
    EXPECT_TRUE(server.Requests().empty());

    sq::platform::NetworkReachability::SetOverride(true);
    const auto start = std::chrono::steady_clock::now();
    int frames = 0;
    std::optional<bool> slow;
    ZUVSettings::settings().country_lookup_url = server.Url("/slow/8");
    IPUtils::IsGDPRCountry([&](bool ask) { slow = ask; });
    // The limit of 7 seconds leaves room beyond the time-out and keeps a hanging lookup from
    // blocking the test run.
    while (!slow && std::chrono::steady_clock::now() - start < std::chrono::seconds(7)) {
        Frames(1);
        ++frames;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(slow) << "the lookup has a time-out of about 5 s";
    EXPECT_TRUE(*slow);
    // A lookup that blocked the main thread would leave only a frame or so; with 10 ms sleeps,
    // about 5 seconds allow for up to 500.
    EXPECT_GT(frames, 100) << "frames went on while the lookup waited";
    EXPECT_TRUE(log->Contains("IsGDPRCountry error = ", sq::LogType::Warning));

    ZUVSettings::settings().country_lookup_url =
        "http://127.0.0.1:" + std::to_string(server.port()) + "/country/US";
    std::optional<bool> plain;
    IPUtils::IsGDPRCountry([&](bool ask) { plain = ask; });
    for (int i = 0; i < 300 && !plain; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_TRUE(plain);
    EXPECT_TRUE(*plain) << "a plain http lookup is refused and counts as failed";
    // The one request is that of the slow lookup; the offline and the plain http lookups added
    // none.
    EXPECT_EQ(server.Requests().size(), 1u);
}

}  // namespace
}  // namespace ZUV::test
