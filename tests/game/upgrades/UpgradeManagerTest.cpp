/*
 * Exercises upgrades from saved level to screen. Assets built in the fixture and a saved state go
 * through UpgradeManager::Load, which yields the infos the tests query and buy from. Purchases
 * take money from the static InventoryManager, write the new level into the saved state and fire
 * signals, whose order and number are checked. Two derived fixtures follow the same data further:
 * one into the diver's tools, speed and air, the other into a cell of the shipped window. The
 * managers are static, so the fixture resets them around each test.
 */
#include "game/upgrades/UpgradeManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UITypes.h"
#include "framework/analytics/AnalyticsManager.h"
#include "framework/audio/RegisterAudioTypes.h"
#include "game/core/GameState.h"
#include "game/economy/InventoryManager.h"
#include "game/mining/InstrumentForMining.h"
#include "game/mining/PlayerToolController.h"
#include "game/player/DivingAirTank.h"
#include "game/player/PlayerSwimLogic.h"
#include "game/progression/ConditionManager.h"
#include "game/progression/RegisterProgressionTypes.h"
#include "game/progression/RewardItemCell.h"
#include "game/upgrades/PlayerUpgradesHandler.h"
#include "game/upgrades/RegisterUpgradesTypes.h"
#include "game/upgrades/UpgradeAsset.h"
#include "game/upgrades/UpgradeCell.h"
#include "game/upgrades/UpgradePlaceWindow.h"
#include "game/upgrades/UpgradesWindowConvertToCellDataLogic.h"

namespace Game {
namespace {

// Three upgrades built in code over a saved tree of our own: swim speed and air capacity with
// three levels (100, 200, 300 money), mining damage with five (damage 3 to 7).
struct UpgradeManagerTest : ::testing::Test {
    std::shared_ptr<sq::CaptureLogSink> log = std::make_shared<sq::CaptureLogSink>();
    SaveManagerPackage::InventoryState inventory;
    // The manager works on this object in place after Load, so tests can set a level here
    // beforehand and read a purchase back from it.
    SaveManagerPackage::UpgradesState upgrades;
    ItemAsset money;
    PlayerSwimSpeedUpgradeAsset swim;
    PlayerAirCapacityUpgradeAsset air;
    PlayerMiningDamageUpgradeAsset damage;
    // Holds plain pointers to the asset members above, so it is valid only as long as the fixture.
    UpgradeAssetDB db;

