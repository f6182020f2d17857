/*
 * Drives the hidden debug menu along its whole path: six taps on a HiddenInformation open the
 * access gate, the right code opens the HiddenWindow, and cancelling the gate or closing the
 * window leads back to the scene that was active before. The fixture supplies a preference
 * database of its own and a "Map" scene to return to, and the tests run frames wherever a scene or
 * window needs time to change. The gate, the current window and the extension list are reached
 * through static calls and not through the fixture, so they are closed and cleared around each
 * test.
 */
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/core/ServiceContainer.h"
#include "framework/debug/AccessGate.h"
#include "framework/debug/CanvasConstructor.h"
#include "framework/debug/DebugComponents.h"
#include "framework/debug/HiddenInformation.h"
#include "framework/debug/HiddenWindow.h"
#include "framework/debug/TestHelper.h"
#include "tests/framework/core/FrameworkTest.h"

namespace ZUV::test {
namespace {

using namespace Debug;

constexpr const char* kCode = "2468";  // the test data's HiddenMenuSettings hashes this

struct HiddenMenu : FrameworkTest {
    // The process id in the name keeps test processes that run at the same time from sharing a
    // database.
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("sq-debug-" + std::to_string(getpid()));
    void SetUp() override {
        FrameworkTest::SetUp();
        RegisterDebugTypes();
        std::filesystem::create_directories(dir);
        // A failed assertion ends SetUp here, before anything relies on the preferences.
        ASSERT_TRUE(sq::PlayerPrefs::Open((dir / "prefs.sqlite").string()));
        sq::Screen::SetSize(1920, 1080);
        sq::SceneManager::SetBuildScenes({"Map"});
        // The provider accepts "Map" and adds nothing to it, so the scene starts without content
        // of its own.
        sq::SceneManager::SetProvider([](const std::string& name, sq::Scene&) { return name == "Map"; });
        sq::SceneManager::LoadScene("Map");
        Frames(1);
        // The list is static, and an extension left in it would add rows to the menu of this test.
        HiddenMenuExtensions::Clear();
    }
    void TearDown() override {
        HiddenInformation::CloseGate();
        // Current() is null when no menu is open. The window goes before the preferences are
        // closed, and those before the directory that holds their file is removed.
        if (HiddenWindow* w = HiddenWindow::Current()) w->CloseWindow();
        HiddenMenuExtensions::Clear();
        sq::PlayerPrefs::Close();
        std::filesystem::remove_all(dir);
        FrameworkTest::TearDown();
    }
    HiddenInformation* Marked() {
        auto* go = sq::GameObject::Create("Version");
        go->AddComponent<sq::RectTransform>();
        return go->AddComponent<HiddenInformation>();
    }
    // Texts under `root`, in tree order.
    static std::vector<std::string> Labels(sq::RectTransform* root) {
        std::vector<std::string> out;
        // A null root gives an empty list, so the caller fails on a missing label and does not
        // crash.
        if (!root) return out;
        std::vector<sq::Text*> texts;
        root->gameObject().GetComponentsInChildren(texts, true);
        for (sq::Text* t : texts)
            out.push_back(t->text);
        return out;
    }
    static bool Has(const std::vector<std::string>& v, const std::string& s) {
        return std::find(v.begin(), v.end(), s) != v.end();
    }
    // Finds the button by the name of its game object, not by its visible text, and takes the
    // first match. It returns right after the press, because pressing may close the window that
    // owns the remaining buttons. FAIL needs a function returning void and ends only this helper,
    // so the calling test goes on.
    static void Press(sq::RectTransform* root, const std::string& label) {
        std::vector<sq::Button*> buttons;
        root->gameObject().GetComponentsInChildren(buttons, true);
        for (sq::Button* b : buttons)
            if (b->gameObject().name() == label) return b->Press();
        FAIL() << "no button " << label;
    }
    // Takes the full route a user would: taps, code, "Enter". It returns null when the gate or the
    // menu did not appear, so callers assert the result before using it.
    HiddenWindow* OpenMenu() {
        HiddenInformation* h = Marked();
        // No frame passes between these taps, so all six belong to one series.
        for (int i = 0; i < 6; ++i)
            h->Tap();
        Frames(1);
        AccessGateWindow* gate = HiddenInformation::Gate();
        if (!gate) return nullptr;
        gate->input()->SetText(kCode);
        Press(gate->root(), "Enter");
        // Leaves time for the window to open and build its content, which callers inspect without
        // running more frames.
        Frames(8);
        return HiddenWindow::Current();
    }
};

TEST_F(HiddenMenu, SixTapsWithinEightSecondsOpenTheGateFiveOrASlowSeriesDoNot) {
    HiddenInformation* h = Marked();
    for (int i = 0; i < 5; ++i)
        h->Tap();
    EXPECT_EQ(HiddenInformation::Gate(), nullptr);
    // 540 frames of 1/60 s make 9 seconds, one more than a series may last.
    Frames(9 * 60, 1.0f / 60);  // the series is over
    h->Tap();
    EXPECT_EQ(HiddenInformation::Gate(), nullptr) << "the sixth tap came after 8 seconds";
    // The late tap counted as the first of a new series, so these five complete six and open the
    // gate.
    for (int i = 0; i < 5; ++i)
        h->Tap();
    ASSERT_NE(HiddenInformation::Gate(), nullptr);
    EXPECT_EQ(sq::SceneManager::GetActiveScene()->name(), "HiddenMenu");
    // With active off, taps are ignored and the count stays at zero.
    h->active = false;
    for (int i = 0; i < 6; ++i)
        h->Tap();
    EXPECT_EQ(h->clicksInRow, 0);
}

TEST_F(HiddenMenu, TheGateOpensOnlyForTheCodeNeverLogsItAndCancelReturns) {
    HiddenInformation* h = Marked();
    for (int i = 0; i < 6; ++i)
        h->Tap();
    Frames(1);
    AccessGateWindow* gate = HiddenInformation::Gate();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->input()->contentType, sq::InputField::ContentType::Pin);
    // Covers no input, another code of the same length, the right code with a digit appended, and
    // a long hexadecimal text. A refused attempt leaves the gate open for the next one.
    for (const char* wrong :
         {"", "1234", "24680", "a1fb4e703a9ef1fa4936801721ff285a97ac85330856674412e054892afe6972"}) {
        gate->input()->SetText(wrong);
        EXPECT_FALSE(gate->CheckValidPassword()) << wrong;
        EXPECT_TRUE(gate->IsOpen());
    }
    EXPECT_EQ(HiddenWindow::Current(), nullptr);
    gate->CancelGate();
    Frames(2);
    EXPECT_EQ(sq::SceneManager::GetActiveScene()->name(), "Map") << "cancel loads the scene that was active";

    HiddenWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->backToSceneName, "Map");
    // The search covers refused and accepted input alike: "24680" contains the code, so logging
    // that wrong attempt would be caught here too.
    for (auto& e : log->Entries())
        EXPECT_EQ(e.message.find(kCode), std::string::npos) << e.message;
}

TEST_F(HiddenMenu, TheMenuShowsItsRowsAndExtensionsInPriorityOrderAndSkipsAFailingOne) {
    sq::Screen::SetSize(1080, 1920);  // portrait: 4 items per row
    // A block receives the running height and returns it increased by what it used, as the second
    // one does with h + 70. This one throws and returns no height, yet the rest of the menu must
    // still be built.
    HiddenMenuExtensions::Add(
        {HiddenMenuExtension::GUIBlock, 5, "Tests.Failing.Block",
         BlockOp([](sq::RectTransform*, float) -> float { throw std::runtime_error("boom"); })});
    HiddenMenuExtensions::Add(
        {HiddenMenuExtension::GUIBlock, 0, "Tests.Good.Block", BlockOp([](sq::RectTransform* c, float h) {
             CanvasConstructor::AddText(c, "after the failure");
             return h + 70;
         })});
    HiddenWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_TRUE(menu->built);
    const auto labels = Labels(menu->root());
    for (const char* l : {"Rate app", "Test Helper", "Clear data", "Close", "Debug ZUV", "Unlock progress",
                          "Enable Music", "Debug Ads", "- - - ADS - - -", "Interstitial", "Rewarded",
                          "Banner", "Ad Bot|Top", "Ad Left", "Ad Center", "Ad Right", "ValidateAd",
                          "Last Interstitial information not found", "after the failure"})
        EXPECT_TRUE(Has(labels, l)) << l;
    EXPECT_TRUE(log->Contains("Hidden menu attach GUIBlock extension failed. Target: Tests.Failing.Block"));

    // Rows: the four service items, then "Debug ZUV" (priority 1) first of the next row.
    std::vector<std::vector<std::string>> rows;
    // Only children named "Horizontal" are item rows; other children of the content are passed
    // over.
    for (sq::Transform* child : menu->content()->transform().children())
        if (child->gameObject().name() == "Horizontal") {
            rows.emplace_back();
            for (sq::Transform* item : child->children())
                rows.back().push_back(item->gameObject().name());
        }
    // Guards the access to rows[0] and rows[1] below.
    ASSERT_GE(rows.size(), 2u);
    EXPECT_EQ(rows[0], (std::vector<std::string>{"Rate app", "Test Helper", "Clear data", "Close"}));
    EXPECT_EQ(rows[1].front(), "Debug ZUV");
    // A position of 0 means that the text starts with this, not merely that it contains it.
    EXPECT_EQ(menu->infoText().find("com.seaquarry.game: <b>"), 0u);
    EXPECT_NE(menu->infoText().find(" Prototype: 7.10.0"), std::string::npos);
}

