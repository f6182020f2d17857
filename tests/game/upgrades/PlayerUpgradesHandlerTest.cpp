/*
 * Checks that constructing a PlayerUpgradesHandler is enough to put the authored default
 * instrument into the tool controller, and that without one the controller keeps no mining
 * handler.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "game/mining/InstrumentForMining.h"
#include "game/mining/PlayerToolController.h"
#include "game/upgrades/PlayerUpgradesHandler.h"

namespace Game {
namespace {

struct UpgradesHandlerFixture : ::testing::Test {
    // The engine is reset before and after each test, so objects created by one test do not reach
    // the next.
    void SetUp() override { sq::Engine::Reset(); }
    void TearDown() override { sq::Engine::Reset(); }
};

// Without upgrade levels the diver must still hold an instrument, or nothing is ever mined.
TEST_F(UpgradesHandlerFixture, TheDefaultInstrumentBecomesTheMiningTool) {
    auto* instrument = sq::GameObject::Create("Pickaxe")->AddComponent<InstrumentForMining>();
    PlayerUpgradeViewDatas views;
    views.MiningDamageUpgradeViewData.DefaultData.InstrumentToolHandler = ToolHandler(instrument);
    PlayerToolController tools(PlayerToolControllerData{}, nullptr);
    // The controller starts with no handler, which proves that the instrument found below came
    // from the upgrades handler.
    ASSERT_EQ(tools.CurrentMiningHandler(), nullptr);
    PlayerUpgradesHandler handler(views, nullptr, nullptr, &tools);
    ASSERT_NE(tools.CurrentMiningHandler(), nullptr);
    EXPECT_EQ(tools.CurrentMiningHandler()->Tool(), instrument);
}

TEST_F(UpgradesHandlerFixture, NoAuthoredInstrumentLeavesTheToolsAlone) {
    PlayerToolController tools(PlayerToolControllerData{}, nullptr);
    PlayerUpgradesHandler handler(PlayerUpgradeViewDatas{}, nullptr, nullptr, &tools);
    EXPECT_EQ(tools.CurrentMiningHandler(), nullptr);
}

}  // namespace
}  // namespace Game
