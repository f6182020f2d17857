/*
 * Checks that one persistent controller adds elapsed play time to the saved statistics, and that a
 * second controller removes itself before it can count the same seconds twice.
 */
#include "AirTestSupport.h"
#include "engine/core/SceneManager.h"
#include "game/player/StatisticController.h"

using namespace sq;
using namespace sq::test;
using Game::StatisticController;

namespace {
using AirStatistics = AirTest;
}  // namespace

TEST_F(AirStatistics, BuiltFromItsTemplateItCountsPlayTimeAcrossScenes) {
    Statistics().TotalTimeInGameInSeconds = 100;
    StatisticController* controller = StatisticController::Activate();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->gameObject().name(), "StatisticController(Clone)") << "from the template";
    EXPECT_EQ(controller->GetStatisticState(), &Statistics());
    EXPECT_EQ(controller->gameObject().scene(), SceneManager::PersistentScene()) << "survives scene changes";
    // Sixty frames of 1/60 s make one second, hence 100 to 101.
    Step(60);
    EXPECT_NEAR(Statistics().TotalTimeInGameInSeconds, 101, 1e-3f);
}

TEST_F(AirStatistics, ASecondCopyDestroysItself) {
    StatisticController* first = StatisticController::Activate();
    Ref<StatisticController> second = GameObject::Create("Copy")->AddComponent<StatisticController>();
    // The frame lets the copy's destruction finish, after which the Ref reads null.
    Step();
    EXPECT_EQ(second.Get(), nullptr);
    EXPECT_EQ(StatisticController::Instance(), first);
    // The baseline is taken after the copy is gone; 30 frames must then add 0.5 s, where two
    // counters would add 1 s.
    float before = Statistics().TotalTimeInGameInSeconds;
    Step(30);
    EXPECT_NEAR(Statistics().TotalTimeInGameInSeconds - before, 0.5f, 1e-3f) << "counted once";
}
