/*
 * Tests the controls that show and change the language: a flag button, toggles in a list, and a
 * sliding panel around such a list. The controls are assembled on inactive objects and switched on
 * once their fields are filled, so that they start with complete data. The current language is
 * shared through Languages: a toggle sets it, and the button, toggles and labels are expected to
 * follow a change from elsewhere. Tests that alter the offered languages or the stored choice do
 * so before the localization starts.
 */
#include "LocalizationTest.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/LanguageTextKey.h"
#include "framework/localization/LocalizationResources.h"
#include "framework/localization/SlidingPanel.h"

using namespace ZUV;
using namespace ZUV::test;
using namespace ZUV::Localization;

struct LanguageControlsTest : LocalizationTest {
    // The text format has to be set before Initialize, which loads the texts. Call this after any
    // change to the available languages or the stored language.
    void Start() {
        Settings().locale_text_format = TextFormat::XmlSingleRoot;
        LocalizationManager::Initialize(std::make_unique<LocalizationResources>());
    }
    static LangButton* MakeButton(std::vector<std::string> sprites, sq::GameObject* settings,
                                  sq::Text* caption) {
        auto* go = sq::GameObject::Create("LangButton");
        // Switched off while the fields are filled: a component on an active object could start
        // before its sprites and references are there.
        go->SetActive(false);
        go->AddComponent<sq::Image>();
        auto* b = go->AddComponent<LangButton>();
        b->lang_array = std::move(sprites);
        b->parentSettings = sq::Ref<sq::GameObject>(settings);
        b->language_text = sq::Ref<sq::Text>(caption);
        go->SetActive(true);
        return b;
    }
};

TEST_F(LanguageControlsTest, TheButtonShowsTheFlagAndCaptionOfEachLanguageAndFollowsChanges) {
    Start();
    auto* caption = sq::GameObject::Create("Caption")->AddComponent<sq::Text>();
    auto* settings = sq::GameObject::Create("Settings");
    // The language comes from the last part of the sprite path, and case does not matter:
    // "Sprites/Flags/english" serves English. "Elvish" names no language, so it is reported once
    // and the other two still work.
    LangButton* b = MakeButton({"Sprites/Flags/english", "Sprites/Flags/Russian", "Sprites/Flags/Elvish"},
                               settings, caption);
    EXPECT_EQ(Count(sq::LogType::Error, "Icon Key should be language name, but is: Elvish"), 1u);
    EXPECT_TRUE(settings->activeSelf());
    EXPECT_EQ(b->GetButtonImage()->sprite, "Sprites/Flags/english");
    EXPECT_EQ(caption->text, "Language: English");
    Languages::SetLanguage(Language::Russian);
    EXPECT_EQ(b->GetButtonImage()->sprite, "Sprites/Flags/Russian");
    EXPECT_EQ(caption->text, "Язык: Русский");
    // Russian is current here, yet the caption for Swedish comes out in the English wording.
    EXPECT_EQ(LangButton::GetLangText(Language::Swedish), "Language: Swedish");
}

TEST_F(LanguageControlsTest, WithOneLanguageTheSettingIsHidden) {
    Settings().available_languages = {Language::English};
    auto* settings = sq::GameObject::Create("Settings");
    // The caption is optional: a null reference is passed here.
    MakeButton({"English"}, settings, nullptr);
    EXPECT_FALSE(settings->activeSelf());
}

