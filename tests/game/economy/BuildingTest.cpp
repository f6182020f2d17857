/*
 * Plays the construction of a house from payment to completion. A diver on the building place
 * turns held money into saved progress in chunks, stages appear as the paid share grows, and the
 * last payment finishes the house and hides the place. Make seeds the saved state first and then
 * creates the island from text, because the building takes up its progress as it starts. StepOn,
 * StepOff, Pay and Frames then move the diver and the clock, and the tests compare inventory,
 * saved state, stages, panel and ramp.
 */
#include "game/economy/Building.h"

#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITypes.h"
#include "game/economy/BuildingPlace.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/RegisterEconomyTypes.h"
#include "game/economy/SpendResourceSpeedController.h"
#include "game/mining/ScaleUpObject.h"
#include "game/player/Player.h"
#include "game/progression/ConditionManager.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace sq::test {
namespace {

using Game::Building;
using Game::BuildingPlace;
using Game::InventoryManager;

// A house of `price` money in four stages, its place at the origin, a diver 10 units away and
// a spending ramp paying 10 per 0.1 s (a flat pace, so the held amount limits every chunk).
std::string HouseText(double price) {
    // Each $ref names an id elsewhere in the same text, so the two must be changed together;
    // _parts lists ids 1 to 4 in stage order. Only S1 has a scale of 2, which lets a test tell an
    // authored scale from the default of 1. The price is spliced in as a decimal such as
    // 100.000000, which is still a valid JSON number.
    return R"({"name": "Island", "children": [
      {"name": "Diver", "transform": {"localPosition": [10, 1, 0]},
       "components": [{"$type": "sq.CharacterController", "id": "mover", "radius": 0.5, "height": 2},
                      {"$type": "Game.Scripts.Player.Player", "_characterController": {"$ref": "mover"}}]},
      {"name": "Ramp", "components": [{"$type": "Game.Scripts.Economy.SpendResourceSpeedController",
        "ResourceCountCurve": {"keys": [{"time": 0, "value": 10}, {"time": 1, "value": 10}]},
        "DelaySpendResourcesCurve": {"keys": [{"time": 0, "value": 0.1}, {"time": 1, "value": 0.1}]}}]},
      {"name": "House", "components": [{"$type": "Game.Scripts.Economy.Building", "_id": "House",
        "_cost": {"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": )" +
           std::to_string(price) + R"(},
        "_buildingPlace": {"$ref": "place"}, "_parts": [{"$ref": 1}, {"$ref": 2}, {"$ref": 3}, {"$ref": 4}]}],
       "children": [{"name": "S1", "id": 1, "transform": {"localScale": [2, 2, 2]}}, {"name": "S2", "id": 2},
                    {"name": "S3", "id": 3}, {"name": "S4", "id": 4},
                    {"name": "Place", "transform": {"localPosition": [0, 1, 0]},
                     "components": [{"$type": "sq.BoxCollider", "isTrigger": true, "size": [2, 2, 2]},
                                    {"$type": "Game.Scripts.Economy.BuildingPlace", "id": "place",
                                     "_scaleUpObject": {"$ref": "pad"},
                                     "_buildingPanel": {"_text": {"$ref": "amount"}}}],
                     "children": [{"name": "Pad", "components": [{"$type": "Game.Scripts.Mining.ScaleUpObject",
                                                                   "id": "pad"}]},
                                  {"name": "Amount", "components": [{"$type": "sq.Text", "id": "amount"}]}]}]}]})";
}

