/*
 * Tests how the last-page ad finds its content. The application's own cached information names the
 * maker's account page, the first app linked there names a details page, and the content is built
 * from that page and cached. Where a step fails, or no refresh is due, the cached or the default
 * content is used instead. The fixture writes the files and preferences that must exist before
 * Init and collects in shown whatever the sink receives.
 */
#include <optional>

#include "framework/ads/LastPageAd.h"
#include "framework/utils/Utils.h"
#include "platform/NetworkReachability.h"
#include "tests/framework/store/StoreTest.h"

namespace ZUV::test {
namespace {

using ADS::LastPageAd;
using ADS::LastPageAdContent;
using AppStore::ApplicationInfo;

struct LastPage : StoreTest {
    std::vector<LastPageAdContent> shown;
    void SetUp() override {
        StoreTest::SetUp();
        LastPageAd::ResetForTests();
        LastPageAd::SetContentSink([this](const LastPageAdContent& c) { shown.push_back(c); });
        // Cleared after the sink is set, so a test sees only what its own steps deliver.
        shown.clear();
        sq::platform::NetworkReachability::SetOverride(true);
    }
    void TearDown() override {
        LastPageAd::ResetForTests();
        sq::platform::NetworkReachability::SetOverride(std::nullopt);
        StoreTest::TearDown();
    }
    // This application's own information, as an earlier update cached it.
    void OwnInfo(const std::string& account = "store/apps/dev?id=1234") {
        ApplicationInfo own;
        own.bundleId = "com.seaquarry.game";
        own.artistId = account;
        // The temporary stream closes at the end of the statement, so the file is complete before
        // Init can read it.
        std::ofstream(ApplicationInfo::CachePath()) << own.ToJson();
    }
    // The account page (first app at byte 190000) and the target's details page in one file.
    void Pages(const std::string& target = "com.sea.other") {
        // Both addresses begin with the same fixture path, so this one body has to serve as
        // account page and as details page.
        Fixture("page", std::string(190000, ' ') + "<a href=\"/store/apps/details?id=" + target + "\">" +
                            AndroidPage(std::string(150, 'd')) + std::string(20000, ' '));
    }
    void Cache(const LastPageAdContent& c, int64_t ageMs) {
        std::ofstream(LastPageAd::CachePath()) << c.ToJson();
        // Back-dates the cache. The update time is in milliseconds and stored as text, so an age
        // of kDay gives now - 86400000.
        sq::PlayerPrefs::SetString(LastPageAd::updateTimePref, std::to_string(now - ageMs));
    }
    bool Settled() {
        // No request in flight is not enough, as that also holds before Init has done anything;
        // content must have reached the sink too.
        return RunUntil([&] { return sq::platform::HttpClient::InFlight() == 0 && !shown.empty(); }, 300);
    }
    static constexpr int64_t kDay = 86'400'000;
};

TEST_F(LastPage, TheMakersFirstAppBecomesTheContentAndIsCached) {
    OwnInfo();
    Pages();
    LastPageAd::Init();
    ASSERT_TRUE(RunUntil([&] { return LastPageAd::Content().headline == "Sea & Stone"; }));
    const LastPageAdContent& c = LastPageAd::Content();
    // The 150 letters are cut to 95 and three dots are added, 98 characters in all.
    EXPECT_EQ(c.adText, std::string(95, 'd') + "...");
    // The referrer's own = and & are encoded as %3D and %26, so that they stay inside that one
    // parameter.
    EXPECT_EQ(c.destinationURL, server.Url("/fixture/page") +
                                    "/store/apps/details?id=com.sea.other&referrer=utm_source%3DZUVTargetAd"
                                    "%26utm_medium%3Dzuv_lastpage%26utm_campaign%3Dcom.seaquarry.game");
    EXPECT_EQ(c.imageURL, "https://img.test/shot1");
    EXPECT_EQ(c.iconURL, "https://img.test/icon=w240-h240");
    EXPECT_EQ(shown.front(), LastPageAd::defaultContent) << "the default first, then the found one";
    EXPECT_EQ(shown.back(), c);
    // Reading the file back checks that the content survives the trip through JSON unchanged.
    std::ifstream in(LastPageAd::CachePath());
    EXPECT_EQ(LastPageAdContent::FromJson(std::string(std::istreambuf_iterator<char>(in), {})), c);
    EXPECT_EQ(server.Requests(),
              (std::vector<std::string>{"/fixture/page/store/apps/dev?id=1234&hl=en",
                                        "/fixture/page/store/apps/details?id=com.sea.other&hl=en"}));
}

TEST_F(LastPage, AFreshCacheOrAnOfflineDeviceUseTheCacheAnOldOneOnlineIsReplaced) {
    OwnInfo();
    Pages();
    LastPageAdContent cached{"Cached", "text", "https://store.test/cached", "", ""};
    // Age alone does not cause a refresh: at three days the cache is replaced online but still
    // used offline.
    struct Case {
        const char* what;
        int64_t age;
        bool online;
        bool asks;
    } cases[] = {
        {"a day old", kDay, true, false},
        {"three days old, offline", 3 * kDay, false, false},
        {"three days old, online", 3 * kDay, true, true},
    };
    for (const Case& c : cases) {
        shown.clear();
        // The server's list of requests grows over the cases, so each one compares with the count
        // at its own start.
        const size_t asked = server.Requests().size();
        Cache(cached, c.age);
        sq::platform::NetworkReachability::SetOverride(c.online);
        LastPageAd::Init();
        ASSERT_TRUE(Settled()) << c.what;
        // Settled may already hold before the new content arrives, for instance between the two
        // requests, so the headline is awaited as well.
        if (c.asks) RunUntil([&] { return LastPageAd::Content().headline == "Sea & Stone"; });
        EXPECT_EQ(LastPageAd::Content().headline, c.asks ? "Sea & Stone" : "Cached") << c.what;
        EXPECT_EQ(server.Requests().size() > asked, c.asks) << c.what;
    }
}

TEST_F(LastPage, FailuresFallBackToTheCacheOrKeepTheDefault) {
    // Without own information the default stays, even though the cache is usable. A bad target id
    // does fall back to the cache, but only if that parses as a record and has a destination. The
    // bad ids contain characters such as & or a space, which an application id cannot have.
    struct Case {
        const char* what;
        std::string account, target;
        bool cacheHasDestination;
        const char* warning;
        const char* headline;
        bool cacheIsNoRecord = false;
    } cases[] = {
        {"no own information", "", "com.sea.other", true, "AppStore info of current Application not found",
         "Default"},
        {"a foreign target id", "store/apps/dev?id=1234", "com.x&hl=zz/../evil", true,
         "Target Application ID not found", "Cached"},
        {"a cache without a destination", "store/apps/dev?id=1234", "bad id", false,
         "Target Application ID not found", "Default"},
        {"a cache that is no record", "store/apps/dev?id=1234", "bad id", true,
         "Target Application ID not found", "Default", true},
    };
    for (const Case& c : cases) {
        log->Clear();
        shown.clear();
        // Each case starts afresh, so the default headline and the sink are set again after the
        // reset.
        LastPageAd::ResetForTests();
        LastPageAd::defaultContent.headline = "Default";
        LastPageAd::SetContentSink([this](const LastPageAdContent& x) { shown.push_back(x); });
        fs::remove(ApplicationInfo::CachePath());
        // The file and the loaded information both have to go, or the first case could still find
        // an account.
        ApplicationInfo::ResetForTests();
        if (!c.account.empty()) OwnInfo(c.account);
        Pages(c.target);
        // Three days old, so that Init tries a refresh and does not simply accept the cache as
        // fresh.
        Cache({"Cached", "", c.cacheHasDestination ? "https://store.test/c" : "", "", ""}, 3 * kDay);
        // Valid JSON, but an array and not an object, so it is the record check that fails and not
        // the parser.
        if (c.cacheIsNoRecord) std::ofstream(LastPageAd::CachePath()) << "[\"Cached\"]";
        LastPageAd::Init();
        RunUntil([&] { return sq::platform::HttpClient::InFlight() == 0 && log->Contains(c.warning); }, 300);
        EXPECT_TRUE(
            log->Contains(std::string("Last Page Ad init failed: ") + c.warning, sq::LogType::Warning))
            << c.what;
        EXPECT_EQ(LastPageAd::Content().headline, c.headline) << c.what;
        EXPECT_EQ(
            log->Contains("Read Last Page Ad Content from Cache std::runtime_error - not a content record",
                          sq::LogType::Exception),
            c.cacheIsNoRecord)
            << c.what;
    }
    // The default content is static, so its headline is put back for later tests. The loop uses
    // only EXPECT checks, so this line is reached even if a case fails.
    LastPageAd::defaultContent.headline = "Sea Quarry Studio";
}

}  // namespace
}  // namespace ZUV::test