TEST_F(LanguageControlsTest, TogglesSetTheirLanguageAndAnUnofferedOneIsGone) {
    Start();
    auto* text = sq::GameObject::Create("Label");
    text->AddComponent<sq::Text>()->text = "Hello";
    // This label shows that a toggle really changes the language: its text goes from "Hello" to
    // "Привет".
    text->AddComponent<LanguageTextKey>()->text_key = "greeting";
    auto make = [](Language lang) {
        auto* go = sq::GameObject::Create(LanguageName(lang));
        go->SetActive(false);
        auto* t = go->AddComponent<sq::Toggle>();
        // Starts switched off without raising a change, so a toggle found on later was set by its
        // LangToggle or by the test.
        t->SetIsOnWithoutNotify(false);
        go->AddComponent<LangToggle>()->lang = lang;
        go->SetActive(true);
        return t;
    };
    sq::Toggle* russian = make(Language::Russian);
    sq::Toggle* german = make(Language::German);
    // German is not among the offered languages, so its toggle hides its own object.
    EXPECT_FALSE(german->gameObject().activeSelf());
    EXPECT_FALSE(russian->isOn());
    sq::Toggle* english = make(Language::English);
    EXPECT_TRUE(english->isOn());
    russian->SetIsOn(true);
    EXPECT_EQ(Languages::GetLanguage(), Language::Russian);
    EXPECT_EQ(text->GetComponent<sq::Text>()->text, "Привет");
    EXPECT_FALSE(english->isOn());  // the list follows the language made ready
    russian->SetIsOn(false);        // the current language stays chosen
    // The toggle may need a frame to switch itself back on, so the state is read only after one.
    Frames(1);
    EXPECT_TRUE(russian->isOn());
    Languages::SetLanguage(Language::English);
    EXPECT_TRUE(english->isOn());
    EXPECT_FALSE(russian->isOn());
}

TEST_F(LanguageControlsTest, OpeningTheListScrollsToTheCurrentLanguageAndSlidesByItsSize) {
    Settings().available_languages = {Language::English, Language::Russian, Language::German,
                                      Language::French, Language::Spanish};
    // Stored before Start so that German is current from the beginning. It is the third of five
    // languages, index 2.
    sq::PlayerPrefs::SetInt("CurrentLanguage", int32_t(Language::German));
    Start();
    auto* panelGo = sq::GameObject::Create("Panel");
    panelGo->SetActive(false);
    auto* rect = panelGo->AddComponent<sq::RectTransform>();
    rect->SetSizeDelta({200, 300});
    auto* scrollGo = sq::GameObject::Create("Scroll", &panelGo->transform());
    scrollGo->AddComponent<sq::RectTransform>()->SetSizeDelta({200, 100});
    auto* scroll = scrollGo->AddComponent<sq::ScrollRect>();
    scroll->horizontal = false;
    auto* content = sq::GameObject::Create("Content", &scrollGo->transform());
    auto* contentRect = content->AddComponent<sq::RectTransform>();
    contentRect->SetSizeDelta({200, 500});
    scroll->content = sq::Ref<sq::RectTransform>(contentRect);
    // One toggle per language, in the order offered, so the index of a child in the panel matches
    // the index of its language.
    for (Language l : Settings().available_languages) {
        auto* t = sq::GameObject::Create(LanguageName(l), &content->transform());
        t->AddComponent<sq::RectTransform>();
        t->AddComponent<LangToggle>()->lang = l;
    }
    auto* panel = panelGo->AddComponent<SlidingPanel>();
    // Direction times panel size gives the way to slide: (0, -1) with a height of 300 moves the
    // panel to y = -300.
    panel->slide_direction = {0, -1};
    panelGo->SetActive(true);
    Frames(1);
    ASSERT_EQ(panel->children.size(), 5u);
    // Index 2 of 0 to 4 is halfway, 2 / 4 = 0.5, whether counted from the top or the bottom.
    EXPECT_FLOAT_EQ(panel->GetScrollPos(2), 0.5f);
    // With game time stopped, the slide can finish only if it runs on unscaled time.
    sq::Time::SetTimeScale(0);  // opened from the pause screen
    panel->ShowMenu();
    Frames(40);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-3f);
    EXPECT_FALSE(panel->isMoving);
    EXPECT_NEAR(rect->transform().localPosition().y, -300, 1e-3f);
    // The same call closes an open panel, which returns to y = 0.
    panel->ShowMenu();
    Frames(40);
    EXPECT_NEAR(rect->transform().localPosition().y, 0, 1e-3f);
    // Engine-wide state, so normal speed is restored by hand.
    sq::Time::SetTimeScale(1);
}
