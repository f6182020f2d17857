// The saved JSON layout: golden texts, numbers and strings, old and foreign saves, broken
// texts, and the get-or-create operations the game fills the tree with.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "game/core/GameState.h"
#include "game/core/GameStateReader.h"
#include "game/core/GameStateWriter.h"
#include "tests/game/core/SaveTestSupport.h"

namespace SaveManagerPackage {
namespace {

using sq::test::ReadTestData;

// The tree of tests/game/core/data/filled.json, built the way the game builds it.
void Fill(GameState& s) {
    s.GeneralState.IsGDPRAccepted = true;
    s.MapSwitchState.CurrentScene = "Map_Ocean";
    // The second name holds quotes, a backslash, a two-byte UTF-8 letter and a newline, so the
    // golden text covers escaping too. The literal is split after \x9C because a hex escape takes
    // every hex digit that follows, and the b and e of the next letters would be read as part of
    // it.
    s.TutorialState.CompletedTutorialSequenceNames = {"FirstDive",
                                                      "Trade \"2\"\\\xC3\x9C"
                                                      "ber\n"};
    // The order of these three lines matters: the items are neither sorted by name nor by count,
    // and the golden test expects them back in just this order. Crystal at zero shows that an
    // empty count is still written.
    s.InventoryState.inventoryItemDatas["Money"] = 100000;
    s.InventoryState.inventoryItemDatas["MiningItem"] = 1250;
    s.InventoryState.inventoryItemDatas["Crystal"] = 0;
    s.InventoryState.WasGiveStartItems = true;
    s.SettingsState.IsMusicActive = false;
    s.StatisticState.TotalTimeInGameInSeconds = 0.1f;
    s.StatisticState.PlayerDieCount = 3;
    s.StatisticState.EndAllWallsLevels.GetStateOrCreateNew("Level_2").Floors = {1, 2};
    bool isNew = false;
    // The reference is used while more entries are added to the tree, which holds because entries
    // never move. The flag isNew is only there to fill the out parameter, and its value is ignored
    // in this function.
    LevelState& level1 = s.LevelStates.GetLevelStateOrCreateNew("Level_1", isNew);
    level1.IsPurchased = true;
    // Out of order on purpose, so that sorting the floors on the way out or in would show.
    level1.OpenFloorIndices = {2, 1};
    MiningObjectState& rock = level1.MiningObjectStates.GetMiningObjectStateOrCreateNew(
        "0f8fad5b-d9cb-469f-a165-70867728950e", isNew);
    rock.DamageReceived = 12.5f;
    rock.DieTime = 1767225600;
    rock.WasDie = true;
    level1.MiningObjectStates.GetMiningObjectStateOrCreateNew("7c9e6679-7425-40de-944b-e07fc1f90ae7", isNew)
        .DamageReceived = 33.3f;
    s.LevelStates.GetLevelStateOrCreateNew("Level_2", isNew).IsPurchased = true;
    s.LevelStates.CurrentLevelStateId = "Level_2";
    s.UpgradesState.TryGetUpgradeStateOrCreateNew("PlayerSwimSpeed").Level = 2;
    // Nothing is set on this upgrade: asking for it is enough to put an entry with level 0 in the
    // tree.
    s.UpgradesState.TryGetUpgradeStateOrCreateNew("PlayerAirCapacity");
    s.ConstructionStates.GetConstructionStateOrCreateNew("Bridge", isNew).NumberItemsToBuild = 40;
    ConstructionState& tower = s.ConstructionStates.GetConstructionStateOrCreateNew("Tower", isNew);
    tower.NumberItemsToBuild = 5;
    tower.IsBuilt = true;
}

TEST(GameStateJson, NewTreeIsTheFirstLaunchGoldenText) {
    GameState fresh;
    EXPECT_EQ(GameStateWriter::Write(fresh), ReadTestData("first-launch.json"));
}

TEST(GameStateJson, FilledTreeIsTheGoldenTextAndReadsBackUnchanged) {
    GameState built;
    Fill(built);
    const std::string golden = ReadTestData("filled.json");
    EXPECT_EQ(GameStateWriter::Write(built), golden);

    GameState read;
    std::string why;
    ASSERT_TRUE(GameStateReader::Read(golden, read, &why)) << why;
    // Writing the read tree again compares every member at once; the checks below then look at
    // single values, so that a fault shared by reader and writer cannot hide.
    EXPECT_EQ(GameStateWriter::Write(read), golden);
    // Exact equality is meant here: 0.1f has no exact binary form, so the text must lead back to
    // the very same float.
    EXPECT_EQ(read.StatisticState.TotalTimeInGameInSeconds, 0.1f);
    const LevelState* level1 = read.LevelStates.States.Find("Level_1");
    ASSERT_NE(level1, nullptr);
    EXPECT_EQ(level1->OpenFloorIndices, (std::vector<int32_t>{2, 1}));
    EXPECT_EQ(level1->MiningObjectStates.States.Find("7c9e6679-7425-40de-944b-e07fc1f90ae7")->DamageReceived,
              33.3f);
    EXPECT_EQ(read.TutorialState.CompletedTutorialSequenceNames,
              built.TutorialState.CompletedTutorialSequenceNames);
    std::vector<std::string> itemOrder;
    for (auto& [id, count] : read.InventoryState.inventoryItemDatas)
        itemOrder.push_back(id);
    EXPECT_EQ(itemOrder, (std::vector<std::string>{"Money", "MiningItem", "Crystal"}));
}

// One member of each number kind, to see exactly what is written and read back.
struct Numbers {
    float F = 0;
    double D = 0;
    int64_t L = 0;
    template <class V>
    void Visit(V& v) {
        v("F", F);
        v("D", D);
        v("L", L);
    }
};

TEST(GameStateJson, NumbersAreWrittenPlainWithAFractionAndReadBackBitForBit) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    constexpr float kInf = std::numeric_limits<float>::infinity();
    struct Case {
        float f;
        double d;
        int64_t l;
        const char* text;
    };
    // The rows sit at the edges of each kind. 9007199254740993 is 2^53 + 1, which a double cannot
    // hold, so an integer that passed through one would come back as 9007199254740992. For
    // doubles, 100000.0 is written plain but 1e15 gets an exponent. NaN and the infinities have no
    // JSON number and are written as strings.
    const Case cases[] = {
        {5.0f, 5.0, 5, R"({"F":5.0,"D":5.0,"L":5})"},
        {0.1f, 0.1, -1, R"({"F":0.1,"D":0.1,"L":-1})"},
        {-0.0f, -0.0, 0, R"({"F":-0.0,"D":-0.0,"L":0})"},
        {1e7f, 100000.0, 9007199254740993, R"({"F":10000000.0,"D":100000.0,"L":9007199254740993})"},
        {1e-7f, 1e15, std::numeric_limits<int64_t>::min(),
         R"({"F":1E-07,"D":1E+15,"L":-9223372036854775808})"},
        {std::numeric_limits<float>::max(), 0.30000000000000004, 0,
         R"({"F":3.4028235E+38,"D":0.30000000000000004,"L":0})"},
        // Its shortest float text would read back as its neighbour through a double.
        {7.038531e-26f, 123456.75, 0, R"({"F":7.038530691851209E-26,"D":123456.75,"L":0})"},
        {kNaN, -kInf, 0, R"({"F":"NaN","D":"-Infinity","L":0})"},
        {kInf, std::numeric_limits<double>::denorm_min(), 0, R"({"F":"Infinity","D":5E-324,"L":0})"},
    };
    for (const Case& c : cases) {
        Numbers n{c.f, c.d, c.l};
        EXPECT_EQ(GameStateWriter::Write(n), c.text);
        Numbers back;
        std::string why;
        ASSERT_TRUE(GameStateReader::Read(c.text, back, &why)) << c.text << ": " << why;
        // Bits are compared instead of values, since NaN is not equal to itself and -0.0 equals
        // 0.0: a plain comparison would fail the first and miss a lost sign in the second.
        EXPECT_EQ(std::bit_cast<uint32_t>(back.F), std::bit_cast<uint32_t>(c.f)) << c.text;
        EXPECT_EQ(std::bit_cast<uint64_t>(back.D), std::bit_cast<uint64_t>(c.d)) << c.text;
        EXPECT_EQ(back.L, c.l) << c.text;
    }
}

TEST(GameStateJson, ReadingTakesOtherSpellingsOfTheSameNumbers) {
    Numbers n;
    std::string why;
    // An integer is fine for a float, an exponent for a double, and 4.0 for an integer because its
    // fraction is zero; 2.5 in an integer's place is refused, as a later test shows.
    ASSERT_TRUE(GameStateReader::Read(R"({"F":3,"D":1e2,"L":4.0})", n, &why)) << why;
    EXPECT_EQ(n.F, 3.0f);
    EXPECT_EQ(n.D, 100.0);
    EXPECT_EQ(n.L, 4);
    // Beyond the largest float by less than half a step rounds down to it, not to infinity.
    ASSERT_TRUE(GameStateReader::Read(R"({"F":3.40282356e38})", n, &why)) << why;
    // The largest float is about 3.40282347e38 and the halfway point to the next step about
    // 3.40282357e38, so 3.40282356e38 still falls on the near side.
    EXPECT_EQ(n.F, std::numeric_limits<float>::max());
    // This is past the halfway point, so it becomes infinity, and the read still succeeds.
    ASSERT_TRUE(GameStateReader::Read(R"({"F":3.5e38})", n, &why)) << why;
    EXPECT_EQ(n.F, std::numeric_limits<float>::infinity());
}

TEST(GameStateJson, StringsAreEscapedAndAlwaysWrittenAsValidUtf8) {
    struct Case {
        std::string value;
        const char* text;
        // False where the value was not valid UTF-8: the replacement characters in the text cannot
        // be turned back into the bytes they stand for.
        bool readsBackEqual;
    };
    const Case cases[] = {
        {"plain", R"({"CurrentScene":"plain"})", true},
        {"q\"b\\s/\b\f\n\r\t\x01\x1f", R"({"CurrentScene":"q\"b\\s/\b\f\n\r\t\u0001\u001f"})", true},
        {std::string("nul\0byte", 8), R"({"CurrentScene":"nul\u0000byte"})", true},
        {"\xC3\x9C\xE2\x82\xAC\xF0\x9F\x90\x9F",
         "{\"CurrentScene\":\"\xC3\x9C\xE2\x82\xAC\xF0\x9F\x90\x9F\"}", true},
        // Not UTF-8: a stray byte, a cut sequence, an encoded surrogate, an overlong form.
        {"a\xFF"
         "b\xE2\x82",
         "{\"CurrentScene\":\"a\xEF\xBF\xBD"
         "b\xEF\xBF\xBD\xEF\xBF\xBD\"}",
         false},
        {"\xED\xA0\x80\xC0\xAF",
         "{\"CurrentScene\":\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"}", false},
    };
    for (const Case& c : cases) {
        MapSwitchState s;
        s.CurrentScene = c.value;
        // A part of the tree can be written and read on its own, which keeps the expected texts
        // short.
        const std::string text = GameStateWriter::Write(s);
        EXPECT_EQ(text, c.text);
        MapSwitchState back;
        std::string why;
        ASSERT_TRUE(GameStateReader::Read(text, back, &why)) << why;
        if (c.readsBackEqual) {
            EXPECT_EQ(back.CurrentScene, c.value);
        }
    }
}

