#pragma once
// The diver fixture plus what the air tests share: a preference store in a temporary file
// behind a fresh saved state, an inventory of the test's own, the ad stand-in reset, a lift
// waiting at floor 0 and a depth gauge whose markers lie at y = -10, -20 and -30.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "PlayerTestSupport.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/JsonReader.h"
#include "engine/resources/Resources.h"
#include "framework/ads/AdsManager.h"
#include "game/core/GameState.h"
#include "game/core/GameStateManager.h"
#include "game/core/GeneralSettings.h"
#include "game/economy/InventoryManager.h"
#include "game/level/Lift.h"
#include "game/level/LiftController.h"
#include "game/level/LiftData.h"
#include "game/player/DivingAirTank.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/RegisterAirTypes.h"

namespace sq::test {

class AirTest : public PlayerTest {
protected:
    static constexpr float kFloorY[] = {-10, -20, -30};

    void SetUp() override {
        PlayerTest::SetUp();
        std::string pattern = (std::filesystem::temp_directory_path() / "sq-air-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        SaveManagerPackage::GameStateManager::ResetForTests();
        ASSERT_TRUE(PlayerPrefs::Open((dir_ / "prefs.db").string()));
        Game::InventoryManager::ResetForTests();
        // The saved tree's own inventory, so that a save carries the counts.
        Game::InventoryManager::Load(SaveManagerPackage::GameStateManager::GameState().InventoryState);
        ZUV::ADS::AdsManager::ResetForTests();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        Resources::ClearCache();
        Game::RegisterAirTypes();
        (void)Game::GeneralSettings::StaticType();
        Debug::AddSink(log_);
    }
    void TearDown() override {
        Debug::RemoveSink(log_);
        PlayerTest::TearDown();
        ZUV::ADS::AdsManager::ResetForTests();
        Game::InventoryManager::ResetForTests();
        SaveManagerPackage::GameStateManager::ResetForTests();
        PlayerPrefs::Close();
        Resources::ClearCache();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The level's floor markers; the gauge follows `diverTransform`.
    Game::DivingDepthGauge* MakeGauge(Transform* diverTransform) {
        gaugeTemplate_ = Resources::ParseTemplate("Gauge", R"({
          "name": "Gauge",
          "components": [{"$type": "Game.Scripts.Player.DivingDepthGauge",
                          "_floorDummy": [{"$ref": "f1"}, {"$ref": "f2"}, {"$ref": "f3"}]}],
          "children": [
            {"name": "Floor1", "id": "f1", "transform": {"localPosition": [0, -10, 0]}},
            {"name": "Floor2", "id": "f2", "transform": {"localPosition": [0, -20, 0]}},
            {"name": "Floor3", "id": "f3", "transform": {"localPosition": [0, -30, 0]}}
          ]
        })");
        gauge = Resources::Instantiate<Game::DivingDepthGauge>(gaugeTemplate_.get());
        if (gauge && diverTransform) gauge->Init(diverTransform);
        return gauge;
    }
    Game::LiftController* LiftControllerForTests() const { return liftController_.get(); }
    // A lift at x = 20 with a stop on each floor (0 to 3, between the markers), waiting at floor 0 unless
    // `init` is false (then its status stays None, as during a ride: not waiting).
    Game::Lift* MakeLift(bool init = true) {
        GameObject* go = GameObject::Create("Lift");
        liftData_.FloorDatas.clear();
        for (int i = 0; i <= 3; ++i) {
            GameObject* dummy = GameObject::Create("Stop");
            dummy->transform().SetPosition({20, HeightOfFloor(i), 0});
            Game::LiftFloorData floor;
            floor.Dummy = &dummy->transform();
            liftData_.FloorDatas.push_back(floor);
        }
        liftController_ = std::make_unique<Game::LiftController>(liftData_, levelState_);
        lift = go->AddComponent<Game::Lift>();
        if (init) lift->Init(liftController_.get());
        return lift;
    }
    // The diver's transform between the markers of `floor` (0: above the first one).
    static float HeightOfFloor(int floor) { return floor == 0 ? 0.0f : kFloorY[floor - 1] - 5.0f; }

    // Reads authored fields into `c`; "$ref" names resolve through `ids`. Build the objects inside
    // an Engine::ConstructionScope so that Awake sees the fields.
    static void SetFields(Component* c, const char* json, const LocalIds& ids) {
        const Json fields = Json::parse(json);  // the reader keeps a pointer into it
        JsonReader reader(fields, "test", c->gameObject().name(), &ids, c);
        c->VisitFields(reader);
        EXPECT_EQ(reader.errorCount(), 0) << json;
    }

    // One frame as the gameplay controller runs it: gauge, tank, then the engine's frame.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            if (gauge) gauge->DoUpdate(kDt);
            if (tank) tank->DoUpdate(kDt);
            Engine::Tick(kDt);
        }
    }
    static SaveManagerPackage::StatisticState& Statistics() {
        return SaveManagerPackage::GameStateManager::GameState().StatisticState;
    }
    static double MiningItems() {
        return Game::InventoryManager::GetItemCount(Game::InventoryManager::TestItemId);
    }

    Game::DivingDepthGauge* gauge = nullptr;
    Game::Lift* lift = nullptr;
    std::unique_ptr<Game::DivingAirTank> tank;
    std::shared_ptr<CaptureLogSink> log_ = std::make_shared<CaptureLogSink>();

private:
    std::filesystem::path dir_;
    SaveManagerPackage::LevelState levelState_;
    Game::LiftData liftData_;
    std::unique_ptr<Game::LiftController> liftController_;
    std::unique_ptr<Template> gaugeTemplate_;
};

}  // namespace sq::test
