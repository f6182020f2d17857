// The shipped map in both languages: every text the player sees has a key in both text files,
// a player switches to Russian from the settings panel and every keyed text follows, Escape
// pauses with the pause panel, whose quit button opens the quit dialog, which quits. The
// font covers every glyph of the shipped texts.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/App.h"
#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Font.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/AwakeStatic.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LanguageTextKey.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/PausePanel.h"
#include "framework/pause/QuitMenu.h"
#include "framework/ui/DialoguePanel.h"
#include "framework/ui/WarningPanel.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"

namespace fs = std::filesystem;
using ZUV::LocalizationManager;
using ZUV::Localization::Language;

namespace {

using Texts = std::map<std::string, std::string>;

fs::path Resources() {
    return fs::path(SQ_CONTENT_DIR) / "resources";
}

// Maps each String element's key to its text. A key that appears twice keeps its last text,
// because later elements overwrite earlier ones. A file that fails to load only marks the test
// failed and yields an empty map, since a fatal gtest assertion cannot be used in a function that
// returns a value.
Texts ReadTexts(const char* language) {
    Texts out;
    pugi::xml_document doc;
    EXPECT_TRUE(
        doc.load_file((Resources() / "LanguageText" / (std::string("Text") + language + ".xml")).c_str()));
    for (pugi::xml_node s : doc.document_element().child("data").children("String"))
        out[s.attribute("key").value()] = s.attribute("text").value();
    return out;
}

// Decodes UTF-8 into code points so that each one can be looked up in the font. The input must be
// valid UTF-8, as the lead byte alone decides the length of a sequence.
std::u32string Utf32(const std::string& s) {
    std::u32string out;
    for (size_t i = 0; i < s.size();) {
        unsigned char c = s[i];
        int n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        // The mask strips the length bits from the lead byte and each continuation byte adds six
        // bits. For "Я", bytes D0 AF, n is 2 and the mask 0x1F, which leaves 0x10; then (0x10 <<
        // 6) | 0x2F gives 0x42F.
        char32_t cp = n == 1 ? c : c & (0x3F >> (n - 1));
        for (int k = 1; k < n && i + k < s.size(); ++k)
            cp = (cp << 6) | (s[i + k] & 0x3F);
        out += cp;
        i += n;
    }
    return out;
}

}  // namespace

// Runs the whole game inside the test process with a null renderer and null audio, and drives it
// by simulated taps and keys. Much of the state is global to the process, so SetUp and TearDown
// both reset it to keep one test from leaking into the next.
struct ShippedLanguages : ::testing::Test {
    // The process id keeps test processes that run at the same time out of each other's data
    // folder.
    fs::path dir = fs::temp_directory_path() / ("sq-languages-" + std::to_string(getpid()));
    std::unique_ptr<sq::ScriptedInput> input;
    // Shared with the log system as a sink from SetUp to TearDown; Errors() reads what it
    // gathered.
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();

