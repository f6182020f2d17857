#pragma once
// The gameplay scene "Reef" of this folder's data, loaded the way the game loads a map: the
// real GameController builds the level (lift stops at y = 0, -15 and -25, floor markers at
// -10 and -20, a rock of 5 hit points at floor 1 beside the lift), the island with its ground,
// the lift, the air tank and the diver. The diver stands at (-6, 0, -6) in the scene (its
// return point) and starts at the level's spawn point (0, 0, -6), 6 units in front of the
// cabin. An exchanger (rate 3) stands on the island at x = 8.
//
// The screen is 800 x 600. The joystick area covers it; a finger lands at its centre and
// drags 100 pixels per unit of axis. Buttons are tapped where they are on screen. The saved
// state lives in a temporary preference file; the wall clock follows the frame time from
// kStart seconds.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/economy/InventoryManager.h"
#include "game/level/Lift.h"
#include "game/level/LiftWindow.h"
#include "game/player/DivingAirTank.h"
#include "game/player/Player.h"
#include "game/progression/MapSwitchManager.h"
#include "tests/game/GameSceneTest.h"

namespace sq::test {

class ReefScene : public GameSceneTest {
protected:
    // The content folder and the scene; the shipped-map tests load the game's own.
    virtual std::string ContentRoot() const { return SQ_TEST_DATA_DIR; }
    virtual std::string SceneName() const { return "Reef"; }

    static constexpr Vector2 kLand{400, 300};  // where a steering finger lands

    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
        Screen::SetSize(800, 600);
        Resources::SetRoot(ContentRoot());
        Resources::InstallSceneProvider();
        SceneManager::SetBuildScenes({SceneName()});
        counters_.push_back(Game::GameController::OnStartDiving().Connect([this] { ++startDiving; }));
        counters_.push_back(Game::GameController::OnEndDiving().Connect([this] { ++endDiving; }));
        counters_.push_back(Game::DivingAirTank::OnEndAir().Connect([this] { ++endAir; }));
    }
    void TearDown() override {
        counters_.clear();
        GameSceneTest::TearDown();
    }

    // Localization starts after the first scene, as in the game: sounds are found by name.
    static void StartLocalization() {
        ZUV::LocalizationManager::Initialize(std::make_unique<ZUV::Localization::LocalizationResources>(),
                                             ZUV::Localization::Language::English);
    }
    // Loads the scene as a map switch does and runs its first frame; `levelId` replaces the
    // saved current level first.
    void Open(const char* levelId = nullptr) {
        if (levelId)
            SaveManagerPackage::GameStateManager::GameState().LevelStates.CurrentLevelStateId = levelId;
        Game::InventoryManager::Load();
        MapManagerPackage::MapSwitchManager::Load();
        MapManagerPackage::MapSwitchManager::LoadScene(SceneName());
        Frames(1);
        StartLocalization();
        controller = Engine::FindObjectOfType<Game::GameController>();
        ASSERT_NE(controller, nullptr) << Errors();
        diver = controller->GetPlayer();
        lift = controller->GetLift();
        tank = controller->GetDivingAirTank();
    }

    // A finger lands on the joystick and drags to the axes; it stays down until Release().
    void Steer(Vector2 axes) {
        input_ = std::make_unique<ScriptedInput>();
        input_->Down(kLand).MoveTo(kLand + axes * 100.0f, 1);
        Frames(2);
    }
    void Release() {
        input_->Now().Up();
        Frames(1);
    }
    // Steers until `done` holds (false after `maxFrames`), then lifts the finger.
    bool SteerUntil(Vector2 axes, const std::function<bool()>& done, int maxFrames = 600) {
        Steer(axes);
        bool ok = FramesUntil(done, maxFrames);
        Release();
        return ok;
    }
    void TapLiftButton(const char* name) {
        Game::LiftWindow* window = lift->GetLiftWindow();
        ASSERT_NE(window, nullptr) << "no lift window to tap " << name;
        Tap(&window->transform().Find(name)->gameObject());
    }
    GameObject* Hud(const char* path) {
        GameObject* hud = GameObject::Find("HUD");
        Transform* t = hud ? hud->transform().Find(path) : nullptr;
        return t ? &t->gameObject() : nullptr;
    }

    // From the spawn point into the cabin until the lift window opens.
    void WalkIntoLift() {
        ASSERT_TRUE(SteerUntil({0, 1}, [this] { return lift->GetLiftWindow() != nullptr; }))
            << "the diver never reached the cabin; it stands at " << Where();
    }
    // Taps the direction and rides one floor; the lift waits at the new floor afterwards.
    void Ride(const char* button, int toFloor) {
        TapLiftButton(button);
        ASSERT_FALSE(lift->IsWaiting()) << button << " did not start a ride";
        ASSERT_TRUE(FramesUntil([this] { return lift->IsWaiting(); }))
            << "the ride to floor " << toFloor << " never ended";
        ASSERT_EQ(lift->CurrentFloorIndex(), toFloor);
    }

    std::string Where() const {
        Vector3 p = diver->transform().position();
        return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ", " + std::to_string(p.z) + ")";
    }
    // Everything but plain log lines: a warning counts.
    std::string Errors() const { return Problems(true); }

    Game::GameController* controller = nullptr;
    Game::Player* diver = nullptr;
    Game::Lift* lift = nullptr;
    Game::DivingAirTank* tank = nullptr;
    int startDiving = 0, endDiving = 0, endAir = 0;

private:
    std::vector<ScopedConnection> counters_;
};

}  // namespace sq::test
