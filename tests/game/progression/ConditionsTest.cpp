// Every condition kind, read from content by its type name, asked with no gameplay controller
// (as in the loading scene) and in the shipped map, and written back as it was read.
#include <nlohmann/json.hpp>

#include "engine/resources/JsonWriter.h"
#include "game/level/LevelDB.h"
#include "game/progression/ConditionKinds.h"
#include "game/progression/ConditionManager.h"
#include "game/progression/MapAssetDB.h"
#include "tests/game/progression/ShippedMap.h"

namespace sq::test {
namespace {

using Conditions::ConditionData;
using Conditions::TypeCondition;

// Ownership moves to the result only when the cast succeeds. If the content is some other type,
// asset still owns the object and destroys it, and the caller gets null.
std::unique_ptr<ConditionData> Parse(const std::string& json) {
    std::unique_ptr<ScriptableObject> asset = Resources::ParseAsset("condition", json);
    auto* condition = dynamic_cast<ConditionData*>(asset.get());
    if (condition) asset.release();
    return std::unique_ptr<ConditionData>(condition);
}

// Leaves the JSON object open: the caller adds its fields, each led by a comma, and the closing
// brace. Kind("DummyConditionData") + "}" is the shortest complete condition.
std::string Kind(const char* name) {
    return std::string(R"({"$type": "Game.Scripts.Conditions.)") + name + "\"";
}

// One condition with the two answers expected of it, so that the same JSON can be asked in both
// settings.
struct Case {
    const char* what;
    std::string json;
    bool withoutController;  // no gameplay scene, fresh state with 10 money
    bool inMap;              // the shipped map just started: Level 1, lift at floor 0, 10 money
};

class ConditionKinds : public ShippedMap {
protected:
    // Builds the table for both passes of the test below. Rows hold JSON rather than parsed
    // conditions, so each pass reads its own fresh objects.
    static std::vector<Case> Cases() {
        const std::string air = R"("_upgradeAsset": {"$asset": "Upgrades/PlayerAirCapacity"})";
        // Rows about the lift, the level or an open floor turn from not ready to ready once there
        // is a map to ask, while upgrade and item rows answer the same in both. The money rows sit
        // around the 10 held: 10 is ready and 11 is not. Two entries of 6 are ready although they
        // add up to 12, because each is compared with the 10 on its own.
        return {
            {"dummy", Kind("DummyConditionData") + "}", true, true},
            {"lift at floor 0", Kind("ChangeFloorConditionData") + R"(, "_floor": 0})", false, true},
            {"lift at floor 1", Kind("ChangeFloorConditionData") + R"(, "_floor": 1})", false, false},
            {"first level", Kind("ChangeLevelConditionData") + R"(, "_level": 0})", false, true},
            {"second level", Kind("ChangeLevelConditionData") + R"(, "_level": 1})", false, false},
            {"building not built", Kind("BuildBuildingConditionData") + R"(, "_id": "Dock"})", false, false},
            {"upgrade level 0", Kind("HasUpgradeConditionData") + ", " + air + R"(, "_level": 0})", true,
             true},
            {"upgrade level 1", Kind("HasUpgradeConditionData") + ", " + air + R"(, "_level": 1})", false,
             false},
            {"floor open from the start", Kind("BuyFloorConditionData") + R"(, "_floor": 1})", false, true},
            {"floor for sale", Kind("BuyFloorConditionData") + R"(, "_floor": 2})", false, false},
            {"no items", Kind("HasResourcesConditionData") + R"(, "_items": []})", true, true},
            {"the money held",
             Kind("HasResourcesConditionData") +
                 R"(, "_items": [{"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 10}]})",
             true, true},
            {"more than held",
             Kind("HasResourcesConditionData") +
                 R"(, "_items": [{"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 11}]})",
             false, false},
            {"two entries, each held, not their sum",
             Kind("HasResourcesConditionData") +
                 R"(, "_items": [{"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 6},)"
                 R"( {"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 6}]})",
             true, true},
            {"floors for sale left", Kind("AllFloorBoughtConditionData") + "}", false, false},
        };
    }
};