    void SetUp() override {
        // A run that died before TearDown may have left a folder under the same process id.
        fs::remove_all(dir);
        fs::create_directories(dir);
        sq::Engine::Reset();
        sq::Input::Reset();
        sq::app::RegisterAppTypes();
        ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        sq::Audio::Init(sq::AudioBackend::Null);
        sq::Renderer::Install(std::make_unique<sq::NullRenderer>());
        sq::Screen::SetSize(1280, 720);
        sq::Input::Install();
        // Pins the device language to English, so the starting texts do not depend on the machine
        // that runs the test.
        ZUV::Localization::Languages::SetDeviceLanguageSource(
            {[] { return int32_t(Language::English); }, nullptr, [] { return false; }});
        sq::Resources::SetRoot(Resources().string());
        ZUV::ZUVSettings::Unload();
        // Messages logged before this point do not reach Errors().
        sq::Debug::AddSink(log);
        SaveManagerPackage::GameStateManager::GameState();
        Game::InventoryManager::Load();
        sq::Resources::InstallSceneProvider();
        sq::Resources::LoadBuildSettings();
        sq::SceneManager::LoadScene("Map");
        Frames(1);
        // The hooks after the first scene, as the app runs them.
        ZUV::Pause::PauseManager::StaticAwake();
        ZUV::Localization::InitLocalization::Init();
        Frames(2);
    }
    void TearDown() override {
        input.reset();
        sq::Debug::RemoveSink(log);
        sq::Engine::Reset();
        ZUV::Pause::PauseManager::Reset();
        LocalizationManager::Reset();
        // Replaces the pinned English source, so later tests in this process do not inherit it.
        ZUV::Localization::Languages::SetDeviceLanguageSource({});
        SaveManagerPackage::GameStateManager::ResetForTests();
        Game::InventoryManager::ResetForTests();
        ZUV::ADS::AdsManager::ResetForTests();
        sq::PlayerPrefs::Close();
        sq::Resources::ClearCache();
        ZUV::ZUVSettings::Unload();
        sq::Renderer::Shutdown();
        sq::Audio::Shutdown();
        // Comes after PlayerPrefs::Close(), because the preferences database lives in this folder.
        fs::remove_all(dir);
    }
    // Steps the engine by a fixed 1/60 s per frame whatever the real time, so Frames(20) is a
    // third of a second of game time.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    // Taps the middle of the object's rectangle, taken from two opposite corners: (100, 50) and
    // (300, 150) give (200, 100). The corners are read once, so an object still moving could be
    // missed. A null object fails the test but leaves only this helper; the caller's next lines
    // still run.
    void Tap(sq::GameObject* object) {
        ASSERT_NE(object, nullptr);
        sq::Vector3 c[4];
        object->GetComponent<sq::RectTransform>()->GetWorldCorners(c);
        input = std::make_unique<sq::ScriptedInput>();
        input->Tap({(c[0].x + c[2].x) / 2, (c[0].y + c[2].y) / 2});
        Frames(3);
    }
    void Escape() {
        input = std::make_unique<sq::ScriptedInput>();
        input->Press(sq::KeyCode::Escape);
        Frames(3);
    }
    // The path is relative to ServiceUI. Null comes back when either the root or the path is not
    // found, which Tap reports as a failure.
    static sq::GameObject* Find(const char* path) {
        sq::GameObject* root = sq::GameObject::Find("ServiceUI");
        sq::Transform* t = root ? root->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }
    // Every keyed text on screen (or hidden too) with what it shows.
    static std::vector<std::pair<std::string, std::string>> Shown(bool hiddenToo = false) {
        std::vector<std::pair<std::string, std::string>> out;
        for (auto* k : sq::Engine::FindObjectsOfType<ZUV::Localization::LanguageTextKey>(hiddenToo)) {
            if (auto* t = k->GetComponent<sq::Text>()) out.emplace_back(k->text_key, t->text);
            if (auto* m = k->GetComponent<sq::TextMesh>()) out.emplace_back(k->text_key, m->text);
        }
        return out;
    }
    // Everything except plain Log entries counts, so a warning also fails a test that expects an
    // empty string.
    std::string Errors() const {
        std::string all;
        for (auto& e : log->Entries())
            if (e.type != sq::LogType::Log) all += e.message + "\n";
        return all;
    }
};

TEST_F(ShippedLanguages, BothTextFilesHoldEveryKeyAndTheFontDrawsEveryGlyph) {
    Texts en = ReadTexts("english"), ru = ReadTexts("russian");
    ASSERT_FALSE(en.empty());
    for (auto& [key, text] : en) {
        ASSERT_TRUE(ru.count(key)) << key;
        EXPECT_NE(ru[key], text) << key << " is not translated";
    }
    // The loop above proves that each English key exists in Russian; equal sizes then rule out
    // extra Russian keys.
    EXPECT_EQ(ru.size(), en.size());
    for (auto& [key, text] : Shown(true))
        EXPECT_TRUE(en.count(key)) << key << " is shown but in no text file";

    // TTF_Init runs only if the library is not initialised yet, and returns 0 on success.
    ASSERT_EQ(TTF_WasInit() ? 0 : TTF_Init(), 0);
    TTF_Font* font = TTF_OpenFont(sq::FontAtlas::FontPath(false).c_str(), 20);
    ASSERT_NE(font, nullptr) << "install fonts-dejavu-core";
    for (const Texts* file : {&en, &ru})
        for (auto& [key, text] : *file)
            for (char32_t cp : Utf32(text))
                EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << key << ": U+" << std::hex << uint32_t(cp);
    TTF_CloseFont(font);
}

