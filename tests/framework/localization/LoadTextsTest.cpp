/*
 * Runs text loading from its three sources: the resource folder, the cache on disk and the web.
 * For the web tests the fixture installs a downloader that hands out scripted answers by address,
 * and ticking the engine lets a load poll its answer, parse it and report through its callback.
 * The last test puts the real HTTP client in that place, with a local server behind it. The cache
 * folder is shared by all loads of one test, so what one load stores the next one finds.
 */
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <thread>

#include "LocalizationTest.h"
#include "framework/localization/LocalizationResources.h"
#include "platform/HttpClient.h"
#include "tests/support/HttpsTestServer.h"

using namespace ZUV;
using namespace ZUV::test;
using Localization::LoadableLangText;
using Localization::LocalizationResources;
using Localization::LocalizationText;
using Localization::TextDownload;
using Localization::TextFormat;
namespace fs = std::filesystem;

namespace {

constexpr const char* kGoodXml =
    R"(<LocalizationText><data><String key="greeting" text="Hallo"/></data></LocalizationText>)";

// A download that answers after `frames` polls (never, for -1).
struct FakeDownload : TextDownload {
    // Counts down once per poll: with 1, the first poll finds 1 and leaves 0, and the second finds
    // 0 and is done.
    int frames = 0;
    std::string body, failure;
    bool aborted = false, done = false;
    bool isDone() override {
        // The done flag latches the answer. The count has dropped to -1 by then and could not give
        // it again.
        if (!done && frames >= 0) done = frames-- == 0;
        return done;
    }
    std::string error() override { return failure; }
    std::string text() override { return body; }
    // Only records the call, so that the time-out row can check it.
    void Abort() override { aborted = true; }
};

}  // namespace

struct LoadTextsTest : LocalizationTest {
    // Joins the captured log into one string, to be printed when an expectation fails.
    std::string Lines() const {
        std::string all;
        for (auto& e : log->Entries())
            all += e.message + "\n";
        return all;
    }
    fs::path cache;
    // The key is the complete address, with the language name and the extension already added.
    std::map<std::string, std::shared_ptr<FakeDownload>> answers;  // by url
    std::vector<std::string> requested;

    void SetUp() override {
        LocalizationTest::SetUp();
        // The process id keeps test processes that run side by side out of each other's cache.
        // Removing the folder first clears what an earlier run with the same id may have left.
        cache = fs::temp_directory_path() / ("sq-texts-" + std::to_string(::getpid()));
        fs::remove_all(cache);
        // The downloader captures this fixture, so it must not outlive it: the base TearDown puts
        // an empty environment in its place. An address without a scripted answer yields a null
        // download, but is still recorded in requested. The "2.1" becomes part of each cache
        // file's name.
        LoadableLangText::SetEnvironment(
            {[this](const std::string& url, float) -> std::shared_ptr<TextDownload> {
                 requested.push_back(url);
                 auto it = answers.find(url);
                 return it == answers.end() ? nullptr : it->second;
             },
             cache.string(), "2.1"});
    }
    void TearDown() override {
        fs::remove_all(cache);
        LocalizationTest::TearDown();
    }
    // Replaces any earlier answer for the address. The loader receives the same object that is
    // returned here, so a test can still set its failure before the load and read its aborted flag
    // afterwards.
    std::shared_ptr<FakeDownload> Answer(const std::string& url, std::string body, int frames = 1) {
        auto d = std::make_shared<FakeDownload>();
        d->body = std::move(body);
        d->frames = frames;
        answers[url] = d;
        return d;
    }
    // Mirrors the loader's naming: "Textgerman" becomes CachedText/Textgerman2.1.t under the cache
    // folder.
    fs::path CacheFile(const char* name) const {
        return cache / "CachedText" / (std::string(name) + "2.1.t");
    }

    // Starts one load of German from the web and runs it to its end.
    struct Outcome {
        // Two flags, because a load that never reported and a load that reported a failure would
        // otherwise look the same.
        bool called = false, ok = false;
        std::string greeting;
    };
    // The callback writes into a local of this function, so the frames given must be enough for
    // the load to report before the return. Five cover a cached copy or an answer that needs two
    // polls.
    Outcome LoadGerman(int frames = 5) {
        Outcome out;
        auto load = std::make_shared<LoadableLangText>(
            Utility::PathInfo("https://texts.example/lang/Text", ""), TextFormat::XmlSingleRoot,
            [&out](std::unique_ptr<LocalizationText> r, bool ok, Language) {
                out.called = true;
                out.ok = ok;
                // A failed load may bring no texts, and the greeting then stays empty. A "-" would
                // mean that texts came but lacked the key.
                if (r) out.greeting = r->Get("greeting", "-");
            },
            Language::German);
        load->LoadOnZeroScene();
        Frames(frames);
        return out;
    }
    static void Write(const fs::path& p, const std::string& s) {
        // An output stream does not create missing folders, and CachedText does not exist before
        // the first store.
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << s;
    }
};

