#pragma once
// A gameplay scene for mining: the real GameController builds the "Reef" level of this folder's
// data (its mining objects with their pieces, a hit-point group, an object without a Guid)
// next to a diver with a reach zone, a hand, a pickaxe (damage 2) and a drill (damage 5),
// whose swing animation fires "StartAttack" at 0.2 s and "EndAttack" at 0.5 s.
// The saved state lives in a temporary preference file that Relaunch() reopens; the wall
// clock is the test's `now` (seconds); payout flights are recorded instead of flown.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/EngineTypes.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "game/core/GameController.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/core/GeneralSettings.h"
#include "game/core/SaveManager.h"
#include "game/economy/InventoryManager.h"
#include "game/mining/MiningFlights.h"
#include "game/mining/PartDestructableObject.h"
#include "game/mining/PlayerToolController.h"
#include "game/mining/TestMiningObject.h"
#include "game/player/Player.h"
#include "tests/game/GameSceneTest.h"

namespace sq::test {

class MiningScene : public GameSceneTest {
protected:
    struct Flight {
        const Template* prefab;
        Vector3 start;
        Transform* collector;
        int quantity;
    };

    void SetUp() override {
        GameSceneTest::SetUp();
        ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        WallClock::SetOverride([this] { return now * 1000; });
        Game::MiningFlights::SetHandlers(
            {.mining =
                 [this](const Template* p, Vector3 s, Transform* c, int q) {
                     flights.push_back({p, s, c, q});
                 },
             .toUI = [this](Game::ItemAsset*, Vector3, int q) { iconFlights.push_back(q); }});
    }
    void TearDown() override {
        GameSceneTest::TearDown();
        Game::MiningFlights::ResetHandlers();
    }

    // Loads the gameplay scene (the controller builds the level) and runs its first frame.
    void OpenScene() {
        Game::InventoryManager::Load(SaveManagerPackage::GameStateManager::GameState().InventoryState);
        const Template* scene = Resources::Load<Template>("Scenes/Gameplay");
        ASSERT_NE(scene, nullptr);
        Resources::Instantiate(scene);
        controller = Engine::FindObjectOfType<Game::GameController>();
        ASSERT_NE(controller, nullptr) << Errors();
        ASSERT_TRUE(controller->IsCreated()) << Errors();
        diver = controller->GetPlayer();
        ASSERT_NE(diver, nullptr);
        tools = diver->GetPlayerToolController();
        diver->ChangeMotion(Game::Player::PlayerMotionStateType::InWater);
        Frames(1);
    }
    // Saves as the game does at quit, then starts the game again from the stored text only.
    void Relaunch() {
        SaveManagerPackage::SaveManager::SaveGameState();
        Fresh();
        PlayerPrefs::Close();
        ASSERT_TRUE(PlayerPrefs::Open(StorePath()));
        flights.clear();
        iconFlights.clear();
        OpenScene();
    }

    static void Seconds(float s) { Frames(static_cast<int>(s / kDt + 0.5f)); }

    // Mining objects and pieces by object name, inactive ones included.
    static Game::TestMiningObject* Mining(const std::string& name) {
        return Named<Game::TestMiningObject>(name);
    }
    static Game::PartDestructableObject* Piece(const std::string& name) {
        return Named<Game::PartDestructableObject>(name);
    }
    template <class T>
    static T* Named(const std::string& name) {
        for (T* t : Engine::FindObjectsOfType<T>(true))
            if (t->gameObject().name() == name) return t;
        ADD_FAILURE() << "no " << name;
        return nullptr;
    }
    static double Items() { return Game::InventoryManager::GetItemCount(Game::InventoryManager::TestItemId); }
    static bool Active(Component* c) { return c && c->gameObject().activeInHierarchy(); }

    std::string Errors() const { return Problems(true); }

    int64_t now = kStart;
    Game::GameController* controller = nullptr;
    Game::Player* diver = nullptr;
    Game::PlayerToolController* tools = nullptr;
    std::vector<Flight> flights;
    std::vector<int> iconFlights;
};

}  // namespace sq::test
