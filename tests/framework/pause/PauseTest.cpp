// The pause and the application events, over the shipped warning-panel template.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsInterop.h"
#include "framework/audio/RegisterAudioTypes.h"
#include "framework/core/DevelopmentBuild.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/core/ZUVSettings.h"
#include "framework/pause/ApplicationEventAgent.h"
#include "framework/pause/KeyListener.h"
#include "framework/pause/OrientationMonitor.h"
#include "framework/pause/PauseManager.h"
#include "framework/pause/PausePanel.h"
#include "framework/pause/QuitMenu.h"
#include "framework/pause/RegisterPauseTypes.h"
#include "framework/ui/OrderedViewsManager.h"
#include "framework/ui/RegisterUITypes.h"

using namespace ZUV;
using namespace ZUV::Pause;

struct PauseTest : ::testing::Test {
    // Plays the part of the device's sleep setting: the pause code reads and writes it through the
    // two functions given to DisplaySleep in SetUp.
    int sleepTimeout = 30;
    std::unique_ptr<sq::ScriptedInput> input;

    void SetUp() override {
        sq::Engine::Reset();
        sq::Input::Reset();
        sq::Input::Install();
        sq::RegisterEngineTypes();
        RegisterFrameworkCoreTypes();
        Audio::RegisterAudioTypes();  // the templates' buttons click
        UI::RegisterUITypes();
        RegisterPauseTypes();
        sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        ZUVSettings::Unload();
        DevelopmentBuild::Set(false);
        // The managers keep static state, so a pause or a view left by another test has to go
        // before StaticAwake sets up the pause for this one.
        PauseManager::Reset();
        OrderedViewsManager::Reset();
        ADS::Core::AdsInterop::ResetState();
        DisplaySleep::SetPlatform([this] { return sleepTimeout; }, [this](int t) { sleepTimeout = t; });
        PauseManager::StaticAwake();
    }
    void TearDown() override {
        input.reset();
        // A test's check may refer to a local variable of its body, which is gone by now, so it
        // must not be called again.
        KeyListener::SetTransitionCheck(nullptr);
        // One test allows a single direction only; this gives the next test both again.
        OrientationMonitor::SetAutorotation(true, true);
        sq::Engine::Reset();
        PauseManager::Reset();
        OrderedViewsManager::Reset();
        ADS::Core::AdsInterop::ResetState();
        Utility::NextFrameCall::Clear();
        sq::Resources::ClearCache();
        ZUVSettings::Unload();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            sq::Engine::Tick(1.0f / 60.0f);
    }
    // Each call installs a new script, so every press counts as a fresh one. Three frames let it
    // be noticed and handled, yet take only 0.05 second, which the quit dialog test relies on.
    void Escape() {
        input = std::make_unique<sq::ScriptedInput>();
        input->Press(sq::KeyCode::Escape);
        Frames(3);
    }
    static PausePanel* MakePausePanel() {
        auto* go = sq::GameObject::Create("PausePanel");
        // The object stays inactive until both references are set, so the panel is not switched on
        // without its box and blocker.
        go->SetActive(false);
        auto* box = sq::GameObject::Create("Box", &go->transform())->AddComponent<sq::RectTransform>();
        auto* blocker = sq::GameObject::Create("Blocker", &go->transform());
        auto* panel = go->AddComponent<PausePanel>();
        panel->pannel = sq::Ref<sq::RectTransform>(box);
        panel->blocker = sq::Ref<sq::GameObject>(blocker);
        go->SetActive(true);
        Frames(1);
        return panel;
    }
};

