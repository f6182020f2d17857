/*
 * Feeds page text straight to the parser, with no server and no frames, and checks which record or
 * id comes out. Pages come from AndroidPage or are built from spaces around a single link, because
 * the position of a marker decides whether it is found. Pages that are unusable or carry an
 * unacceptable id must give an empty optional, not a partial value. The last two tests cover the
 * JSON form of the record and the building of store addresses.
 */
#include <optional>

#include "framework/store/StorePageParser.h"
#include "tests/framework/store/StoreTest.h"

namespace ZUV::test {
namespace {

using AppStore::ApplicationInfo;
using AppStore::StorePageParser;
using sq::platform::DevicePlatform;

TEST(StorePage, ADetailsPageFillsEveryFieldFromItsMarkers) {
    ApplicationInfo preset;
    preset.bundleId = "com.sea.stone";
    auto page = StorePageParser::ParseAndroidPage(AndroidPage(), preset);
    ASSERT_TRUE(page.info);
    const ApplicationInfo& i = *page.info;
    // The page also holds a =w120 image in front of this one; the =w240 marker decides which is
    // taken.
    EXPECT_EQ(i.artworkUrl100, "https://img.test/icon=w240-h240");
    // The page has "Sea &amp; Stone", so the entity is decoded.
    EXPECT_EQ(i.trackName, "Sea & Stone");
    // The path is kept without its leading slash and with its query as written, which is the form
    // that LoadMostImportantApp accepts.
    EXPECT_EQ(i.artistId, "store/apps/developer?id=Sea+Makers");
    EXPECT_EQ(i.imageURL(), "https://img.test/shot1");
    EXPECT_EQ(i.description, "A short text.");
    EXPECT_EQ(i.version, "2.0.1");
    EXPECT_EQ(i.bundleId, "com.sea.stone") << "the preset record is kept";
}

// The cut at 60 bytes leaves just "https:" of the second image address, so the value has no
// closing quote. An icon alone is enough for a record, but a bad account path rejects the whole
// page. The two pages above 400000 bytes differ in where their markers lie: 390000 bytes of
// padding put them past byte 350000 and the page loads, while markers at the front are not found.
TEST(StorePage, ShortLargeAndTamperedPagesNeverCrashAndAnswerNoneWhenUnusable) {
    const std::string page = AndroidPage();
    struct Case {
        const char* what;
        std::string body;
        bool loads;
    } cases[] = {
        {"empty", "", false},
        {"cut inside the icon address", page.substr(0, 60), false},
        {"icon only", page.substr(0, page.find("<h1")), true},
        {"no =w240 image", "<img src=\"https://img.test/a=w120\">", false},
        {"icon over plain http", "<img src=\"http://img.test/a=w240\">", false},
        {"larger than 400000 bytes, markers after 350000", AndroidPage("x", 390000) + std::string(20000, ' '),
         true},
        {"larger than 400000 bytes, markers before 350000", AndroidPage("x", 0) + std::string(420000, ' '),
         false},
        {"account path with a query injection", AndroidPage("x", 0, "eloper?id=a&evil=1"), false},
        {"account path climbing out", AndroidPage("x", 0, "/../../x"), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(StorePageParser::ParseAndroidPage(c.body).info.has_value(), c.loads) << c.what;
}

// 150 two-byte characters make 300 bytes, and 95 of them are 190 bytes, so a cut by bytes would
// fail here. The cut starts above 100 characters: 100 stay whole, while 101 become 95 plus three
// dots.
TEST(StorePage, ALongDescriptionIsCutTo95CharactersNotBytes) {
    std::string text;
    for (int i = 0; i < 150; ++i)
        text += "\xC3\xA9";  // é: two bytes, one character
    const std::string cut = StorePageParser::CutDescription(text);
    EXPECT_EQ(cut, text.substr(0, 190) + "...");
    EXPECT_EQ(StorePageParser::CutDescription(std::string(100, 'a')), std::string(100, 'a'));
    EXPECT_EQ(StorePageParser::CutDescription(std::string(101, 'a')), std::string(95, 'a') + "...");
    // Repeats the cut through a whole page, to show that the parser applies it to the description
    // it finds.
    auto page = StorePageParser::ParseAndroidPage(AndroidPage(std::string(150, 'd')));
    ASSERT_TRUE(page.info);
    EXPECT_EQ(page.info->description, std::string(95, 'd') + "...");
}

TEST(StorePage, AccountPagesAnswerOnlyCheckedIdsFromTheirClampedRange) {
    // The link must lie inside the range that is searched, hence 190000 bytes before it and 20000
    // after it.
    const std::string head(190000, ' '), tail(20000, ' ');
    auto android = [&](const std::string& id) {
        return StorePageParser::ParseAccountPage(
            head + "<a href=\"/store/apps/details?id=" + id + "\">" + tail, DevicePlatform::Android);
    };
    EXPECT_EQ(android("com.sea.other"), "com.sea.other");
    // An id with extra characters is refused as a whole and not shortened to its valid beginning.
    EXPECT_EQ(android("com.sea.other&hl=xx#"), std::nullopt);
    EXPECT_EQ(android("../../etc"), std::nullopt);
    EXPECT_EQ(StorePageParser::ParseAccountPage("<a href=\"/store/apps/details?id=com.a\">",
                                                DevicePlatform::Android),
              std::nullopt)
        << "a page shorter than the range answers none";
    // iOS pages carry the id in JSON whose quotes are written as entities, and the searched range
    // lies nearer to the front: 15000 bytes before the link and 85000 behind the id.
    const std::string ios = std::string(15000, ' ') + "/us/app/x &quot;targetId&quot;:&quot;";
    EXPECT_EQ(StorePageParser::ParseAccountPage(ios + "123456&quot;" + std::string(85000, ' '),
                                                DevicePlatform::IOS),
              "123456");
    EXPECT_EQ(StorePageParser::ParseAccountPage(ios + "12/../3&quot;" + std::string(85000, ' '),
                                                DevicePlatform::IOS),
              std::nullopt);
}

// The text is compared as a whole, so a changed member order or a left-out empty member fails. The
// single image address is stored as an array of one.
TEST(StorePage, InfoKeepsItsMemberOrderAndReadsLookupAnswers) {
    ApplicationInfo info;
    info.artworkUrl100 = "https://i";
    info.trackName = "T";
    info.bundleId = "b";
    info.imageURL("https://s");
    EXPECT_EQ(
        info.ToJson(),
        R"({"artworkUrl100":"https://i","ipadScreenshotUrls":["https://s"],"trackName":"T","description":"",)"
        R"("trackId":"","artistId":"","version":"","bundleId":"b","updateDisabled":false})");
    auto back = ApplicationInfo::FromJson(info.ToJson());
    ASSERT_TRUE(back);
    EXPECT_EQ(back->ToJson(), info.ToJson());

    std::string why;
    auto lookup =
        StorePageParser::ParseiOSLookup(R"({"results":[{"trackId":42,"artistId":7,"trackName":"N"}]})");
    ASSERT_TRUE(lookup);
    // The lookup answer has numbers here, while the record keeps both ids as strings.
    EXPECT_EQ(lookup->trackId, "42");
    EXPECT_EQ(lookup->artistId, "7");
    // The reason is written through an optional pointer; the next call leaves it out.
    EXPECT_FALSE(StorePageParser::ParseiOSLookup(R"({"results":[]})", &why));
    EXPECT_EQ(why, "AppiOSLookup is empty");
    EXPECT_FALSE(StorePageParser::ParseiOSLookup("<html>"));
}

// An id with "&" or "=" must not add a parameter to the address, so they become %26 and %3D. The
// language code depends on the store: Swedish is "se" on iOS and "sv" on Android, and Hindi falls
// back to "en" on Android.
TEST(StorePage, AddressesEncodeTheirIds) {
    AppStore::ApplicationInfoLoader::android_store_url = "https://store.test";
    EXPECT_EQ(AppStore::ApplicationInfoLoader::GetAndroidAppInfoURL("com.a&x=1", "en"),
              "https://store.test/store/apps/details?id=com.a%26x%3D1&hl=en");
    AppStore::ApplicationInfoLoader::android_store_url.clear();
    EXPECT_EQ(AppStore::GetLanguageISO2(Localization::Language::Swedish, DevicePlatform::IOS), "se");
    EXPECT_EQ(AppStore::GetLanguageISO2(Localization::Language::Swedish, DevicePlatform::Android), "sv");
    EXPECT_EQ(AppStore::GetLanguageISO2(Localization::Language::Hindi, DevicePlatform::Android), "en");
}

}  // namespace
}  // namespace ZUV::test