TEST_F(LoadTextsTest, ResourcesGiveTheLanguagesTextsAndSwitchingReplacesThem) {
    Settings().locale_text_format = TextFormat::XmlSingleRoot;
    std::vector<Language> announced;
    LocalizationManager::AddOnLanguageLoaded([&](Language l) { announced.push_back(l); });
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "####");  // before any text
    EXPECT_EQ(Count(sq::LogType::Error, "You try to get the string [greeting] early."), 1u);

    // The resources load within this call: the text is there on the next line, without a frame in
    // between.
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>());
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "Hello");
    Localization::Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "Привет");
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::Russian);
    EXPECT_EQ(sq::PlayerPrefs::GetInt("CurrentLanguage"), int32_t(Language::Russian));

    // A refused language leaves everything in place: the Russian texts still answer, and German is
    // never announced to the listeners.
    Localization::Languages::SetLanguage(Language::German);  // not offered
    EXPECT_EQ(Count(sq::LogType::Error, "Language are not available for project German"), 1u);
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "Привет");
    EXPECT_EQ(announced, (std::vector<Language>{Language::English, Language::Russian, Language::Russian}));
}

TEST_F(LoadTextsTest, AMissingTextFileFallsBackToTheMainLanguage) {
    Settings().locale_text_format = TextFormat::XmlSingleRoot;
    Settings().available_languages = {Language::English, Language::French};
    // French is offered and chosen, but has no text file. The choice and the texts then part:
    // GetLanguage() stays French while the strings come from English, the first in the list.
    Device(Language::French);
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>());
    EXPECT_EQ(Count(sq::LogType::Warning, "Text file for French not found !"), 1u);
    EXPECT_EQ(LocalizationManager::GetLanguage(), Language::French);
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "Hello");
}

TEST_F(LoadTextsTest, ADownloadIsCachedAndTheCacheServesTheNextLoad) {
    Answer("https://texts.example/lang/Textgerman.xml", kGoodXml);
    Outcome first = LoadGerman();
    EXPECT_TRUE(first.ok);
    EXPECT_EQ(first.greeting, "Hallo");
    ASSERT_TRUE(fs::exists(CacheFile("Textgerman")));
    // With no answers left, the second load can succeed only from the cache. The single recorded
    // request shows that the web was not even tried.
    answers.clear();
    Outcome second = LoadGerman();
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.greeting, "Hallo");
    EXPECT_EQ(requested.size(), 1u);
}

TEST_F(LoadTextsTest, ACorruptCachedCopyIsDeletedAndDownloadedAgain) {
    // XML cut off in the middle of a tag. The loader has to drop this copy and fetch a new one,
    // instead of failing on the same file at each start.
    Write(CacheFile("Textgerman"), "<LocalizationText><data><String key=");
    Answer("https://texts.example/lang/Textgerman.xml", kGoodXml);
    Outcome out = LoadGerman();
    EXPECT_TRUE(out.ok);
    EXPECT_EQ(out.greeting, "Hallo");
    EXPECT_EQ(requested.size(), 1u);
    std::ifstream in(CacheFile("Textgerman"));
    // The stored file holds the downloaded bytes unchanged, not a rewritten form of the parsed
    // texts.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), kGoodXml);
}

TEST_F(LoadTextsTest, FailedDownloadsReportOnceAndAreNeverCached) {
    struct Case {
        const char* what;
        std::string body;
        int frames;
        std::string failure;
    };
    // The first three rows fail on their content. The last two carry a good body, so only the
    // transfer error or the missing answer can make them fail.
    const Case cases[] = {
        {"no root", "<?xml version=\"1.0\"?>", 1, ""},
        {"unreadable", "<LocalizationText><data>", 1, ""},
        {"empty body", "", 1, ""},
        {"transfer error", kGoodXml, 1, "connection refused"},
        {"no answer within the time-out", kGoodXml, -1, ""},
    };
    for (const Case& c : cases) {
        auto d = Answer("https://texts.example/lang/Textgerman.xml", c.body, c.frames);
        d->failure = c.failure;
        // A frame is 1/60 second, so this runs ten frames past the time-out: a time-out of 10
        // seconds would give 610 frames. The row that never answers needs them all.
        Outcome out = LoadGerman(int(LoadableLangText::download_timeout * 60) + 10);
        EXPECT_TRUE(out.called) << c.what;
        EXPECT_FALSE(out.ok) << c.what;
        // This also protects the next row, which uses the same address and would otherwise be
        // served from the cache.
        EXPECT_FALSE(fs::exists(CacheFile("Textgerman"))) << c.what;
        // Only a download still under way is there to be aborted; the other rows have finished by
        // themselves.
        if (c.frames < 0) {
            EXPECT_TRUE(d->aborted);
        }
    }
}