    void SetUp() override {
        sq::Engine::Reset();
        sq::Debug::AddSink(log);
        InventoryManager::ResetForTests();
        InventoryManager::Load(inventory);
        UpgradeManager::ResetForTests();
        money.Id = "Money";
        // Id is the key for the registry and the saved state, SetName gives the asset name that
        // error messages quote, and Name is the title shown in the cell.
        swim.Id = "Swim", swim.SetName("Upgrades/Swim"), swim.Name = "Flippers";
        air.Id = "Air", air.SetName("Upgrades/Air");
        damage.Id = "Damage", damage.SetName("Upgrades/Damage");
        // Record i is what buying from level i gives: for swim, costs of 100, 200, 300 bring
        // speeds of 6, 7, 8; for air the same costs bring capacities of 40, 50, 60.
        for (int i = 0; i < 3; ++i) {
            swim.Datas.push_back({});
            swim.Datas.back().Cost = ItemInstance(&money, 100.0 * (i + 1));
            swim.Datas.back().NewSpeed = 6.0f + i;
            air.Datas.push_back({});
            air.Datas.back().Cost = ItemInstance(&money, 100.0 * (i + 1));
            air.Datas.back().NewCapacity = 40.0f + 10 * i;
        }
        for (int i = 0; i < 5; ++i) {
            damage.Datas.push_back({});
            damage.Datas.back().Cost = ItemInstance(&money, 50);
            damage.Datas.back().NewDamage = 3.0f + i;
        }
        db.PlayerSwimSpeedUpgradeAsset = &swim;
        db.PlayerAirCapacityUpgradeAsset = &air;
        db.PlayerMiningDamageUpgradeAsset = &damage;
    }
    void TearDown() override {
        // The static managers are reset here, while the assets and states they were loaded with
        // still exist; the members are destroyed only after TearDown.
        UpgradeManager::ResetForTests();
        InventoryManager::ResetForTests();
        sq::Debug::RemoveSink(log);
        sq::Engine::Reset();
    }
    UpgradeInfo* Info(const char* id) {
        UpgradeInfo* info = nullptr;
        EXPECT_TRUE(UpgradeManager::TryGetUpgradeInfo(id, info)) << id;
        return info;
    }
    // Creates the saved entry if the id has none yet. The tests call it before Load, so the infos
    // are built over the level set here.
    void SetLevel(const char* id, int level) { upgrades.TryGetUpgradeStateOrCreateNew(id).Level = level; }
    // Gives -1 for a null record and 99 for one outside the swim list, a value that no expectation
    // uses, so a foreign record fails the comparison.
    int IndexOf(const UpgradeData* data) const {
        for (size_t i = 0; i < swim.Datas.size(); ++i)
            if (data == &swim.Datas[i]) return int(i);
        return data ? 99 : -1;
    }
};

// The expected order Air, Swim, Damage differs from the order in which SetUp fills the database
// fields, so it must come from the database itself.
TEST_F(UpgradeManagerTest, TheRegistryFollowsTheDatabaseOrderAndRefusesADuplicateId) {
    int updates = 0;
    sq::ScopedConnection c = UpgradeManager::OnUpgradesUpdated().Connect([&] { ++updates; });
    UpgradeManager::Load(&db, upgrades);
    std::vector<std::string> ids;
    for (UpgradeInfo* info : UpgradeManager::GetAllInfos())
        ids.push_back(info->GetUpgradeAsset()->Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"Air", "Swim", "Damage"}));
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(upgrades.UpgradeStates.Find("Swim")->Level, 0) << "a new id is saved at level 0";

    // Air is registered first, so Swim now clashes with it and loading stops there: Damage is not
    // reached, one info remains, and no update is announced, which keeps the counter at 1.
    swim.Id = "Air";
    UpgradeManager::Load(&db, upgrades);
    EXPECT_EQ(UpgradeManager::GetAllInfos().size(), 1u) << "registration stops at the second";
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(log->Count(sq::LogType::Error), 1u);
    EXPECT_NE(log->Entries().back().message.find("UpgradeManager: there are identical id upgrades"),
              std::string::npos);
}

