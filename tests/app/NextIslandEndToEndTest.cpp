// The first hour of the shipped game, played by the built-in player from an empty folder:
// every floor of Level 1, Level 2 bought, the boat ride, the reload into Level 2 and mining
// there; the save then holds Level 2 as current and the map scene.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "tests/app/AppProcess.h"

namespace {

using namespace sq::apptest;

TEST(NextIslandEndToEnd, TheAutoplayReachesLevel2InTheFirstHourAndMinesThere) {
    ASSERT_TRUE(fs::exists(Binary())) << "build the seaquarry target first";
    const fs::path dir = fs::temp_directory_path() / ("sq-next-island-" + std::to_string(getpid()));
    fs::remove_all(dir);
    const std::string dataDir = " --data-dir " + dir.string();

    Outcome run = Exec("--headless --autoplay --seconds 3600" + dataDir);
    ASSERT_EQ(run.code, 0) << run.out;
    for (const char* floor : {"floor bought: 2 ", "floor bought: 3 ", "floor bought: 4 ", "floor bought: 5 "})
        EXPECT_GE(Count(run.out, floor), 1) << floor << "\n" << run.out;
    const size_t bought = run.out.find("autoplay: island bought: Level2 for 3000 money");
    const size_t ride = run.out.find("autoplay: boat ride to Level2");
    const size_t reached = run.out.find("autoplay: island reached: Level2");
    ASSERT_NE(bought, std::string::npos) << run.out;
    ASSERT_NE(ride, std::string::npos) << run.out;
    ASSERT_NE(reached, std::string::npos) << run.out;
    EXPECT_LT(bought, ride);
    EXPECT_LT(ride, reached);
    EXPECT_EQ(Count(run.out, "island bought:"), 1) << "bought once";
    EXPECT_GE(Count(run.out.substr(reached), "autoplay: object mined"), 3) << "mining goes on on Level 2";

    Outcome printed = Exec("--print-save" + dataDir);
    ASSERT_EQ(printed.code, 0);
    nlohmann::json save = nlohmann::json::parse(printed.out);
    EXPECT_EQ(save["MapSwitchState"]["CurrentScene"], "Map");
    const nlohmann::json& levels = save["LevelStates"];
    EXPECT_EQ(levels["CurrentLevelStateId"], "Level2");
    EXPECT_EQ(levels["States"]["Level1"]["OpenFloorIndices"], nlohmann::json::parse("[2, 3, 4, 5]"));
    EXPECT_TRUE(levels["States"]["Level2"]["IsPurchased"].get<bool>());
    int damaged = 0;
    for (const auto& [id, o] : levels["States"]["Level2"]["MiningObjectStates"]["States"].items())
        damaged += o["DamageReceived"].get<double>() > 0 || o["WasDie"].get<bool>();
    EXPECT_GT(damaged, 0) << "Level 2's objects were mined";
    fs::remove_all(dir);
}

}  // namespace