TEST_F(HiddenMenu, ClearDataDeletesEveryPreferenceAndTellsTheStateHolders) {
    sq::PlayerPrefs::SetString("game_state_save", "{\"progress\":1}");
    sq::PlayerPrefs::SetInt("CurrentLanguage", 3);
    sq::PlayerPrefs::Save();
    int told = 0;
    auto c = HiddenWindow::OnClearData().Connect([&] { ++told; });
    HiddenWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    Press(menu->root(), "Clear data");
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(sq::PlayerPrefs::HasKey("game_state_save"));
    EXPECT_FALSE(sq::PlayerPrefs::HasKey("CurrentLanguage"));
    // The signal is reached through a static call, while the lambda refers to the local told, so
    // the connection must end before this test does.
    c.Disconnect();
}

TEST_F(HiddenMenu, CloseReturnsToTheSceneAndTheTestHelperStaysAcrossIt) {
    HiddenWindow* menu = OpenMenu();
    ASSERT_NE(menu, nullptr);
    HiddenWindow::ToggleTestHelper(true);
    Frames(70);
    // The helper sits on the service container's object and not in the menu's scene, so this
    // pointer stays usable after the window closes.
    auto* helper = ServiceContainer::gameObject()->GetComponent<TestHelper>();
    ASSERT_NE(helper, nullptr);
    menu->CloseWindow();
    Frames(3);
    EXPECT_EQ(HiddenWindow::Current(), nullptr);
    EXPECT_FALSE(HiddenInformation::isOpened);
    EXPECT_EQ(sq::SceneManager::GetActiveScene()->name(), "Map");
    EXPECT_NE(ServiceContainer::gameObject()->GetComponent<TestHelper>(), nullptr);
    sq::Debug::LogError("broken thing");
    // The helper collects logged errors and refreshes its text while frames run, so the checks
    // wait for it.
    Frames(61);
    EXPECT_EQ(helper->errorsCount, 1);
    EXPECT_NE(helper->errorsList.find("-- broken thing\n"), std::string::npos);
    EXPECT_EQ(helper->infoText.find("Scene: <b>Map</b> : "), 0u);
    EXPECT_EQ(helper->ErrorsLabel(), "ERRORS: 1");
    // Slider position 3 corresponds to a time scale of 1.5, which the label then shows.
    helper->SetTimeScaleFromSlider(3);
    EXPECT_FLOAT_EQ(sq::Time::timeScale(), 1.5f);
    EXPECT_EQ(TestHelper::ScaleLabel(), "<b>Scale x1.5</b>");
    helper->ShowErrorsLog(true);
    EXPECT_TRUE(helper->openErrorsLog);
    // The time scale belongs to the engine and not to the helper, so the test puts it back itself.
    sq::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace ZUV::test
