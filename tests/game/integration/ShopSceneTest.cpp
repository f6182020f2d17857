// The shipped map scene's level 1: the diver walks onto the upgrade shop's construction place,
// watches it rise and buys upgrades at its pads through the floating windows.
#include <gtest/gtest.h>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/Camera.h"
#include "engine/input/KeyCode.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/core/CameraController.h"
#include "game/core/SaveManager.h"
#include "game/economy/BuildingPlace.h"
#include "game/economy/SpendResourceSpeedController.h"
#include "game/mining/PlayerToolController.h"
#include "game/upgrades/BuyUpgradePlace.h"
#include "game/upgrades/BuyUpgradesBuilding.h"
#include "game/upgrades/PlayerUpgradesHandler.h"
#include "game/upgrades/Seller.h"
#include "game/upgrades/UpgradeCell.h"
#include "game/upgrades/UpgradeManager.h"
#include "game/upgrades/UpgradePlaceWindow.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

using Game::Building;
using Game::BuyUpgradePlace;

// Fixture for playing the upgrade shop through real input: a test seeds the saved state with
// OpenMap, moves the diver with WalkTo, presses the buy button with TapBuy, then reads the outcome
// from the scene, the inventory and the animators. OpenMap has to come first, since the other
// helpers use the pointers it fills in.
class ShopScene : public ReefScene {
protected:
    void SetUp() override {
        // The base fixture is set up first; the resource root and the scene list are then in place
        // before a test loads the map.
        ReefScene::SetUp();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        SceneManager::SetBuildScenes({"Map"});
    }
    void TearDown() override {
        ReefScene::TearDown();  // the scene's pads and diver hold the infos
        Game::UpgradeManager::ResetForTests();
    }
    // Opens the map as the game does after start-up; `money` is held, the shop saved as built
    // when `shopBuilt`, and the swim-speed level set to `swimLevel`.
    void OpenMap(double money, bool shopBuilt = false, int swimLevel = 0) {
        // The saved state is written before the scene is loaded, so the shop and the diver come up
        // as they would from an earlier session. Setting these values after LoadScene would test a
        // change at run time instead.
        auto& state = SaveManagerPackage::GameStateManager::GameState();
        bool isNew = false;
        state.ConstructionStates.GetConstructionStateOrCreateNew("Level1UpgradeShop", isNew).IsBuilt =
            shopBuilt;
        state.UpgradesState.TryGetUpgradeStateOrCreateNew("PlayerSwimSpeed").Level = swimLevel;
        Game::InventoryManager::Load();
        // The money goes in after the inventory has been loaded and before the map exists, so the
        // scene starts with the amount the test asked for.
        Game::InventoryManager::AddToItem("Money", money);
        Game::UpgradeManager::Load();
        SceneManager::LoadScene("Map");
        // One frame runs before the lookups below, so the scene has had an update by the time its
        // objects are fetched.
        Frames(1);
        StartLocalization();
        controller = Engine::FindObjectOfType<Game::GameController>();
        // The ASSERT macros return from the function they stand in, which is why this helper and
        // the others using them return void.
        ASSERT_NE(controller, nullptr) << Errors();
        diver = controller->GetPlayer();
        tank = controller->GetDivingAirTank();
        shop = Engine::FindObjectOfType<Game::BuyUpgradesBuilding>();
        ASSERT_NE(shop, nullptr);
        ASSERT_EQ(shop->Places().size(), 3u);
    }
    // Searches the shop's places in order and returns the first one selling this kind, or nullptr
    // when there is none.
    BuyUpgradePlace* Pad(Game::UpgradeAssetType type) const {
        for (const auto& p : shop->Places())
            if (p->GetUpgradeAssetType() == type) return p.Get();
        return nullptr;
    }
    // Walks on the ground to `target` (x and z) with the arrow keys, as on a desktop, and stops
    // there.
    void WalkTo(Vector3 target) {
        // The order of the keys matches the order of the tests in `want` below: left, right, down,
        // up. World z plays the part of the vertical axis, and height is ignored.
        const KeyCode keys[4] = {KeyCode::LeftArrow, KeyCode::RightArrow, KeyCode::DownArrow,
                                 KeyCode::UpArrow};
        bool held[4] = {false, false, false, false};
        // Turns the remaining distance into held keys. An offset of (2, -0.1) holds only the right
        // arrow, because -0.1 lies inside the 0.15 dead band. The key feed is called only when a
        // key changes, and the assignment in the argument records the new state in the same step.
        auto hold = [&](Vector2 d) {
            const bool want[4] = {d.x<-0.15f, d.x> 0.15f, d.y<-0.15f, d.y> 0.15f};
            for (int i = 0; i < 4; ++i)
                if (want[i] != held[i]) Input::FeedKey(keys[i], held[i] = want[i]);
        };
        bool arrived = false;
        // The walk gives up after 900 frames. The dead band must stay small against the arrival
        // radius: with both axes at 0.15 the distance is about 0.21, already below 0.3, so the
        // diver cannot stand without a key held and still count as not arrived.
        for (int i = 0; i < 900 && !arrived; ++i) {
            const Vector3 at = diver->WorldPosition();
            const Vector2 d{target.x - at.x, target.z - at.z};
            arrived = d.magnitude() < 0.3f;
            hold(arrived ? Vector2{0, 0} : d);
            Frames(1);
        }
        // Releases the keys also when the walk ran out of frames, so no arrow stays pressed into
        // the next walk. The two frames after it pass before the caller looks at the scene.
        hold({0, 0});
        Frames(2);
        ASSERT_TRUE(arrived) << "the diver never got to the target; it stands at " << Where();
    }
    // The pad's window must already be open, so the diver has to be standing on the pad. A second
    // purchase at the same pad needs no new walk.
    void TapBuy(BuyUpgradePlace* pad) {
        Game::UpgradePlaceWindow* window = pad->GetWindow();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->gameObject().activeInHierarchy()) << "the pad's window is not open";
        Frames(40);  // it pops in
        Tap(&window->transform().Find("Panel/Buy")->gameObject());
    }
    // Reads the label from the window's own tree, so the tests compare the text on display and not
    // the upgrade data behind it.
    std::string CellName(BuyUpgradePlace* pad) const {
        return pad->GetWindow()->transform().Find("Panel/Name")->gameObject().GetComponent<Text>()->text;
    }
    // Returns a reference into the diver's view data. A test can bind it before a purchase and see
    // the changed looks through it afterwards.
    const Game::PlayerUpgradeViewDatas& Looks() const {
        return diver->GetPlayerUpgradesHandler()->ViewHandler()->Data().ViewDatas;
    }
    static double Count(const char* id) { return Game::InventoryManager::GetItemCount(id); }
    // Looks at the object's own active flag, not at its parents. An unassigned look counts as not
    // shown.
    static bool Shown(const Ref<GameObject>& look) { return look && look->activeSelf(); }

    // Not owned: it points into the loaded scene and is null until OpenMap has found the shop.
    Game::BuyUpgradesBuilding* shop = nullptr;
};