TEST(GameStateJson, OldAndForeignSavesKeepTheDefaultsOfWhatTheyLack) {
    std::string filledWithoutBuildings = ReadTestData("filled.json");
    const size_t cut = filledWithoutBuildings.find(",\"ConstructionStates\"");
    ASSERT_NE(cut, std::string::npos);
    // Everything from ConstructionStates to the end is dropped and the root object closed again.
    // That gives valid JSON because the key is a member of the root; whatever followed it would be
    // lost too.
    filledWithoutBuildings = filledWithoutBuildings.substr(0, cut) + "}";

    GameState s;
    std::string why;
    ASSERT_TRUE(GameStateReader::Read(filledWithoutBuildings, s, &why)) << why;
    EXPECT_TRUE(s.ConstructionStates.States.empty());
    // The upgrades survive the cut, so the part before it was really read and not replaced by
    // defaults.
    EXPECT_EQ(s.UpgradesState.UpgradeStates.size(), 2u);

    // Each line is a different kind of foreign content: keys the tree does not know, a null in
    // place of an object, an object with only some of its members, a null inside a list, and a
    // null entry in a dictionary.
    const std::string partial = R"({
        "$type": "SaveManagerPackage.Scripts.SaveStates.GameState, Assembly-CSharp",
        "FutureState": {"Pets": [1, 2]},
        "GeneralState": null,
        "SettingsState": {"IsSoundActive": false, "Volume": 0.5},
        "TutorialState": {"CompletedTutorialSequenceNames": ["a", null, "b"]},
        "LevelStates": {"States": {"L1": {"Id": "L1"}, "L2": null}, "CurrentLevelStateId": "L1"}
    })";
    GameState p;
    ASSERT_TRUE(GameStateReader::Read(partial, p, &why)) << why;
    EXPECT_EQ(p.GeneralState.CurrentSaveVersion, 0);
    EXPECT_TRUE(p.SettingsState.IsMusicActive);
    EXPECT_FALSE(p.SettingsState.IsSoundActive);
    // The null in the list is skipped without leaving an empty name in its place.
    EXPECT_EQ(p.TutorialState.CompletedTutorialSequenceNames, (std::vector<std::string>{"a", "b"}));
    // L2 was null, so it gets no entry at all, while L1 is created with defaults for everything
    // but its Id.
    ASSERT_EQ(p.LevelStates.States.size(), 1u);
    const LevelState* l1 = p.LevelStates.States.Find("L1");
    ASSERT_NE(l1, nullptr);
    EXPECT_FALSE(l1->IsPurchased);
    EXPECT_TRUE(l1->OpenFloorIndices.empty());
    EXPECT_TRUE(l1->MiningObjectStates.States.empty());
    EXPECT_FALSE(p.MapSwitchState.CurrentScene.has_value());

    GameState empty;
    ASSERT_TRUE(GameStateReader::Read("{}", empty, &why)) << why;
    EXPECT_EQ(GameStateWriter::Write(empty), ReadTestData("first-launch.json"));
}