// Saved levels against three records: a damaged save (below 0) reads as nothing bought and
// is left as stored; one beyond the list (shortened content) counts as the maximum.
TEST_F(UpgradeManagerTest, RecordsOverSavedLevels) {
    // current and next are indices as IndexOf returns them, with -1 for no record.
    struct Case {
        int level, current, next;
        bool isMax;
    };
    // Within the list, level n has record n - 1 as current and record n as next: level 1 gives 0
    // and 1. Level 3 has used up the list, so next is none, and level 7 is treated the same way
    // with the last record as current.
    for (Case c : {Case{0, -1, 0, false}, Case{1, 0, 1, false}, Case{3, 2, -1, true}, Case{7, 2, -1, true},
                   Case{-1, -1, 0, false}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel("Swim", c.level);
        UpgradeManager::Load(&db, upgrades);
        UpgradeInfo* info = Info("Swim");
        EXPECT_EQ(IndexOf(info->TryGetCurrentData()), c.current);
        EXPECT_EQ(IndexOf(info->TryGetNextData()), c.next);
        EXPECT_EQ(info->IsMax(), c.isMax);
        EXPECT_EQ(IndexOf(info->GetLastData()), 2);
        // The next value is the speed of the next record, 6 plus its index, and 0 when there is
        // none.
        EXPECT_FLOAT_EQ(info->GetNextValue(), c.next < 0 ? 0.0f : 6.0f + c.next);
        EXPECT_EQ(info->Level(), c.level) << "the stored value is left alone";
    }
}

// Swim starts at level 0 with a price of 100, so 250 leaves 150. Both exact figures matter: a
// double withdrawal or a second level step would show up here.
TEST_F(UpgradeManagerTest, BuyingWithdrawsExactlyTheCostAndAnnouncesOnce) {
    UpgradeManager::Load(&db, upgrades);
    UpgradeInfo* info = Info("Swim");
    InventoryManager::AddToItem("Money", 250);
    // One shared list records the signals of three sources, so their relative order is tested
    // along with their number.
    std::vector<std::string> events;
    sq::ScopedConnection a = info->OnUpdated().Connect([&] { events.push_back("info"); });
    sq::ScopedConnection b =
        UpgradeManager::OnUpgradesUpdated().Connect([&] { events.push_back("registry"); });
    sq::ScopedConnection c =
        Conditions::ConditionManager::OnConditionUpdated().Connect([&] { events.push_back("conditions"); });
    ASSERT_TRUE(UpgradeManager::TryBuyUpgrade(info));
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 150);
    EXPECT_EQ(info->Level(), 1);
    EXPECT_EQ(upgrades.UpgradeStates.Find("Swim")->Level, 1) << "saved through the live tree";
    // The withdrawal re-evaluates conditions as every inventory change does; the purchase once more.
    EXPECT_EQ(events, (std::vector<std::string>{"conditions", "info", "registry", "conditions"}));
}

// At level 1 the next record costs 200, so 199 is one short. The other two cases hold 1000, which
// leaves the level as the only ground for refusal.
TEST_F(UpgradeManagerTest, BuyingWhileShortOrAtTheMaximumChangesNothing) {
    struct Case {
        const char* what;
        int level;
        double held;
    };
    for (Case c :
         {Case{"short", 1, 199}, Case{"at the maximum", 3, 1000}, Case{"beyond the list", 9, 1000}}) {
        SCOPED_TRACE(c.what);
        SetLevel("Swim", c.level);
        // The inventory carries over between cases, so the whole balance is withdrawn first to
        // make the held amount exact.
        InventoryManager::Withdraw("Money", InventoryManager::GetItemCount("Money"));
        InventoryManager::AddToItem("Money", c.held);
        UpgradeManager::Load(&db, upgrades);
        int notified = 0;
        // Connected after Load, so the counter sees nothing but the attempted purchase.
        sq::ScopedConnection n = Info("Swim")->OnUpdated().Connect([&] { ++notified; });
        EXPECT_FALSE(UpgradeManager::TryBuyUpgrade(Info("Swim")));
        EXPECT_EQ(InventoryManager::GetItemCount("Money"), c.held);
        EXPECT_EQ(Info("Swim")->Level(), c.level);
        EXPECT_EQ(notified, 0);
    }
    EXPECT_EQ(log->Count(sq::LogType::Error), 0u) << "the caller shows the reason";
}

TEST_F(UpgradeManagerTest, PurchasesOfOneSceneGoOutAsOneReport) {
    std::vector<std::string> messages;
    sq::ScopedConnection c = ZUV::AnalyticsManager::OnLogEvent().Connect(
        [&](const std::string& name, const ZUV::AnalyticsFields* fields) {
            ASSERT_EQ(name, "LogScreen");
            ASSERT_NE(fields, nullptr);
            messages.push_back(std::get<std::string>(fields->at("message")));
        });
    // The log call with no purchases sends nothing. The first L2 call sends both ids in one
    // message and empties the list, which is why the second L2 call stays silent.
    UpgradeManager::Log("L1");
    EXPECT_TRUE(messages.empty()) << "nothing bought, nothing sent";
    UpgradeManager::AddPurchase("u1");
    UpgradeManager::AddPurchase("u2");
    UpgradeManager::Log("L2");
    UpgradeManager::Log("L2");
    EXPECT_EQ(messages, (std::vector<std::string>{"PurcUpg;Upg:u1;u2;;L:L2;"}));
}