TEST_F(PauseTest, AManualPauseHoldsUntilAManualResumeWhateverTheApplicationDoes) {
    PauseManager::SetPause(true);
    EXPECT_EQ(sq::Time::timeScale(), 0);
    // The round trip to the background must not end a pause that was asked for by hand: returning
    // lifts only a pause that the application itself began.
    sq::Engine::SetApplicationPause(true);
    sq::Engine::SetApplicationPause(false);  // back from the background
    EXPECT_TRUE(PauseManager::IsPaused());
    sq::Time::SetTimeScale(1);  // something sets it back: the keeper holds it at 0
    Frames(2);
    EXPECT_EQ(sq::Time::timeScale(), 0);
    PauseManager::SetPause(false);
    EXPECT_EQ(sq::Time::timeScale(), 1);
    EXPECT_TRUE(PauseManager::allowAppPause());
    // With the manual pause gone, the same round trip now pauses on leaving and resumes on return.
    sq::Engine::SetApplicationPause(true);
    EXPECT_TRUE(PauseManager::IsPaused());
    sq::Engine::SetApplicationPause(false);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseTest, GoingToTheBackgroundDuringAFullScreenAdChangesNothing) {
    // With an argument this function sets the flag; without one it reads it. A full-screen ad can
    // itself send the application to the background, and that must not count as the player
    // leaving.
    ADS::Core::AdsInterop::isFullscreenAdVisible(true);
    sq::Engine::SetApplicationPause(true);
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseTest, EscapeTogglesThePausePanelExceptDuringATransition) {
    PausePanel* panel = MakePausePanel();
    EXPECT_FALSE(panel->isVisible());
    Escape();
    EXPECT_TRUE(PauseManager::IsPaused());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(sleepTimeout, DisplaySleep::never_sleep);
    // Twenty frames are a third of a second. The time scale is 0 here, so an animation on scaled
    // time would never reach its full size.
    Frames(20);  // the panel's animation runs on unscaled time
    EXPECT_FLOAT_EQ(panel->pannel->transform().localScale().x, 1);
    Escape();
    EXPECT_FALSE(PauseManager::IsPaused());
    EXPECT_FALSE(panel->isVisible());
    // Resuming restores the value found before the pause, the 30 that the fixture began with, not
    // a fixed default.
    EXPECT_EQ(sleepTimeout, 30);

    bool transition = true;
    // The check is asked at the time of the press, so changing the local variable is enough to let
    // Escape through again.
    KeyListener::SetTransitionCheck([&] { return transition; });
    Escape();
    EXPECT_FALSE(PauseManager::IsPaused());
    transition = false;
    Escape();
    EXPECT_TRUE(PauseManager::IsPaused());

    panel->gameObject().SetActive(false);  // disabling the panel resumes the game
    EXPECT_FALSE(PauseManager::IsPaused());
    // A disabled panel no longer answers Escape, so the game cannot be paused without a panel to
    // show it.
    Escape();
    EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(PauseTest, TheQuitDialogOpensClosesAndOpensAgainAndItsAcceptQuits) {
    auto* menu = sq::GameObject::Create("Quit")->AddComponent<QuitMenu>();
    Frames(1);
    Escape();
    ASSERT_TRUE(menu->IsDialogueOpen());
    EXPECT_EQ(menu->panel->warning_text->text, "Do you want to quit ?");
    EXPECT_EQ(OrderedViewsManager::Count(), 1);  // below the fade, an ordered view
    Escape();
    EXPECT_FALSE(menu->IsDialogueOpen());
    Escape();
    ASSERT_TRUE(menu->IsDialogueOpen());
    menu->panel->cancel_button->Press();
    EXPECT_FALSE(menu->IsDialogueOpen());
    // The closing panel still exists at this point, since only 0.05 second passes in Escape(). The
    // menu must not take it for an open dialog, or this press would be spent on closing it.
    Escape();  // within the closing panel's last half second: a new dialog
    ASSERT_TRUE(menu->IsDialogueOpen());
    sq::PointerEventData tap;
    // A tap beside the dialog dismisses it just as the cancel button does.
    menu->panel->background->OnPointerClick(tap);
    EXPECT_FALSE(menu->IsDialogueOpen());
    menu->ShowQuitDialogue();
    // Holds the dialog itself, so the last check looks at this very panel whatever the menu's
    // reference does after the accept.
    UI::WarningPanel* dialog = menu->panel.Get();
    dialog->accept_button->Press();
    EXPECT_TRUE(sq::Engine::quitRequested());
    EXPECT_FALSE(dialog->disposed);  // the dialog stays while the app quits
}

TEST_F(PauseTest, OrientationListenersHearTurnsOnlyWhenBothWaysAreAllowed) {
    int turns = 0;
    // Kept in a variable because the same action has to be named again when it is removed.
    Utility::Action listener([&] { ++turns; });
    sq::Screen::SetSize(720, 1280);
    OrientationMonitor::SetAutorotation(true, false);
    OrientationMonitor::AddOnOrientationChanged(listener);
    sq::Screen::SetSize(1280, 720);
    Frames(2);
    EXPECT_EQ(turns, 0);
    OrientationMonitor::SetAutorotation(true, true);
    // The listener is added a second time, yet the one turn below must reach it once, not twice.
    OrientationMonitor::AddOnOrientationChanged(listener);
    // Gives the monitor a frame to take in the present landscape size. The change to 720 by 1280
    // is then seen as a turn.
    Frames(1);
    sq::Screen::SetSize(720, 1280);
    Frames(2);
    EXPECT_EQ(turns, 1);
    OrientationMonitor::RemoveOnOrientationChanged(listener);
    sq::Screen::SetSize(1280, 720);
    Frames(2);
    EXPECT_EQ(turns, 1);
    // TearDown sets no screen size itself, so the test ends on the portrait size it began with.
    sq::Screen::SetSize(720, 1280);
}