// Asks the whole table twice, first with no map started and then in the shipped map.
TEST_F(ConditionKinds, EachKindAnswersWithoutAControllerAndInTheMap) {
    SaveManagerPackage::GameStateManager::GameState();
    Game::InventoryManager::Load();
    // The money rows are written around exactly 10, so the amount is set again for the second
    // pass.
    SetMoney(10);
    for (const Case& c : Cases()) {
        auto condition = Parse(c.json);
        // Stops at a row that does not parse, before the null pointer would be used.
        ASSERT_NE(condition, nullptr) << c.what;
        EXPECT_EQ(condition->IsReady(), c.withoutController) << c.what << " without a controller";
    }
    EXPECT_FALSE(Game::GameController::IsAwake()) << "asking built no controller";
    // Closes the first pass's store before Start begins the map pass.
    PlayerPrefs::Close();

    Start();
    SetMoney(10);
    for (const Case& c : Cases())
        EXPECT_EQ(Parse(c.json)->IsReady(), c.inMap) << c.what << " in the map";
    EXPECT_EQ(Errors(), "");
}

// The conditions are parsed once and asked before and after the progress, so an answer remembered
// from the first asking would fail the test.
TEST_F(ConditionKinds, ProgressMadeInTheMapMakesTheKindsReady) {
    Start();
    auto level = Parse(Kind("ChangeLevelConditionData") + R"(, "_level": 1})");
    auto built = Parse(Kind("BuildBuildingConditionData") + R"(, "_id": "Dock"})");
    auto upgrade = Parse(Kind("HasUpgradeConditionData") +
                         R"(, "_upgradeAsset": {"$asset": "Upgrades/PlayerAirCapacity"}, "_level": 2})");
    auto floor = Parse(Kind("BuyFloorConditionData") + R"(, "_floor": 3})");
    auto all = Parse(Kind("AllFloorBoughtConditionData") + "}");

    // Asking makes the saved records it reads, unbuilt and at level 0.
    EXPECT_FALSE(built->IsReady());
    // Needed for more than its answer: the lookups below find the upgrade record only because this
    // call made it.
    EXPECT_FALSE(upgrade->IsReady());
    ASSERT_NE(State().ConstructionStates.States.Find("Dock"), nullptr);
    ASSERT_NE(State().UpgradesState.UpgradeStates.Find("PlayerAirCapacity"), nullptr);
    EXPECT_EQ(State().UpgradesState.UpgradeStates.Find("PlayerAirCapacity")->Level, 0);

    State().ConstructionStates.States.Find("Dock")->IsBuilt = true;
    // Exactly the level the condition names, which shows that reaching it is enough and passing it
    // is not needed.
    State().UpgradesState.UpgradeStates.Find("PlayerAirCapacity")->Level = 2;
    BuyAllFloors();
    EXPECT_TRUE(built->IsReady());
    EXPECT_TRUE(upgrade->IsReady());
    EXPECT_TRUE(floor->IsReady());
    EXPECT_TRUE(all->IsReady());
    // Opening every floor does not move the player: the current level is still the first, so the
    // condition on the second stays unmet.
    EXPECT_FALSE(level->IsReady());
    // A current id the database does not know sits at position 0.
    Controller()->GetLoaderLevel()->CurrentLevelState()->Id = "NoSuchLevel";
    EXPECT_TRUE(Parse(Kind("ChangeLevelConditionData") + R"(, "_level": 0})")->IsReady());
}