// Asking for the matching type returns the list; asking for another returns null and logs one
// error that quotes the asset name rather than the id. ParseData likewise gives null for a record
// of another kind.
TEST_F(UpgradeManagerTest, ATypedListOfTheWrongKindIsNoneWithAnError) {
    UpgradeManager::Load(&db, upgrades);
    EXPECT_NE(Info("Swim")->GetPlayerSwimSpeedDatas(), nullptr);
    EXPECT_EQ(Info("Swim")->GetPlayerMiningDamageDatas(), nullptr);
    ASSERT_EQ(log->Count(sq::LogType::Error), 1u);
    EXPECT_EQ(log->Entries().back().message, "UpgradeInfo: Error cast Upgrades/Swim");
    EXPECT_EQ(UpgradeDataExtensions::ParseData<PlayerAirCapacityUpgradeData>(Info("Swim")->GetLastData()),
              nullptr);
}

// The diver's side: the default pickaxe, a better pickaxe from level 1 and the drill from 4.
struct DiverUpgradesTest : UpgradeManagerTest {
    InstrumentForMining* pickaxe = nullptr;
    InstrumentForMining* pickaxe2 = nullptr;
    InstrumentForMining* drill = nullptr;
    PlayerUpgradeViewDatas views;

    void SetUp() override {
        UpgradeManagerTest::SetUp();
        // Every tool starts with damage 2, a value absent from the upgrade records, so a reading
        // of 2 means that no upgrade was applied.
        auto make = [](const char* name, float dmg) {
            auto* tool = sq::GameObject::Create(name)->AddComponent<InstrumentForMining>();
            tool->SetNewDamage(dmg);
            return tool;
        };
        pickaxe = make("Pickaxe", 2), pickaxe2 = make("Pickaxe2", 2), drill = make("Drill", 2);
        auto& mining = views.MiningDamageUpgradeViewData;
        mining.DefaultData.InstrumentToolHandler = ToolHandler(pickaxe);
        // The thresholds 1 and 4 split the levels into three bands: 0 uses the default, 1 to 3 the
        // second pickaxe, 4 and above the drill.
        mining.LevelDatas.resize(2);
        mining.LevelDatas[0].RequiredLevel = 1,
        mining.LevelDatas[0].InstrumentToolHandler = ToolHandler(pickaxe2);
        mining.LevelDatas[1].RequiredLevel = 4,
        mining.LevelDatas[1].InstrumentToolHandler = ToolHandler(drill);
    }
};

// Damage comes from record level - 1, so level 4 gives 3 + 3 = 6. Level 9 is past the five records
// and uses the last one, 7, while level 0 keeps the tool's own 2.
TEST_F(DiverUpgradesTest, TheInstrumentAndItsDamageAtEachLevel) {
    struct Case {
        int level;
        const char* tool;
        float damage;
    };
    for (Case c : {Case{0, "Pickaxe", 2}, Case{1, "Pickaxe2", 3}, Case{3, "Pickaxe2", 5}, Case{4, "Drill", 6},
                   Case{9, "Drill", 7}}) {
        SCOPED_TRACE("level " + std::to_string(c.level));
        SetLevel("Damage", c.level);
        UpgradeManager::Load(&db, upgrades);
        PlayerToolController tools(PlayerToolControllerData{}, nullptr);
        // Construction alone applies the saved level; no purchase or update signal is needed.
        PlayerUpgradesHandler handler(views, nullptr, nullptr, &tools);
        ASSERT_NE(tools.CurrentMiningHandler(), nullptr);
        EXPECT_EQ(tools.CurrentMiningHandler()->Tool()->gameObject().name(), c.tool);
        EXPECT_FLOAT_EQ(tools.GetDamage(), c.damage);
        // Ends the handler's work before tools, which it was given by address, goes out of scope
        // at the end of the pass.
        handler.Destroy();
    }
}

