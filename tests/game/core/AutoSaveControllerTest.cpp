// When the game saves by itself: scene loads, focus loss, pause and quit, and the 10-second
// spacing that may hold back a scene-load save but never loses an application-event one.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/SceneManager.h"
#include "game/core/AutoSaveController.h"
#include "tests/game/core/SaveTestSupport.h"

namespace SaveManagerPackage {
namespace {

class AutoSave : public sq::test::SaveTest {
protected:
    void SetUp() override {
        SaveTest::SetUp();
        sq::SceneManager::SetBuildScenes({"Map"});
        GameStateManager::GameState();
    }
    static void LoadMap() {
        sq::SceneManager::LoadScene("Map");
        sq::Engine::Tick(0);  // loads at the start of the frame
    }
    // Whole seconds of frame time, one frame each.
    static void Advance(int seconds) {
        for (int i = 0; i < seconds; ++i)
            sq::Engine::Tick(1.0f);
    }
    static GameState& Tree() { return GameStateManager::GameState(); }
};

TEST_F(AutoSave, SceneLoadsSaveAtMostOncePerTenSecondsOfFrameTime) {
    LoadMap();
    EXPECT_EQ(SaveCount(), 1u) << "the first request of a run saves at once";
    Advance(3);
    LoadMap();
    EXPECT_EQ(SaveCount(), 1u) << "3 s after a save";
    Advance(6);
    EXPECT_FLOAT_EQ(AutoSaveController::TimeSinceLastSave(), 9.0f);
    LoadMap();
    EXPECT_EQ(SaveCount(), 1u) << "9 s after a save";
    Advance(1);
    LoadMap();
    EXPECT_EQ(SaveCount(), 2u) << "10 s after a save";
    EXPECT_EQ(AutoSaveController::TimeSinceLastSave(), 0.0f);
}

TEST_F(AutoSave, ABurstOfApplicationEventsSavesOnceAndRegainingFocusSavesNothing) {
    sq::Engine::SetApplicationFocus(false);
    sq::Engine::SetApplicationPause(true);
    sq::Engine::SetApplicationPause(false);
    sq::Engine::SetApplicationFocus(true);
    EXPECT_EQ(SaveCount(), 1u);
    Advance(3);
    sq::Engine::SetApplicationFocus(false);
    EXPECT_EQ(SaveCount(), 1u) << "the store already holds this tree";
}

// The mended fault: a request at focus loss, pause or quit within the spacing was dropped, and
// with it what changed since the last save when the device then ended the paused game.
TEST_F(AutoSave, ApplicationEventsWithinTheSpacingStillSaveWhatChanged) {
    const std::pair<const char*, std::function<void()>> events[] = {
        {"focus loss", [] { sq::Engine::SetApplicationFocus(false); }},
        {"pause", [] { sq::Engine::SetApplicationPause(true); }},
        {"quit", [] { sq::Engine::Quit(); }},
    };
    int dives = 0;
    for (const auto& [name, event] : events) {
        Relaunch();
        Tree();
        LoadMap();
        ASSERT_EQ(SaveCount(), 1u);
        Advance(3);
        Tree().StatisticState.PlayerDieCount = ++dives;
        GameStateManager::MarkChanged();
        event();
        EXPECT_EQ(SaveCount(), 2u) << name;
        event();
        EXPECT_EQ(SaveCount(), 2u) << name << ": nothing new the second time";
        Relaunch();
        EXPECT_EQ(Tree().StatisticState.PlayerDieCount, dives) << name;
    }
}

// The mended fault: the play-time counter grows every frame, so a burst of pause and focus
// events inside the spacing wrote and flushed each time; only a real change writes now, and a
// quit always saves.
TEST_F(AutoSave, WithinTheSpacingOnlyAChangeBeyondPlayTimeWritesAndAQuitAlwaysSaves) {
    LoadMap();
    ASSERT_EQ(SaveCount(), 1u);
    for (int i = 0; i < 3; ++i) {
        sq::Engine::Tick(0.016f);
        Tree().StatisticState.TotalTimeInGameInSeconds += 0.016f;
        sq::Engine::SetApplicationPause(true);
        sq::Engine::SetApplicationFocus(false);
    }
    EXPECT_EQ(SaveCount(), 1u) << "only the play time changed";
    sq::Engine::Quit();
    EXPECT_EQ(SaveCount(), 2u) << "a quit saves even so";
    Relaunch();
    EXPECT_FLOAT_EQ(Tree().StatisticState.TotalTimeInGameInSeconds, 0.048f);
}

// The mended fault: progress (a floor bought, an exchange) waited for the next scene load or
// pause, so a kill lost the session. It now saves at the next frame, or when the spacing has
// passed.
TEST_F(AutoSave, ProgressSavesAtTheNextFrameOrAsSoonAsTheSpacingHasPassed) {
    LoadMap();
    ASSERT_EQ(SaveCount(), 1u);
    Advance(3);
    Tree().StatisticState.PlayerDieCount = 7;
    AutoSaveController::RequestProgressSave();
    EXPECT_EQ(SaveCount(), 1u) << "inside the spacing it waits";
    EXPECT_TRUE(AutoSaveController::ProgressSavePending());
    AutoSaveController::RequestProgressSave();  // a burst of progress: still one save
    Advance(6);
    EXPECT_EQ(SaveCount(), 1u) << "9 s after the save";
    Advance(1);
    EXPECT_EQ(SaveCount(), 2u) << "saved once the spacing passed, without any other request";
    EXPECT_FALSE(AutoSaveController::ProgressSavePending());
    Advance(20);
    EXPECT_EQ(SaveCount(), 2u) << "nothing pending, nothing written";
    AutoSaveController::RequestProgressSave();
    EXPECT_EQ(SaveCount(), 2u) << "not inside the step that made the progress";
    sq::Engine::Tick(0.016f);
    EXPECT_EQ(SaveCount(), 3u) << "outside the spacing it saves at the next frame";
    Relaunch();
    EXPECT_EQ(Tree().StatisticState.PlayerDieCount, 7);
}

TEST_F(AutoSave, ReportsTheWholeSecondsOfGameTimeItCountedWhenDestroyedAtQuit) {
    std::vector<std::string> reported;
    sq::ScopedConnection c = AutoSaveController::OnPlayedTimeReported().Connect(
        [&](const std::string& t) { reported.push_back(t); });
    for (int i = 0; i < 210; ++i)
        sq::Engine::Tick(1.0f / 60);  // 3.5 s
    sq::SceneManager::LoadScene("Map");
    sq::Engine::Tick(1.0f / 60);
    EXPECT_TRUE(reported.empty()) << "it survives scene changes";
    sq::Engine::Quit();
    EXPECT_EQ(reported, (std::vector<std::string>{"3"}));
}

}  // namespace
}  // namespace SaveManagerPackage