// A good text in place is not replaced by a file that reads as nothing.
TEST_F(LoadTextsTest, AnEmptyTextFileNeverReplacesGoodTexts) {
    Settings().locale_text_format = TextFormat::XmlSingleRoot;
    Settings().available_languages = {Language::English, Language::German};
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>());
    Localization::Languages::SetLanguage(Language::German);  // data/LanguageText/Textgerman.xml has no root
    EXPECT_EQ(Count(sq::LogType::Warning, "Text file for German not found !"), 1u);
    // The loaded language stays English along with its texts, although German was asked for.
    EXPECT_EQ(LocalizationManager::loaded_text_lang(), Language::English);
    EXPECT_EQ(LocalizationManager::GetString("greeting"), "Hello");
}

TEST_F(LoadTextsTest, ResourceAndCachePathsFollowTheLanguageAndVersion) {
    // A language in this list is read from a shorter path that keeps just the last folder:
    // a/b/c/Text becomes c/Textrussian.v2, while English keeps a/b/c. The lower-case language name
    // goes between the path and its extension.
    Settings().localized_local_storage = {Language::Russian};
    Utility::PathInfo path("a/b/c/Text", ".v2");
    EXPECT_EQ(LoadableLangText::PathResource(path, Language::English), "a/b/c/Textenglish.v2");
    EXPECT_EQ(LoadableLangText::PathResource(path, Language::Russian), "c/Textrussian.v2");
    // Just the last part of the address goes into the cache name, followed by the version; host
    // and folders are dropped.
    EXPECT_EQ(LoadableLangText::GetCachePath("https://x.example/t/Textrussian").value(),
              (cache / "CachedText" / "Textrussian2.1.t").string());
    // An address needs the https scheme, something after it and no space. The last entry is a
    // plain resource path, which must not be taken for an address.
    for (const char* bad :
         {"http://x.example/t", "https://", "https:// x", "file:///etc/passwd", "LanguageText/Text"})
        EXPECT_FALSE(LoadableLangText::IsValidURL(bad)) << bad;
    EXPECT_TRUE(LoadableLangText::IsValidURL("https://x.example/t/Text"));
}

// The platform's HTTP client against a server of our own on 127.0.0.1.
TEST_F(LoadTextsTest, TextsDownloadOverHttpsAndAMissingFileIsAFailedLoad) {
    sq::test::HttpsTestServer server;
    ASSERT_TRUE(server.Ok()) << "python3 and openssl run the local test server";
    // The client has to accept the local server's certificate, so it is given the server's own CA
    // file before the first request.
    sq::platform::HttpClient::SetCaFile(server.caFile());
    LoadableLangText::SetEnvironment({nullptr, cache.string(), "2.1"});  // the real downloader
    Utility::NextFrameCall::CheckAgent();  // answers come back through the next-frame queue
    auto load = [&](const std::string& prefix) {
        Outcome out;
        auto l = std::make_shared<LoadableLangText>(
            Utility::PathInfo(server.Url(prefix), ""), TextFormat::XmlSingleRoot,
            [&out](std::unique_ptr<LocalizationText> r, bool ok, Language) {
                out.called = true;
                out.ok = ok;
                if (r) out.greeting = r->Get("greeting", "-");
            },
            Language::German);
        l->LoadOnZeroScene();
        // The answer comes from a worker thread in real time, while ticks alone would pass in an
        // instant. The sleep gives the worker time: 600 rounds of 5 ms wait at least 3 seconds
        // before the loop gives up.
        for (int i = 0; i < 600 && !l->isDone(); ++i) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return out;
    };
    Outcome ok = load("/texts/Text");
    EXPECT_TRUE(ok.ok) << Lines();
    EXPECT_EQ(ok.greeting, "Textgerman");
    EXPECT_TRUE(fs::exists(CacheFile("Textgerman")));
    // Both prefixes end in Text and so share one cache file. Without this removal the second load
    // would find the first one's copy and succeed.
    fs::remove_all(cache);
    Outcome missing = load("/nothing/Text");
    EXPECT_TRUE(missing.called);
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(fs::exists(CacheFile("Textgerman")));
    sq::platform::HttpClient::Shutdown();  // the worker's TLS state goes with it
    sq::platform::HttpClient::SetCaFile({});
}