// Level 3 to 4 crosses the drill's threshold, so one purchase changes both the tool and the
// damage, from 5 to 6. The three purchases cost 50 + 100 + 100, which leaves 750 of the 1000.
TEST_F(DiverUpgradesTest, ABoughtLevelIsAppliedAtOnceAndAnnouncedOnce) {
    SetLevel("Damage", 3);
    UpgradeManager::Load(&db, upgrades);
    PlayerToolController tools(PlayerToolControllerData{}, nullptr);
    PlayerSwimLogic swimLogic;
    DivingAirTank tank(nullptr, nullptr, DivingAirTankData{}, 0.3f, 0.5f, 1);
    // Held by pointer so that the handler can be destroyed mid-test while the tools, swim logic
    // and tank live on.
    auto handler = std::make_unique<PlayerUpgradesHandler>(views, &swimLogic, &tank, &tools);
    // Taken after the handler is built; the Damage purchase must leave both values unchanged.
    const float startSpeed = swimLogic.CurrentSpeed(), startAir = tank.MaxCapacity();
    int applied = 0;
    sq::ScopedConnection c = PlayerUpgradesHandler::OnUpdated().Connect([&] { ++applied; });
    InventoryManager::AddToItem("Money", 1000);

    ASSERT_TRUE(UpgradeManager::TryBuyUpgrade(Info("Damage")));
    EXPECT_EQ(tools.CurrentMiningHandler()->Tool(), drill) << "the drill comes at its level";
    EXPECT_FLOAT_EQ(tools.GetDamage(), 6);
    EXPECT_FLOAT_EQ(swimLogic.CurrentSpeed(), startSpeed) << "level 0 keeps the diver's own speed";
    EXPECT_FLOAT_EQ(tank.MaxCapacity(), startAir);
    ASSERT_TRUE(UpgradeManager::TryBuyUpgrade(Info("Swim")));
    ASSERT_TRUE(UpgradeManager::TryBuyUpgrade(Info("Air")));
    EXPECT_FLOAT_EQ(swimLogic.CurrentSpeed(), 6);
    EXPECT_FLOAT_EQ(tank.MaxCapacity(), 40);
    EXPECT_EQ(applied, 3);

    // The later Swim purchase costs 200 and still succeeds with 750 left, but the applied count
    // stays at 3 because the destroyed handler no longer reacts.
    handler->Destroy();
    handler.reset();
    EXPECT_TRUE(UpgradeManager::TryBuyUpgrade(Info("Swim"))) << "the infos outlive the diver";
    EXPECT_EQ(applied, 3);
}

// The shipped place window around one cell, over the upgrades built in code.
struct UpgradeCellTest : UpgradeManagerTest {
    UpgradePlaceWindow* window = nullptr;
    UpgradeCell* cell = nullptr;

    void SetUp() override {
        UpgradeManagerTest::SetUp();
        // The types must be registered before the template is instantiated, since its components
        // are created by type name.
        sq::RegisterUITypes();
        RegisterUpgradesTypes();
        RegisterProgressionTypes();
        ZUV::Audio::RegisterAudioTypes();  // the window's button clicks
        sq::Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        sq::GameObject* go =
            sq::Resources::Instantiate(sq::Resources::Load<sq::Template>("Windows/UpgradePlaceWindow"));
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // window and cell without checking them again.
        ASSERT_NE(go, nullptr);
        window = go->GetComponent<UpgradePlaceWindow>();
        ASSERT_NE(window, nullptr);
        window->Init();
        cell = window->Cell();
        ASSERT_NE(cell, nullptr);
    }
    void TearDown() override {
        UpgradeManagerTest::TearDown();
        // The cache is cleared last, so shipped templates loaded here do not carry over into the
        // next test.
        sq::Resources::ClearCache();
    }
    // Takes the whole path from save to screen: the level is stored, the infos are rebuilt, the
    // converter turns the upgrade into cell data and the window displays it. It can be called
    // again in one test to show another level.
    void Fill(const char* id, int level) {
        SetLevel(id, level);
        UpgradeManager::Load(&db, upgrades);
        UpgradesWindowConvertToCellDataLogic logic(UpgradeManager::GetAllInfos());
        auto data = logic.ConvertUpgradeAssetToCellData(Info(id)->Type(), true);
        ASSERT_TRUE(data.has_value());
        window->SetContent(*data, nullptr, nullptr, nullptr);
        window->Show();  // as its place does
    }
    std::string Text(const char* path) const {
        return window->transform().Find(path)->gameObject().GetComponent<sq::Text>()->text;
    }
    sq::Color BuyColour() const {
        return window->transform().Find("Panel/Buy/Label")->gameObject().GetComponent<sq::Text>()->color;
    }
    bool CostShown() const { return window->transform().Find("Panel/Cost")->gameObject().activeSelf(); }
};

