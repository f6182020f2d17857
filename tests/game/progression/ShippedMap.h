#pragma once
// The shipped content (content/resources), started the way the app starts it: the saved state
// read, map switching bound to it, then the saved or default map opened through map switching
// behind the fade. The diver walks with the arrow keys (the joystick's desktop input); window
// buttons are tapped where they are on screen (1280 x 720). The saved state lives in a
// temporary preference file; the wall clock follows the frame time.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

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
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/RectTransform.h"
#include "framework/ads/AdsManager.h"
#include "framework/core/RegisterCoreTypes.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/core/SaveManager.h"
#include "game/economy/InventoryManager.h"
#include "game/level/LiftController.h"
#include "game/level/LoaderLevel.h"
#include "game/player/Player.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/BuyNextLevelWindow.h"
#include "game/progression/MapProgressManager.h"
#include "game/progression/MapSwitchManager.h"
#include "game/progression/UIFade.h"
#include "tests/game/GameSceneTest.h"

namespace sq::test {

class ShippedMap : public GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        Screen::SetSize(1280, 720);
        ZUV::RegisterFrameworkCoreTypes();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        Resources::InstallSceneProvider();
        ASSERT_TRUE(Resources::LoadBuildSettings());
        Audio::Init(AudioBackend::Null);
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        Audio::Shutdown();
    }

    // The app's start: the store, the saved state, map switching, then the start map, ticked
    // until the gameplay controller is up and the fade has cleared.
    void Start() {
        ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
        SaveManagerPackage::GameStateManager::GameState();
        MapManagerPackage::MapSwitchManager::Load();
        Game::InventoryManager::Load();
        ZUV::Localization::InitLocalization::Init();  // the clips the buttons click with
        MapManagerPackage::MapSwitchManager::LoadStartScene();
        ASSERT_TRUE(WaitForMap()) << Errors();
    }
    // Ticks until a created controller is up and the fade has cleared the screen.
    bool WaitForMap(int maxFrames = 600) {
        return FramesUntil(
            [] {
                auto* gc = Engine::FindObjectOfType<Game::GameController>();
                auto* fade = Engine::FindObjectOfType<MapManagerPackage::UIFade>();
                bool clear = !fade || (!fade->IsFading() && !fade->GetImage()->enabled());
                return gc && gc->IsCreated() && gc->GetPlayer()->IsInitialized() && clear;
            },
            maxFrames);
    }

    static Game::GameController* Controller() { return Engine::FindObjectOfType<Game::GameController>(); }
    static Game::BuyNextLevel* Point() { return Engine::FindObjectOfType<Game::BuyNextLevel>(); }
    static Game::Player* Diver() { return Controller()->GetPlayer(); }
    static std::string LevelId() { return Controller()->GetLoaderLevel()->CurrentLevelId(); }
    static SaveManagerPackage::GameState& State() {
        return SaveManagerPackage::GameStateManager::GameState();
    }
    static double Money() { return Game::InventoryManager::GetItemCount("Money"); }
    static void SetMoney(double count) { Game::InventoryManager::AddToItem("Money", count - Money()); }

    // Pays for every locked floor of the current level, as the floor windows do.
    static void BuyAllFloors() {
        Game::LiftController* lifts = Controller()->GetLiftController();
        Game::BuyLiftFloorData floor;
        while (lifts->TryGetLockFloorData(floor)) {
            Game::InventoryManager::AddToItem("Money", floor.Cost.Count);
            ASSERT_TRUE(lifts->TryBuyFloorData(floor));
        }
    }

    // Holds the arrow keys toward `to` (x and z) until `done`; false after `maxFrames`.
    bool WalkTo(Vector3 to, const std::function<bool()>& done, int maxFrames = 900) {
        bool ok = false;
        for (int i = 0; i < maxFrames && !(ok = done()); ++i) {
            Vector3 at = Diver()->WorldPosition();
            Vector2 d{to.x - at.x, to.z - at.z};
            Keys(d.magnitude() < 0.2f ? Vector2{0, 0} : d);
            Frames(1);
        }
        Keys({0, 0});
        Frames(1);
        return ok || done();
    }
    // Onto the next island's point until its window opens, then while the window pops in.
    bool WalkOntoPoint() {
        if (!WalkTo(Point()->transform().position(), [] { return Point()->GetWindow() != nullptr; }))
            return false;
        Frames(40);
        return true;
    }
    // Away from the point, back toward the lift, until its window has closed.
    bool WalkOffPoint() {
        return WalkTo({0, 0, -6}, [] { return Point()->GetWindow() == nullptr; });
    }

    void TapWindow(const char* path) {
        Game::BuyNextLevelWindow* window = Point()->GetWindow();
        ASSERT_NE(window, nullptr) << "no next-level window to tap " << path;
        Transform* t = window->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        Tap(&t->gameObject());
    }

    std::string Saved() const {
        return PlayerPrefs::GetString(std::string(SaveManagerPackage::SaveManager::GameStateSaveKey));
    }
    // The errors and exceptions logged; a warning does not count.
    std::string Errors() const { return Problems(false); }

private:
    void Keys(Vector2 axes) {
        const KeyCode keys[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow,
                                 KeyCode::UpArrow};
        const bool want[4] = {axes.x<-0.2f, axes.x> 0.2f, axes.y<-0.2f, axes.y> 0.2f};
        for (int i = 0; i < 4; ++i) {
            if (want[i] == held_[i]) continue;
            Input::FeedKey(keys[i], want[i]);
            held_[i] = want[i];
        }
    }

    bool held_[4] = {false, false, false, false};
};

}  // namespace sq::test