TEST_F(ShippedLanguages, SwitchingToRussianInTheSettingsPanelChangesEveryText) {
    Texts en = ReadTexts("english"), ru = ReadTexts("russian");
    auto shown = Shown();
    // Without this, a scene that showed no keyed texts would pass the loop below unchecked.
    ASSERT_GT(shown.size(), 10u);
    for (auto& [key, text] : shown)
        EXPECT_EQ(text, en[key]) << key;

    Tap(Find("SettingsButton"));
    auto* settings = sq::Engine::FindObjectOfType<ZUV::UI::SettingsPanel>();
    ASSERT_TRUE(settings->isVisible());
    Frames(20);
    Tap(Find("SettingsPanel/Box/Language/Flag"));  // opens the flag list
    Frames(30);
    Tap(Find("SettingsPanel/Box/LanguageList/Top/Slider/Scroll/Content/Russian"));
    EXPECT_EQ(ZUV::Localization::Languages::GetLanguage(), Language::Russian);
    // The choice must also reach the preferences, stored as the enum's integer value.
    EXPECT_EQ(sq::PlayerPrefs::GetInt("CurrentLanguage"), int32_t(Language::Russian));
    for (auto& [key, text] : Shown())
        EXPECT_EQ(text, ru[key]) << key;
    EXPECT_EQ(Find("SettingsPanel/Box/Language/Caption")->GetComponent<sq::Text>()->text, "Язык: Русский");
    EXPECT_EQ(Find("SettingsPanel/Box/Language/Flag")->GetComponent<sq::Image>()->sprite,
              "Sprites/Flags/Russian");
    Tap(Find("SettingsPanel/Box/Close"));
    Frames(20);
    Escape();  // the pause panel was hidden during the switch: it shows Russian when it opens
    EXPECT_EQ(Find("PausePanel/Box/Title")->GetComponent<sq::Text>()->text, ru["pause_title"]);
    // Checks again with the pause panel open, since the earlier pass skipped texts that were
    // hidden.
    for (auto& [key, text] : Shown())
        EXPECT_EQ(text, ru[key]) << key;
    EXPECT_EQ(Errors(), "");
}

TEST_F(ShippedLanguages, EscapePausesWithThePanelWhoseQuitButtonOpensTheQuitDialog) {
    auto* pause = sq::Engine::FindObjectOfType<ZUV::Pause::PausePanel>();
    ASSERT_NE(pause, nullptr);
    EXPECT_FALSE(pause->isVisible());
    Escape();
    EXPECT_TRUE(ZUV::Pause::PauseManager::IsPaused());
    EXPECT_TRUE(pause->isVisible());
    Frames(20);
    Escape();
    EXPECT_FALSE(ZUV::Pause::PauseManager::IsPaused());
    Frames(20);

    // The on-screen button must pause just as Escape does.
    Tap(Find("PauseButton"));
    EXPECT_TRUE(ZUV::Pause::PauseManager::IsPaused());
    Frames(20);
    Tap(Find("PausePanel/Box/Quit"));
    ZUV::UI::WarningPanel* dialog = ZUV::UI::WarningPanel::Current();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->warning_text->text, "Do you want to quit ?");
    Tap(&dialog->cancel_button->gameObject());
    EXPECT_TRUE(dialog->disposed);
    EXPECT_FALSE(sq::Engine::quitRequested());
    // Tapped without reopening anything, so cancelling must leave the pause panel usable.
    Tap(Find("PausePanel/Box/Quit"));
    // The cancelled dialog is disposed, so the current one has to be fetched again.
    dialog = ZUV::UI::WarningPanel::Current();
    ASSERT_NE(dialog, nullptr);
    Tap(&dialog->accept_button->gameObject());
    // Quitting shows up as a request flag, which lets the test process carry on and check it.
    EXPECT_TRUE(sq::Engine::quitRequested());
    EXPECT_EQ(Errors(), "");
}