TEST(GameStateJson, TextsThatAreNotASaveFailAndSayWhere) {
    // The first two are not complete JSON. The last two are valid JSON with something other than
    // an object at the root, which is reported with a reason of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"", "parse error"},
        {R"({"GeneralState":{"CurrentSaveVersion":)", "parse error"},
        {"[]", "not a JSON object"},
        {"null", "not a JSON object"},
    };
    for (const auto& [text, reason] : cases) {
        GameState s;
        std::string why;
        EXPECT_FALSE(GameStateReader::Read(text, s, &why)) << text;
        EXPECT_NE(why.find(reason), std::string::npos) << text << " gave: " << why;
    }
}

// An edited or damaged save with one value of the wrong kind loses only that value.
TEST(GameStateJson, AValueOfTheWrongKindKeepsItsDefaultWithAWarningAndTheRestLoads) {
    // A warning gives the full path to the value, with list positions counted from zero: in
    // [1,2.5] the bad one is [1]. 2147483648 is one more than a 32-bit integer holds, and 1e19 is
    // whole but above the 64-bit limit of about 9.22e18, so both are out of range and not the
    // wrong kind.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"GeneralState":{"CurrentSaveVersion":"1"}})",
         "GeneralState.CurrentSaveVersion: expected an integer"},
        {R"({"GeneralState":{"CurrentSaveVersion":2147483648}})",
         "GeneralState.CurrentSaveVersion: integer out of range"},
        {R"({"LevelStates":{"States":{"L1":{"OpenFloorIndices":[1,2.5]}}}})",
         "LevelStates.States.L1.OpenFloorIndices[1]: expected a whole number"},
        {R"({"LevelStates":{"States":{"L1":{"MiningObjectStates":{"States":{"g":{"DieTime":1e19}}}}}}})",
         "LevelStates.States.L1.MiningObjectStates.States.g.DieTime: integer out of range"},
        {R"({"InventoryState":{"inventoryItemDatas":[]}})",
         "InventoryState.inventoryItemDatas: expected an object"},
        {R"({"InventoryState":{"inventoryItemDatas":{"Money":"5"}}})",
         "InventoryState.inventoryItemDatas.Money: expected a number"},
        {R"({"SettingsState":{"IsMusicActive":1}})", "SettingsState.IsMusicActive: expected true or false"},
        {R"({"MapSwitchState":{"CurrentScene":7}})", "MapSwitchState.CurrentScene: expected a string"},
        {R"({"StatisticState":[]})", "StatisticState: expected an object"},
        {R"({"LevelStates":{"States":{"L1":[{"Id":"L1"}]}}})", "LevelStates.States.L1: expected an object"},
    };
    for (const auto& [text, warning] : cases) {
        GameState s;
        std::string why;
        std::vector<std::string> warnings;
        // The read succeeds in spite of the damage. Only the list of warnings tells the caller
        // that something was left out.
        ASSERT_TRUE(GameStateReader::Read(text, s, &why, &warnings)) << text << ": " << why;
        ASSERT_EQ(warnings.size(), 1u) << text;
        EXPECT_NE(warnings[0].find(warning), std::string::npos) << text << " gave: " << warnings[0];
    }

    // The rest of a real save loads around the damaged members; damaged items leave no slot.
    std::string damaged = ReadTestData("filled.json");
    for (const auto& [from, to] :
         {std::pair<std::string, std::string>{"\"PlayerDieCount\":3", "\"PlayerDieCount\":\"0\""},
          {"\"OpenFloorIndices\":[2,1]", "\"OpenFloorIndices\":[2,\"x\",1]"},
          {"\"Crystal\":0.0", "\"Crystal\":{}"}}) {
        const size_t at = damaged.find(from);
        // A change to the golden text that removed one of these pieces has to stop the test here,
        // or that damage would silently not be done.
        ASSERT_NE(at, std::string::npos) << from;
        damaged.replace(at, from.size(), to);
    }
    GameState s;
    std::string why;
    std::vector<std::string> warnings;
    ASSERT_TRUE(GameStateReader::Read(damaged, s, &why, &warnings)) << why;
    EXPECT_EQ(warnings.size(), 3u);
    EXPECT_EQ(s.StatisticState.PlayerDieCount, 0);
    // The bad element is dropped and its neighbours close up, so the list is still usable.
    EXPECT_EQ(s.LevelStates.States.Find("Level_1")->OpenFloorIndices, (std::vector<int32_t>{2, 1}));
    EXPECT_FALSE(s.InventoryState.inventoryItemDatas.ContainsKey("Crystal"));
    EXPECT_EQ(s.InventoryState.inventoryItemDatas["Money"], 100000.0);
    EXPECT_EQ(s.LevelStates.CurrentLevelStateId, "Level_2");
    EXPECT_EQ(s.ConstructionStates.States.size(), 2u);
}