// Both conditions lack the key they would look up. They must answer not ready, log one error and
// leave the state untouched.
TEST_F(ConditionKinds, AnEmptyBuildingIdOrAMissingUpgradeIsNotReadyAndSaysWhy) {
    SaveManagerPackage::GameStateManager::GameState();
    const struct {
        std::string json;
        const char* error;
    } cases[] = {
        {Kind("BuildBuildingConditionData") + R"(, "_id": ""})", "BuildBuildingConditionData: id is empty"},
        {Kind("HasUpgradeConditionData") + R"(, "_level": 0})",
         "HasUpgradeConditionData: upgrade asset is empty"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(Parse(c.json)->IsReady()) << c.json;
        // Exactly one line is expected, so each condition is asked only once in this loop.
        EXPECT_EQ(Lines(c.error, LogType::Error), 1u) << c.json;
    }
    // Asking with a proper id makes a record, as the test above shows, so the check for an empty
    // id has to come before the lookup.
    EXPECT_EQ(State().ConstructionStates.States.size(), 0u) << "no record under an empty id";
    EXPECT_EQ(State().UpgradesState.UpgradeStates.size(), 0u);
}

TEST_F(ConditionKinds, EveryKindComesBackFromContentAsItselfAndWritesBackTheSame) {
    // The fields text is either empty or starts with a comma, because it is put straight after
    // Kind. Several kinds share the same display text, so the enum value is what tells them apart.
    // HasResourcesConditionData reports itself as HasItems.
    const struct {
        const char* type;
        const char* fields;
        TypeCondition kind;
        const char* text;
        const char* extended;
    } kinds[] = {
        {"DummyConditionData", "", TypeCondition::Dummy, "dummy condition", "dummy extended condition"},
        {"ChangeFloorConditionData", R"(, "_floor": 3)", TypeCondition::ChangeFloor, "change floor condition",
         "change floor condition"},
        {"ChangeLevelConditionData", R"(, "_level": 1)", TypeCondition::ChangeLevel, "change level condition",
         "change level condition"},
        {"BuildBuildingConditionData", R"(, "_id": "Dock")", TypeCondition::BuildBuilding,
         "change level condition", "change level condition"},
        {"HasUpgradeConditionData",
         R"(, "_upgradeAsset": {"$asset": "Upgrades/PlayerSwimSpeed"}, "_level": 2)",
         TypeCondition::HasUpgrade, "change level condition", "change level condition"},
        {"BuyFloorConditionData", R"(, "_floor": 4)", TypeCondition::BuyFloor, "change floor condition",
         "change floor condition"},
        {"HasResourcesConditionData",
         R"(, "_items": [{"ItemAsset": {"$asset": "ItemAssets/Money"}, "Count": 5.0}])",
         TypeCondition::HasItems, "change level condition", "change level condition"},
        {"AllFloorBoughtConditionData", "", TypeCondition::AllFloorBought, "change floor condition",
         "change floor condition"},
    };
    // All kinds in one authored list, with an empty slot, as a map's win conditions hold them.
    std::string list;
    // Each entry ends in a comma, the last one too; the null that follows in the document keeps
    // the list valid JSON.
    for (const auto& k : kinds)
        list += Kind(k.type) + k.fields + "}, ";
    const std::string doc =
        R"({"$type": "MapManagerPackage.MapAsset", "SceneName": "Map", "WinConditions": [)" + list +
        R"(null], "LoseConditions": []})";
    std::unique_ptr<ScriptableObject> asset = Resources::ParseAsset("Maps/Test", doc);
    auto* map = dynamic_cast<MapManagerPackage::MapAsset*>(asset.get());
    ASSERT_NE(map, nullptr) << Errors();
    // The extra one is the empty slot, which must keep its place in the list and not be dropped.
    ASSERT_EQ(map->WinConditions.size(), std::size(kinds) + 1);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        ConditionData* c = map->WinConditions[i].get();
        ASSERT_NE(c, nullptr) << kinds[i].type;
        EXPECT_EQ(c->GetType().fullName, std::string("Game.Scripts.Conditions.") + kinds[i].type);
        EXPECT_EQ(c->GetTypeCondition(), kinds[i].kind) << kinds[i].type;
        EXPECT_EQ(c->GetTextCondition(), kinds[i].text) << kinds[i].type;
        EXPECT_EQ(c->GetExtendedTextCondition(), kinds[i].extended) << kinds[i].type;
        // No map is started and no progress made here, so 1 is the answer whether or not the
        // condition is met.
        EXPECT_EQ(c->GetCurrentProgress(), 1);
        EXPECT_EQ(c->GetCurrentProgressText(), "1");
    }
    EXPECT_EQ(map->WinConditions.back(), nullptr) << "an empty slot stays empty";
    // A null condition answers ready, so code that wants an empty slot to count as unmet has to
    // test for null itself.
    EXPECT_TRUE(Conditions::ConditionExtensions::IsSafeReady(map->WinConditions.back()));

    // Written back: the same kinds and fields (the item count's 5.0 and the references as read).
    nlohmann::ordered_json authored = nlohmann::ordered_json::parse(doc);
    authored.erase("$type");  // the document's own type is the loader's, not the asset's
    // The authored side is ordered JSON, so the comparison covers the order of the fields as well
    // as their values.
    EXPECT_EQ(WriteJson(*map), authored);
    EXPECT_EQ(Errors(), "");
}

// Checks the real content rather than a made-up document: the second level in the shipped list
// unlocks when all floors are bought.
TEST_F(ConditionKinds, ShippedSlotsHoldTheirAuthoredKinds) {
    auto* levels = Resources::Load<Game::LevelDB>("LevelDB");
    ASSERT_NE(levels, nullptr);
    // Guards the index 1 used below.
    ASSERT_GE(levels->Levels.size(), 2u);
    ASSERT_NE(levels->Levels[1].UnlockConditionData, nullptr);
    EXPECT_EQ(levels->Levels[1].UnlockConditionData->GetTypeCondition(), TypeCondition::AllFloorBought);
}

}  // namespace
}  // namespace sq::test