class BuildingTest : public EconomyTest {
protected:
    void SetUp() override {
        // Has to come first: it resets the engine and the saved tree that the rest of the setup
        // and Make build on.
        EconomyTest::SetUp();
        Physics::ResetState();
        RegisterUITypes();
        RegisterPhysicsTypes();
        Game::RegisterEconomyTypes();
        Game::Player::StaticType();
        Game::ScaleUpObject::StaticType();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
        conditions_ =
            Conditions::ConditionManager::OnConditionUpdated().Connect([this] { ++conditionUpdates; });
    }
    void TearDown() override {
        // Resets the engine, and with it the island, before the cached assets that the island's
        // components refer to are dropped.
        EconomyTest::TearDown();
        Physics::ResetState();
        Resources::ClearCache();
    }
    // Builds the island; `paid` and `built` are the saved progress it finds.
    void Make(double price, double paid = 0, bool built = false) {
        bool isNew = false;
        // The key must equal the "_id" in HouseText, or the house would not find this progress.
        // When a test calls Make again the entry already exists, so both fields are overwritten
        // whatever isNew says.
        auto& state = SaveManagerPackage::GameStateManager::GameState()
                          .ConstructionStates.GetConstructionStateOrCreateNew("House", isNew);
        state.NumberItemsToBuild = paid;
        state.IsBuilt = built;
        template_ = Resources::ParseTemplate("Templates/House", HouseText(price));
        ASSERT_NE(template_, nullptr);
        island_ = Resources::Instantiate(template_.get());
        ASSERT_NE(island_, nullptr);
        diver = &island_->transform().Find("Diver")->gameObject();
        house = island_->transform().Find("House")->gameObject().GetComponent<Building>();
        place = island_->transform().Find("House/Place")->gameObject().GetComponent<BuildingPlace>();
        ramp = Engine::FindObjectOfType<Game::SpendResourceSpeedController>();
        Frames(1);
    }
    static void Frames(int n) {
        // Sixty ticks are one second of game time.
        for (int i = 0; i < n; ++i)
            Engine::Tick(1.0f / 60.0f);
    }
    void StepOn() {
        // The centre of the trigger, a box of size 2 around (0, 1, 0). The frame after the move
        // lets the engine notice the entry.
        diver->transform().SetPosition(Vector3(0, 1, 0));
        Frames(1);
    }
    void StepOff() {
        // The box ends at x = 1, so a diver of radius 0.5 is well outside it at x = 10.
        diver->transform().SetPosition(Vector3(10, 1, 0));
        Frames(1);
    }
    // Pays `amount` by holding exactly that much on the place until it is spent.
    void Pay(double amount) {
        // Everything held gets spent, so the inventory must be empty beforehand for the payment to
        // equal the amount.
        InventoryManager::AddToItem("Money", amount);
        StepOn();
        // Two seconds leave ample room: 49 goes as 10, 10, 10, 10 and 9, five chunks at 0.1 s
        // apart.
        Frames(120);
        StepOff();
    }
    int StagesShown() const {
        // Counts the stages' own active flags, so the result tells how many are on, not which
        // ones.
        int n = 0;
        for (const char* s : {"House/S1", "House/S2", "House/S3", "House/S4"})
            n += island_->transform().Find(s)->gameObject().activeSelf();
        return n;
    }
    const SaveManagerPackage::ConstructionState& State() const {
        // Find gives a pointer that is dereferenced unchecked, so Make must have created the entry
        // before.
        return *SaveManagerPackage::GameStateManager::GameState().ConstructionStates.States.Find("House");
    }
    std::string Panel() const {
        return island_->transform().Find("House/Place/Amount")->gameObject().GetComponent<Text>()->text;
    }

    // Set by Make and owned by the engine; these pointers are valid only while the island exists.
    GameObject* diver = nullptr;
    Building* house = nullptr;
    BuildingPlace* place = nullptr;
    Game::SpendResourceSpeedController* ramp = nullptr;
    int conditionUpdates = 0;
    GameObject* island_ = nullptr;

private:
    std::unique_ptr<Template> template_;
    ScopedConnection conditions_;
};

// Each payment is exactly what is held: chunks of 10 are cut to the amount held and left.
TEST_F(BuildingTest, StagesFollowThePaidShareAndTheLastOneCompletesTheBuilding) {
    Make(100);
    EXPECT_EQ(StagesShown(), 0);
    EXPECT_EQ(Panel(), "100");
    struct Case {
        double pay, paidAfter;
        int stages;
    };
    // Four stages over a price of 100 make one stage per 25 paid: 30 gives one, 50 exactly two,
    // and 99 / 25 = 3.96 is cut to three, so the last stage waits for the full price.
    for (Case c : {Case{30, 30, 1}, Case{20, 50, 2}, Case{49, 99, 3}}) {
        Pay(c.pay);
        EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0) << "after paying to " << c.paidAfter;
        EXPECT_EQ(State().NumberItemsToBuild, c.paidAfter);
        EXPECT_EQ(StagesShown(), c.stages) << "after " << c.paidAfter << " of 100";
        EXPECT_EQ(house->Status(), Building::BuildingStatus::NotBuild);
    }
    EXPECT_EQ(Panel(), "1");
    // Read before the final payment, so that updates from the partial payments cannot satisfy the
    // check below.
    const int before = conditionUpdates;
    InventoryManager::AddToItem("Money", 25);
    // Only 1 of the 25 is still owed, so a single cut chunk finishes the house and 24 stay in the
    // inventory.
    StepOn();
    Frames(30);
    EXPECT_EQ(StagesShown(), 4);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 24) << "only what was left is taken";
    EXPECT_EQ(house->Status(), Building::BuildingStatus::Build);
    EXPECT_TRUE(State().IsBuilt);
    EXPECT_FALSE(place->gameObject().activeSelf());
    EXPECT_GT(conditionUpdates, before);
    // The place vanished under the diver without an exit; the shared ramp must not stay fast.
    EXPECT_FALSE(ramp->IsStart());
}