// At level 1 the step is 7 - 6, hence +1, and the price is the second record's 200. At level 3 the
// price is only hidden: the cell data still carries the last record's 300.
TEST_F(UpgradeCellTest, TheBuyViewShowsTheNextLevelAndTheMaximumViewHidesThePrice) {
    Fill("Swim", 1);
    EXPECT_EQ(Text("Panel/Name"), "Flippers +1") << "from 6 to 7";
    EXPECT_EQ(Text("Panel/Cost/Amount"), "200");
    EXPECT_TRUE(CostShown());
    EXPECT_TRUE(cell->BuyButton()->IsInteractable());

    Fill("Swim", 3);
    EXPECT_EQ(Text("Panel/Name"), "Flippers MAX");
    EXPECT_FALSE(CostShown());
    EXPECT_FALSE(cell->BuyButton()->IsInteractable());
    ASSERT_TRUE(cell->Data().has_value());
    EXPECT_EQ(cell->Data()->Cost.Count, 300) << "the last level's price";
}

TEST_F(UpgradeCellTest, AnyInventoryChangeRecoloursTheButtonByAffordability) {
    const sq::Color authored = BuyColour();
    InventoryManager::AddToItem("Gem", 1);  // a cell without content ignores the change
    EXPECT_EQ(BuyColour(), authored);
    EXPECT_EQ(log->Count(sq::LogType::Error) + log->Count(sq::LogType::Exception), 0u);

    // The balance is 0 against a price of 100, so this is the colour for too little money.
    Fill("Swim", 0);
    const sq::Color red = BuyColour();
    InventoryManager::AddToItem("Money", 100);
    const sq::Color white = BuyColour();
    EXPECT_NE(red, white);
    InventoryManager::AddToItem("Gem", 1);
    EXPECT_EQ(BuyColour(), white) << "any kind refreshes; the money still covers the price";
    // 99 is one below the price, so the button must go back to the first colour.
    InventoryManager::Withdraw("Money", 1);
    EXPECT_EQ(BuyColour(), red);
}

// The first click fails with no money and must leave the purchase text empty; the second pays
// exactly 100 and brings the balance to 0.
TEST_F(UpgradeCellTest, AClickBuysAndRecordsThePurchaseTextOnlyOnSuccess) {
    Fill("Swim", 0);
    cell->BuyButton()->Press();
    EXPECT_EQ(Info("Swim")->Level(), 0) << "short of money";
    EXPECT_EQ(UpgradeManager::PurchasedUpgrades(), "");
    InventoryManager::AddToItem("Money", 100);
    cell->BuyButton()->Press();
    EXPECT_EQ(Info("Swim")->Level(), 1);
    EXPECT_EQ(InventoryManager::GetItemCount("Money"), 0);
    EXPECT_EQ(UpgradeManager::PurchasedUpgrades(), "S_0_100;");
    // +6 is the step from nothing to the first speed, so the cell still shows the offer for level
    // 0. A refreshed cell would show +1.
    EXPECT_EQ(Text("Panel/Name"), "Flippers +6") << "the owner refreshes the cell, not the click";
}

}  // namespace
}  // namespace Game
