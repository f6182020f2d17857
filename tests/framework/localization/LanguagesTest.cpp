/*
 * Checks how a language is chosen from three inputs: the offered list in the settings, the saved
 * preference and the number the device reports. Each test writes the inputs it needs through the
 * base fixture's Settings() and Device() or straight into the preference store, then calls the
 * static functions of Languages. These inputs outlive a single test, so the base fixture clears
 * them on both sides of it.
 */
#include "LocalizationTest.h"

using namespace ZUV;
using namespace ZUV::test;
using Localization::DeviceLanguageCode;
using Localization::Languages;
using Langs = std::vector<Language>;

struct LanguagesTest : LocalizationTest {};

TEST_F(LanguagesTest, DetectionTakesTheSavedChoiceThenTheDeviceThenItsFallbacks) {
    struct Case {
        const char* what;
        Langs available;
        // The rows with 0 here are decided by the device number, which is how they reach the
        // device rules.
        int32_t saved;
        int32_t device;
        Language expected;
    };
    const Case cases[] = {
        {"saved choice wins",
         {Language::English, Language::Russian},
         int32_t(Language::Russian),
         10,
         Language::Russian},
        {"saved choice no longer offered",
         {Language::English, Language::German},
         int32_t(Language::Russian),
         15,
         Language::German},
        {"device language offered", {Language::English, Language::Russian}, 0, 30, Language::Russian},
        {"Ukrainian device runs Russian", {Language::English, Language::Russian}, 0, 38, Language::Russian},
        {"Ukrainian device without Russian", {Language::English, Language::German}, 0, 38, Language::English},
        {"Chinese Traditional is Chinese",
         {Language::English, Language::Chinese},
         0,
         int32_t(DeviceLanguageCode::ChineseTraditional),
         Language::Chinese},
        {"Catalan is Spanish", {Language::Spanish, Language::English}, 0, 5, Language::Spanish},
        {"unknown device, main language first in the list",
         {Language::German, Language::French},
         0,
         int32_t(DeviceLanguageCode::Unknown),
         Language::German},
    };
    // Every row overwrites all three inputs, so no row inherits from the one before, and c.what
    // names the row that failed.
    for (const Case& c : cases) {
        Settings().available_languages = c.available;
        sq::PlayerPrefs::SetInt(Languages::settings_lang_pref, c.saved);
        Device(c.device);
        EXPECT_EQ(Languages::DetectLanguage(), c.expected) << c.what;
    }
}

TEST_F(LanguagesTest, AnAndroidDeviceWithoutEngineCodeIsAskedForItsLocaleName) {
    Settings().available_languages = {Language::English, Language::Kazakh};
    // The number says nothing here, so the locale name decides. Its case does not matter: "kazakh"
    // finds Language::Kazakh.
    Device(int32_t(DeviceLanguageCode::Unknown), true, std::string("kazakh"));
    EXPECT_EQ(Languages::DetectLanguage(), Language::Kazakh);
    Device(int32_t(DeviceLanguageCode::Unknown), true, std::string("Klingon"));
    EXPECT_EQ(Languages::GetOSLanguage(), Language::English);
    Device(int32_t(DeviceLanguageCode::Unknown), true, std::nullopt);  // the platform call failed
    EXPECT_EQ(Languages::GetOSLanguage(), Language::English);
}

TEST_F(LanguagesTest, MainAndNextLanguageFollowTheList) {
    Settings().available_languages = {Language::German, Language::French};
    EXPECT_EQ(Languages::GetMainLanguage(), Language::German);
    // With no list to take a first entry from, English is the answer.
    Settings().available_languages = {};
    EXPECT_EQ(Languages::GetMainLanguage(), Language::English);

    Settings().available_languages = {Language::English, Language::Russian, Language::German};
    // The step starts from the saved choice: German is the last of three, so the next is the first
    // again, while Russian in the middle gives German.
    sq::PlayerPrefs::SetInt(Languages::settings_lang_pref, int32_t(Language::German));
    EXPECT_EQ(Languages::GetNextLanguage(), Language::English);  // wraps
    sq::PlayerPrefs::SetInt(Languages::settings_lang_pref, int32_t(Language::Russian));
    EXPECT_EQ(Languages::GetNextLanguage(), Language::German);
}

TEST_F(LanguagesTest, NamesRoundTripAndParseIgnoringCaseOnlyWhenAsked) {
    EXPECT_EQ(Localization::LanguageName(Language::SerboCroatian), "SerboCroatian");
    EXPECT_EQ(Localization::ParseLanguage("english", true), Language::English);
    EXPECT_EQ(Localization::ParseLanguage("english", false), std::nullopt);
    // A value without a name comes back as its decimal digits.
    EXPECT_EQ(Localization::LanguageName(Language(42)), "42");
}