TEST_F(BuildingTest, AStageEarnedDuringPlayPopsInToItsOwnScale) {
    Make(100);
    InventoryManager::AddToItem("Money", 30);
    StepOn();
    // Stops on the very frame the stage appears, to catch its scale near the start of the pop-in.
    // The third chunk brings 30 and passes the 25 of the first stage; 120 frames bound the wait.
    for (int i = 0; i < 120 && StagesShown() == 0; ++i)
        Frames(1);
    ASSERT_EQ(StagesShown(), 1);
    Transform& s1 = *island_->transform().Find("House/S1");
    EXPECT_LT(s1.localScale().x, 1.0f) << "it starts from nothing";
    // More than a second, enough for the scale to settle at the authored 2 rather than at 1.
    Frames(70);
    EXPECT_NEAR(s1.localScale().x, 2.0f, 1e-3);
}

TEST_F(BuildingTest, AReloadShowsTheEarnedStagesAtOnceAndTheAmountLeft) {
    Make(100, 60);
    // 60 / 25 = 2.4 gives two stages, and 100 - 60 leaves 40 on the panel.
    EXPECT_EQ(StagesShown(), 2);
    EXPECT_EQ(Panel(), "40");
    EXPECT_FLOAT_EQ(island_->transform().Find("House/S1")->localScale().x, 2.0f) << "no pop-in on load";
    EXPECT_TRUE(place->gameObject().activeSelf());
}

TEST_F(BuildingTest, CompleteAtCreationWhenFreePaidOrSavedAsBuilt) {
    struct Case {
        const char* what;
        double price, paid;
        bool built;
    };
    // No money changes hands here. In the last case the share alone, 100 of 200, would mean two
    // stages of four, so the saved flag has to decide.
    for (Case c : {Case{"price 0", 0, 0, false}, Case{"paid in full", 100, 100, false},
                   // The price grew in later content: a finished building stays finished.
                   Case{"saved built, price raised", 200, 100, true}}) {
        SCOPED_TRACE(c.what);
        Make(c.price, c.paid, c.built);
        EXPECT_EQ(house->Status(), Building::BuildingStatus::Build);
        EXPECT_FALSE(place->gameObject().activeSelf());
        EXPECT_TRUE(State().IsBuilt);
        EXPECT_EQ(StagesShown(), 4) << "the authored stages stay as they are";
        // Removed at once, so that the next Make finds only its own ramp and house.
        Engine::DestroyImmediate(island_);
    }
}

TEST_F(BuildingTest, LeavingMidPaymentKeepsWhatWasPaidAndRestartsTheRamp) {
    Make(100);
    InventoryManager::AddToItem("Money", 100);
    StepOn();
    Frames(20);  // a few chunks
    EXPECT_TRUE(ramp->IsStart());
    StepOff();
    const double paid = State().NumberItemsToBuild;
    // Only bounds are checked, because the number of chunks that fit into 20 frames depends on how
    // the 0.1 s delays fall on them.
    EXPECT_GT(paid, 0);
    EXPECT_LT(paid, 100);
    EXPECT_FALSE(ramp->IsStart()) << "leaving resets the ramp";
    // What left the inventory must be exactly what the saved state gained.
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 100 - paid);
    Frames(30);
    EXPECT_EQ(State().NumberItemsToBuild, paid) << "nothing is taken off the place";
    StepOn();
    // The remainder is under ten chunks of 10, about a second of the 3.3 s allowed.
    Frames(200);
    EXPECT_EQ(house->Status(), Building::BuildingStatus::Build);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0);
}

TEST_F(BuildingTest, ADiverWithNothingOfTheKindPaysNothing) {
    Make(100);
    StepOn();
    Frames(30);
    // Standing on the place without money must leave progress and panel untouched and log no
    // error.
    EXPECT_EQ(State().NumberItemsToBuild, 0);
    EXPECT_EQ(Panel(), "100");
    EXPECT_EQ(log_->Count(LogType::Error), 0u);
}

}  // namespace
}  // namespace sq::test