// Pays for the whole building with exactly the 300 held, then checks that the pad under the diver
// opens without another step.
TEST_F(ShopScene, TheShopRisesStageByStageAndOpensThePadTheDiverStandsOn) {
    OpenMap(300);
    Game::BuildingPlace* place = shop->GetBuildingPlace();
    ASSERT_NE(place, nullptr);
    EXPECT_EQ(shop->Status(), Building::BuildingStatus::NotBuild);
    EXPECT_EQ(shop->GetBuildingLogic()->CurrentStageIndex(), 0);
    BuyUpgradePlace* swim = Pad(Game::UpgradeAssetType::PlayerSwimSpeed);
    EXPECT_FALSE(swim->GetWindow()->gameObject().activeSelf()) << "nothing opens before the shop is built";

    // The place sits over the middle pad: paying there completes the shop under the diver.
    WalkTo(place->transform().position());
    // Starts with stage 0, checked above, and grows only when the index differs from the last
    // entry: readings of 0, 0, 1, 1, 2 become 0, 1, 2. A skipped stage would leave a gap in the
    // list.
    std::vector<int> stagesSeen{0};
    ASSERT_TRUE(FramesUntil(
        [&] {
            // The stage is recorded before the status is tested, so the last stage still gets into
            // the list when the shop is finished in the same poll.
            int now = shop->GetBuildingLogic()->CurrentStageIndex();
            if (now != stagesSeen.back()) stagesSeen.push_back(now);
            return shop->Status() == Building::BuildingStatus::Build;
        },
        1800))
        << "paid "
        << SaveManagerPackage::GameStateManager::GameState()
               .ConstructionStates.States.Find("Level1UpgradeShop")
               ->NumberItemsToBuild;
    EXPECT_EQ(stagesSeen, (std::vector<int>{0, 1, 2, 3, 4})) << "one stage at a time";
    EXPECT_EQ(Count("Money"), 0);
    EXPECT_FALSE(place->gameObject().activeSelf());
    EXPECT_FALSE(controller->GetSpendResourceSpeedController()->IsStart());

    ASSERT_TRUE(swim->GetWindow()->gameObject().activeSelf()) << "the pad under the diver opens at once";
    // The gain of 0.75 is shown with one decimal and cut down, not rounded up to 0.8.
    EXPECT_EQ(CellName(swim), "Flippers +0.7") << "from the diver's 5 to 5.75";
    EXPECT_FALSE(Pad(Game::UpgradeAssetType::PlayerAirCapacity)->GetWindow()->gameObject().activeSelf());
    Frames(2);
    // The window floats over its pad.
    const Camera* camera = Game::CameraController::Instance()->Camera();
    // The window's position is compared directly with a screen point, so both are in pixels, and
    // one pixel of difference is allowed.
    const Vector3 point = camera->WorldToScreenPoint(swim->transform().Find("WindowPoint")->position());
    const Vector3 at = swim->GetWindow()->transform().position();
    EXPECT_NEAR(at.x, point.x, 1.0f);
    EXPECT_NEAR(at.y, point.y, 1.0f);
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

// Starts with a finished shop and buys the first level at each of the three pads, checking the
// stat, the look, the money and finally the saved text.
TEST_F(ShopScene, EachPadSellsItsKindAndTheDiverWearsAndUsesIt) {
    OpenMap(1000, true);
    Game::Seller* seller = shop->GetSeller();
    auto* win = shop->transform().Find("WinEffect")->gameObject().GetComponent<ParticleSystem>();
    EXPECT_EQ(diver->GetSwimSpeed(), 5.0f);
    const auto& flippers = Looks().SwimSpeedUpgradeViewData;
    const auto& tanks = Looks().AirCapacityUpgradeViewData;
    // The checks below index the first level's look, so an empty list has to stop the test here.
    ASSERT_FALSE(flippers.LevelDatas.empty());
    ASSERT_FALSE(tanks.LevelDatas.empty());
    // Before a purchase the default look is on. The first entry of LevelDatas is the look that
    // replaces it after the first one.
    EXPECT_TRUE(Shown(flippers.LeftFlipperView));
    EXPECT_FALSE(Shown(flippers.LevelDatas[0].LeftFlipperView));
    BuyUpgradePlace* swim = Pad(Game::UpgradeAssetType::PlayerSwimSpeed);
    WalkTo(swim->transform().position());
    TapBuy(swim);
    EXPECT_FLOAT_EQ(diver->GetSwimSpeed(), 5.75f);
    EXPECT_EQ(Count("Money"), 920);
    EXPECT_FALSE(Shown(flippers.LeftFlipperView)) << "the diver wears the new flippers";
    EXPECT_TRUE(Shown(flippers.LevelDatas[0].LeftFlipperView));
    EXPECT_TRUE(Shown(flippers.LevelDatas[0].RightFlipperView));
    // Read straight after the tap, while the seller's reaction is still playing.
    EXPECT_EQ(seller->GetComponent<Animator>()->GetCurrentStateName(0), "Ok");
    EXPECT_TRUE(win->isPlaying());
    EXPECT_EQ(CellName(swim), "Flippers +0.7") << "the window shows the next level: 5.75 to 6.5";
    EXPECT_EQ(Game::UpgradeManager::PurchasedUpgrades(), "S_0_80;");

    BuyUpgradePlace* air = Pad(Game::UpgradeAssetType::PlayerAirCapacity);
    WalkTo(air->transform().position());
    EXPECT_FALSE(swim->GetWindow()->gameObject().activeSelf()) << "stepping off closes it";
    TapBuy(air);
    EXPECT_FLOAT_EQ(tank->MaxCapacity(), 40);
    EXPECT_FALSE(Shown(tanks.DefaultView));
    EXPECT_TRUE(tanks.LevelDatas[0].View->gameObject().activeSelf());

    BuyUpgradePlace* damage = Pad(Game::UpgradeAssetType::PlayerMiningDamage);
    WalkTo(damage->transform().position());
    TapBuy(damage);
    EXPECT_FLOAT_EQ(diver->GetPlayerToolController()->GetDamage(), 3);
    // The three prices add up to 300, so 700 of the 1000 remain.
    EXPECT_EQ(Count("Money"), 1000 - 80 - 100 - 120);

    // The levels and the shop are saved in their fixed layout.
    Engine::SetApplicationPause(true);
    // The test makes no save call of its own; the text is read after the application pause
    // signalled above.
    const std::string saved = PlayerPrefs::GetString(SaveManagerPackage::SaveManager::GameStateSaveKey);
    // A plain text search pins the order of the fields, the spacing and the order of the upgrades.
    // The closing braces also rule out a fourth entry after the mining damage.
    EXPECT_NE(saved.find("\"UpgradesState\":{\"UpgradeStates\":{"
                         "\"PlayerSwimSpeed\":{\"Id\":\"PlayerSwimSpeed\",\"Level\":1},"
                         "\"PlayerAirCapacity\":{\"Id\":\"PlayerAirCapacity\",\"Level\":1},"
                         "\"PlayerMiningDamage\":{\"Id\":\"PlayerMiningDamage\",\"Level\":1}}}"),
              std::string::npos)
        << saved;
    EXPECT_NE(saved.find("\"Level1UpgradeShop\":{\"Id\":\"Level1UpgradeShop\",\"NumberItemsToBuild\":0.0,"
                         "\"IsBuilt\":true}"),
              std::string::npos)
        << saved;
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

TEST_F(ShopScene, BuyingShortPlaysTheErrorAndTheLastLevelTurnsTheCellToMax) {
    OpenMap(50, true, 2);  // the third and last flippers cost 700
    BuyUpgradePlace* swim = Pad(Game::UpgradeAssetType::PlayerSwimSpeed);
    WalkTo(swim->transform().position());
    // With 50 held against a price of 700 the purchase must be refused, leaving both the money and
    // the speed of level 2 as they were.
    TapBuy(swim);
    EXPECT_EQ(shop->GetSeller()->GetComponent<Animator>()->GetCurrentStateName(0), "Error");
    EXPECT_EQ(Count("Money"), 50);
    EXPECT_FLOAT_EQ(diver->GetSwimSpeed(), 6.5f);

    // Brings the money to 750, enough for the last level.
    Game::InventoryManager::AddToItem("Money", 700);
    Frames(60);  // the reaction ends
    TapBuy(swim);
    EXPECT_FLOAT_EQ(diver->GetSwimSpeed(), 7.5f);
    EXPECT_TRUE(swim->GetWindow()->gameObject().activeSelf()) << "the window stays open";
    EXPECT_EQ(CellName(swim), "Flippers MAX");
    EXPECT_FALSE(swim->GetWindow()->Cell()->BuyButton()->IsInteractable());
    EXPECT_FALSE(swim->GetWindow()->transform().Find("Panel/Cost")->gameObject().activeSelf());

    // Off and on again: the window reads the level anew.
    WalkTo(swim->transform().position() + Vector3(0, 0, 3));
    WalkTo(swim->transform().position());
    EXPECT_EQ(CellName(swim), "Flippers MAX");
}

}  // namespace
}  // namespace sq::test