TEST(GameStateJson, GetOrCreateAddsOnceWithTheIdAndEntriesNeverMove) {
    GameState s;
    bool isNew = false;
    LevelState& first = s.LevelStates.GetLevelStateOrCreateNew("Level_1", isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(first.Id, "Level_1");
    first.OpenFloorIndices.push_back(1);
    std::vector<int32_t>& floors = first.OpenFloorIndices;  // the lift controller keeps this
    // Two thousand more entries would force a container that keeps its elements in one block to
    // move them, and the references taken above would then point to freed memory.
    for (int i = 0; i < 2000; ++i)
        s.LevelStates.GetLevelStateOrCreateNew("L" + std::to_string(i), isNew);
    // Addresses are compared, not contents: the second request must give the same entry and not an
    // equal copy.
    EXPECT_EQ(&s.LevelStates.GetLevelStateOrCreateNew("Level_1", isNew), &first);
    EXPECT_FALSE(isNew);
    EXPECT_EQ(&floors, &first.OpenFloorIndices);
    EXPECT_EQ(s.LevelStates.States.begin()->key, "Level_1");  // insertion order, not sorted
    s.LevelStates.GetLevelStateOrCreateNew("level_1", isNew);
    EXPECT_TRUE(isNew) << "keys are case-sensitive";

    MiningObjectState& rock = first.MiningObjectStates.GetMiningObjectStateOrCreateNew("g", isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(rock.Id, "g");
    EXPECT_EQ(rock.DieTime, 0);
    ConstructionState& bridge = s.ConstructionStates.GetConstructionStateOrCreateNew("Bridge", isNew);
    EXPECT_TRUE(isNew);
    EXPECT_EQ(bridge.Id, "Bridge");
    EXPECT_EQ(&s.ConstructionStates.GetConstructionStateOrCreateNew("Bridge", isNew), &bridge);
    EXPECT_FALSE(isNew);

    UpgradeState unrelated;
    // Starts at an unrelated object, so that the null checked below can only come from the failed
    // lookup.
    UpgradeState* found = &unrelated;
    EXPECT_FALSE(s.UpgradesState.TryGetUpgradeState("Speed", found));
    EXPECT_EQ(found, nullptr);
    EXPECT_TRUE(s.UpgradesState.UpgradeStates.empty()) << "looking up adds nothing";
    UpgradeState& speed = s.UpgradesState.TryGetUpgradeStateOrCreateNew("Speed");
    EXPECT_EQ(speed.Id, "Speed");
    EXPECT_EQ(speed.Level, 0);
    EXPECT_TRUE(s.UpgradesState.TryGetUpgradeState("Speed", found));
    // The lookup hands out the entry in the tree itself, so a change made through the pointer
    // changes what gets saved.
    EXPECT_EQ(found, &speed);

    StatisticLevelWithFloorsState& walls = s.StatisticState.EndAllWallsLevels.GetStateOrCreateNew("Level_3");
    EXPECT_EQ(walls.LevelId, "Level_3");
    EXPECT_EQ(&s.StatisticState.EndAllWallsLevels.GetStateOrCreateNew("Level_3"), &walls);
}

}  // namespace
}  // namespace SaveManagerPackage
