/*
 * Runs the loaders against the local HTTPS server, from the request through parsing and caching to
 * the callback. A test writes a fixture, starts a load and ticks frames through RunUntil, because
 * the answer comes back through the main thread's queue. Callbacks receive an optional record,
 * where an empty one means failure; a second optional around it tells a failed answer from no
 * answer yet. ApplicationInfo also keeps a record in memory and in a cache file, and ResetForTests
 * stands for a restart that leaves the file in place.
 */
#include <optional>
#include <vector>

#include "framework/utils/ConstSettings.h"
#include "tests/framework/store/StoreTest.h"

namespace ZUV::test {
namespace {

using AppStore::AccountInfo;
using AppStore::ApplicationInfo;
using AppStore::ApplicationInfoLoader;
using Answer = std::optional<std::optional<ApplicationInfo>>;

// Loads the fixture `name` as an app-details page and waits for the answer.
struct StoreLoad : StoreTest {
    // Returns an empty outer optional if the callback did not run before RunUntil gave up, so
    // callers assert on it before they look at the record inside.
    Answer Load(const std::string& name) {
        Answer answer;
        auto loader = std::make_shared<ApplicationInfoLoader>(sq::platform::DevicePlatform::Android,
                                                              [&](const auto& info) { answer = info; });
        // Must come before GetAndroidAppInfoURL, which builds on this base. For the name "full"
        // the server sees /fixture/full/store/apps/details?id=com.sea.stone&hl=en.
        ApplicationInfoLoader::android_store_url = server.Url("/fixture/" + name);
        loader->LoadAppInfo(ApplicationInfoLoader::GetAndroidAppInfoURL("com.sea.stone", "en"));
        loader.reset();  // the request keeps it alive
        RunUntil([&] { return answer.has_value(); });
        return answer;
    }
};

// "large" has 390000 bytes in front of its markers and 20000 behind, so it checks a page of more
// than 410000 bytes over the network. "nomarker" has an image but no =w240 one. "missing" has no
// fixture file, which makes the request itself fail.
TEST_F(StoreLoad, FixturePagesAnswerOnceWithTheRecordOrNone) {
    Fixture("full", AndroidPage());
    Fixture("large", AndroidPage("big", 390000) + std::string(20000, ' '));
    Fixture("nomarker", "<html><img src=\"https://img.test/a=w120\"></html>");
    Fixture("empty", "");
    struct Case {
        const char* name;
        bool loads;
        const char* logged;
    } cases[] = {
        {"full", true, nullptr},
        {"large", true, nullptr},
        {"nomarker", false, "Parse wrong Applciation page"},
        {"empty", false, "Application info loaded empty data"},
        {"missing", false, "Load Application Page error:"},
    };
    for (const Case& c : cases) {
        // Without the two resets a message or dump left by an earlier case could satisfy the
        // checks of this one.
        log->Clear();
        fs::remove(ApplicationInfoLoader::pageDumpFile);
        Answer a = Load(c.name);
        ASSERT_TRUE(a) << c.name << ": the callback was never called";
        EXPECT_EQ(a->has_value(), c.loads) << c.name;
        if (c.logged) {
            EXPECT_TRUE(log->Contains(c.logged)) << c.name;
        }
        // The page is dumped just when it has content that does not parse; neither an empty body
        // nor a failed request leaves a file.
        EXPECT_EQ(fs::exists(ApplicationInfoLoader::pageDumpFile), std::string(c.name) == "nomarker")
            << c.name;
    }
    EXPECT_EQ(server.Requests().front(), "/fixture/full/store/apps/details?id=com.sea.stone&hl=en");
    fs::remove(ApplicationInfoLoader::pageDumpFile);
}

// Two callers that ask while a request is running get the same request object, and both are
// answered from one server hit. The callbacks turn a missing record into "none", so a failure
// shows up in the compared strings.
TEST_F(StoreLoad, ASecondUpdateSharesTheRunningRequestAndTheResultIsCached) {
    Fixture("page", AndroidPage());
    std::vector<std::string> answers;
    auto first =
        ApplicationInfo::UpdateCurrent([&](const auto& i) { answers.push_back(i ? i->trackName : "none"); });
    auto second =
        ApplicationInfo::UpdateCurrent([&](const auto& i) { answers.push_back(i ? i->trackName : "none"); });
    ASSERT_TRUE(first);
    EXPECT_EQ(first, second);
    ASSERT_TRUE(RunUntil([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<std::string>{"Sea & Stone", "Sea & Stone"}));
    EXPECT_EQ(server.Requests().size(), 1u);
    EXPECT_EQ(ApplicationInfo::GetCurrent()->bundleId, ConstSettings::application_identifier);
    // Reads the file itself, so the check proves what was written to disk and not what is held in
    // memory.
    std::ifstream in(ApplicationInfo::CachePath());
    auto cached = ApplicationInfo::FromJson(std::string(std::istreambuf_iterator<char>(in), {}));
    ASSERT_TRUE(cached);
    EXPECT_EQ(cached->trackName, "Sea & Stone");

    // A day later, after a restart: the cache answers at once and nothing is asked.
    ApplicationInfo::ResetForTests();
    // The fixture clock counts milliseconds, and 86'400'000 of them make one day.
    now += 86'400'000;
    std::optional<std::string> dayLater;
    EXPECT_FALSE(
        ApplicationInfo::UpdateCurrent([&](const auto& i) { dayLater = i ? i->trackName : "none"; }));
    // No frame has run since the call, so the cached answer came from inside UpdateCurrent, which
    // returned no request.
    EXPECT_EQ(dayLater, "Sea & Stone");
    EXPECT_EQ(server.Requests().size(), 1u);

    // Two more days: a new request.
    now += 2 * 86'400'000;
    // The clock now stands three days past the first load. The record was still fresh after one
    // day and is stale by now, so a second request goes out.
    std::optional<std::string> later;
    EXPECT_TRUE(ApplicationInfo::UpdateCurrent([&](const auto& i) { later = i ? i->trackName : "none"; }));
    ASSERT_TRUE(RunUntil([&] { return later.has_value(); }));
    EXPECT_EQ(server.Requests().size(), 2u);
}

// The sum tells the answers apart: a failure adds 1 and a record adds 100. Two callers of the
// empty page give 2, and the third call, after the page is repaired, gives 102. If the failed
// request stayed registered as running, that call would join it and no new load would start.
TEST_F(StoreLoad, AFailedUpdateStillAnswersEveryWaitingCallerAndTheNextOneRuns) {
    Fixture("page", "");
    int answered = 0;
    ApplicationInfo::UpdateCurrent([&](const auto& i) { answered += i ? 100 : 1; });
    ApplicationInfo::UpdateCurrent([&](const auto& i) { answered += i ? 100 : 1; });
    ASSERT_TRUE(RunUntil([&] { return answered == 2; }));
    Fixture("page", AndroidPage());
    ApplicationInfo::UpdateCurrent([&](const auto& i) { answered += i ? 100 : 1; });
    ASSERT_TRUE(RunUntil([&] { return answered == 102; })) << "the failed update was cleared";
}

TEST_F(StoreLoad, TheCurrentInfoComesFromTheCacheThenTheBuildResource) {
    UseResources("store");
    auto fromResource = ApplicationInfo::GetCurrent();
    ASSERT_TRUE(fromResource);
    EXPECT_EQ(fromResource->artistId, "store/apps/dev?id=1234");

    ApplicationInfo::ResetForTests();
    // The temporary stream closes at the end of the statement, so the text is on disk before
    // GetCurrent reads it.
    std::ofstream(ApplicationInfo::CachePath()) << "{broken";
    EXPECT_TRUE(ApplicationInfo::GetCurrent()) << "a broken cache falls back to the resource";
    EXPECT_TRUE(log->Contains("Read AppStore Info from Cache"));

    // Drops the record taken from the resource, so that the next GetCurrent has to look at the
    // cache file again.
    ApplicationInfo::ResetForTests();
    ApplicationInfo cached;
    cached.trackName = "Cached";
    std::ofstream(ApplicationInfo::CachePath()) << cached.ToJson();
    EXPECT_EQ(ApplicationInfo::GetCurrent()->trackName, "Cached");
}

TEST_F(StoreLoad, AnAccountAnswersItsFirstApplicationAndRefusesForeignIds) {
    // The padding places the link behind byte 190000 and keeps 20000 bytes after it, inside the
    // part of an account page that the parser searches.
    const std::string head(190000, ' '), tail(20000, ' ');
    Fixture("page", head + "<a href=\"/store/apps/details?id=com.sea.other\">" + tail);
    // Waits for one answer. As in Load, the outer optional says that the callback ran and the
    // inner one whether an id was found.
    auto ask = [&](const std::string& account) {
        std::optional<std::optional<std::string>> id;
        auto a = std::make_shared<AccountInfo>(sq::platform::DevicePlatform::Android,
                                               [&](const auto& r) { id = r; });
        a->LoadMostImportantApp(account);
        a.reset();
        RunUntil([&] { return id.has_value(); });
        return id;
    };
    EXPECT_EQ(ask("store/apps/dev?id=1234"), std::optional<std::string>("com.sea.other"));
    EXPECT_EQ(server.Requests().back(), "/fixture/page/store/apps/dev?id=1234&hl=en");
    const size_t asked = server.Requests().size();
    // The account becomes part of the request path, so it is checked first: an added parameter
    // with path steps, a full address and a path without an id are refused. The callback still
    // runs, with an empty id.
    for (const char* bad : {"store/apps/dev?id=12&x=/../", "https://elsewhere.test/", "store/apps/dev"}) {
        auto id = ask(bad);
        ASSERT_TRUE(id) << bad;
        EXPECT_EQ(*id, std::nullopt) << bad;
    }
    EXPECT_EQ(server.Requests().size(), asked) << "a foreign account id never becomes a request";
}

}  // namespace
}  // namespace ZUV::test
