/*
 * Opens whole test scenes and checks how the controller builds the game, ticks it and goes away.
 * Creation loads a level first and wires lift, tank and diver afterwards, so a level that can't be
 * used leaves those steps undone and the frame tick idle. Recorder objects registered with the
 * controller write to a shared log that shows tick order and frame. The other tests read the
 * engine's log, which is cleared wherever setup itself reports an expected error.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "game/core/AudioController.h"
#include "game/level/LevelContainer.h"
#include "game/level/LoaderLevel.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/ShowSinkingController.h"
#include "game/progression/BuyNextLevel.h"
#include "game/progression/ShowMoveToNextLevelController.h"
#include "game/tutorial/TutorialController.h"
#include "game/upgrades/UpgradeManager.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

using Game::GameController;

// Notes each tick as "<name>@<frame>"; `onTick` runs inside the tick.
struct Recorder : GeneralPackage::IDoUpdate {
    // Keeps a pointer to the caller's vector, so several recorders can write into one log and
    // their order can be compared. The vector must outlive them; the tests declare it first.
    Recorder(std::string n, std::vector<std::string>& l) : name(std::move(n)), log(&l) {}
    void DoUpdate(float delta) override {
        EXPECT_FLOAT_EQ(delta, 1.0f / 60.0f) << name << " is ticked with the frame time";
        // Logged before onTick runs, so whatever the callback registers can appear only after this
        // entry.
        log->push_back(name + "@" + std::to_string(Time::frameCount()));
        if (onTick) onTick();
    }
    std::string name;
    std::vector<std::string>* log;
    std::function<void()> onTick;
};

using GameControllerTest = ReefScene;

TEST_F(GameControllerTest, CreationBuildsAndWiresEveryGameplayObject) {
    Open();
    ASSERT_TRUE(controller->IsCreated()) << Errors();
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
    EXPECT_TRUE(ZUV::ADS::AdsManager::GetBannerVisible()) << "the small banner is asked for";
    EXPECT_EQ(GameController::Instance(), controller);
    EXPECT_NE(controller->GetPopupWindowsController(), nullptr);
    EXPECT_NE(controller->GetGameFactoryUI(), nullptr);

    Game::LoaderLevel* loader = controller->GetLoaderLevel();
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(GameController::GetCurrentLevelId(), "Reef") << "a first launch plays the first level";
    ASSERT_NE(controller->GetLevelContainer(), nullptr);
    EXPECT_NE(GameObject::Find("ReefIsland(Clone)"), nullptr) << "the island is built";

    EXPECT_EQ(lift->GetLiftController(), controller->GetLiftController());
    EXPECT_TRUE(lift->IsWaiting());
    ASSERT_NE(tank, nullptr);
    EXPECT_EQ(tank->MaxCapacity(), 10);
    EXPECT_EQ(tank->LevelMultiplier(), 1);
    EXPECT_TRUE(diver->IsInitialized());
    EXPECT_EQ(diver->transform().position(), Vector3(0, 0, -6)) << "moved to the level's spawn point";
    ASSERT_NE(controller->GetShowSinkingController(), nullptr);
    EXPECT_EQ(controller->GetShowSinkingController()->Time(), 0.5f);
    ASSERT_NE(controller->GetShowMoveToNextLevelController(), nullptr);
    EXPECT_EQ(controller->GetShowMoveToNextLevelController()->ShowTime(), 2.0f);
    EXPECT_EQ(Engine::FindObjectOfType<Game::BuyNextLevel>()->GetLoaderLevel(), loader);
    EXPECT_TRUE(Game::AudioController::IsAwake())
        << "the ambient sound is started through the audio controller";
    EXPECT_EQ(controller->GetTutorialController()->GetPlayer(), diver);

    // The gauge reads the diver before the tank drains: a diver moved to floor 2 pays floor 2 in
    // the very next frame.
    diver->transform().SetPosition({0, -25, 0.5f});
    // Floor 2 costs 2 units a second, so one frame takes 2 / 60, about 0.033, from the full 10.
    // With the tank ticked before the gauge, this frame would still be charged for the old floor.
    Frames(1);
    EXPECT_EQ(controller->GetLevelContainer()->GetDivingDepthGauge()->CurrentFloor(), 2);
    EXPECT_FLOAT_EQ(tank->CurrentCapacity(), 10 - 2 * kDt);
}

TEST_F(GameControllerTest, AnObjectRegisteredDuringTheTickIsTickedInTheSameFrameAfterTheEarlierOnes) {
    Open();
    std::vector<std::string> ticks;
    Recorder first("first", ticks), second("second", ticks), late("late", ticks);
    bool added = false;
    first.onTick = [&] {
        // Registers while the controller is going through its objects, so that loop has to cope
        // with a list that grows under it. The flag keeps a further tick of "first" from adding
        // "late" again.
        if (!added) controller->AddDoUpdateObject(&late);
        added = true;
    };
    controller->AddDoUpdateObject(&first);
    controller->AddDoUpdateObject(&second);
    // The number of the frame about to run, taken beforehand. If it is 8, the log must read
    // first@8, second@8, late@8: the newcomer joins at the end and isn't put off to frame 9.
    const int frame = Time::frameCount() + 1;
    Frames(1);
    const std::string f = "@" + std::to_string(frame);
    EXPECT_EQ(ticks, (std::vector<std::string>{"first" + f, "second" + f, "late" + f}));
}

// Registration doesn't filter duplicates: each call adds one more tick per frame, so callers must
// register an object once if it should tick once.
TEST_F(GameControllerTest, AnObjectRegisteredTwiceTicksTwicePerFrame) {
    Open();
    std::vector<std::string> ticks;
    Recorder twice("twice", ticks);
    controller->AddDoUpdateObject(&twice);
    controller->AddDoUpdateObject(&twice);
    Frames(2);
    // After two frames frameCount() names the second, so the first is one less. The order a, a, b,
    // b shows both entries served within each frame.
    const std::string a = "twice@" + std::to_string(Time::frameCount() - 1);
    const std::string b = "twice@" + std::to_string(Time::frameCount());
    EXPECT_EQ(ticks, (std::vector<std::string>{a, a, b, b}));
}

TEST_F(GameControllerTest, TwoControllersInTheSceneLogAndRaiseTheDuplicateWithCountAndName) {
    {
        Engine::ConstructionScope scope;
        GameObject::Create("First")->AddComponent<GameController>();
        GameObject::Create("Second")->AddComponent<GameController>();
    }  // both wake here: the first read of Instance sees two
    // Exactly one line of each kind, although both controllers wake: the duplicate is reported
    // once and not again for the second object.
    EXPECT_EQ(Lines("Singleton: there are 2 of GameController", LogType::Error), 1u) << Errors();
    EXPECT_EQ(Lines("Too many (2) prefab singletons of type: GameController", LogType::Exception), 1u)
        << Errors();
}

TEST_F(GameControllerTest, WithoutALevelContainerThePlayerIsNeverInitialised) {
    Open("Bare");
    EXPECT_TRUE(
        Lines("LoaderLevel: prefab NoContainer(Clone) not contains component LevelContainer", LogType::Error))
        << Errors();
    // Creation stops at the missing container, so what depends on the level is absent: no lift
    // controller, no tank, and a diver that stays uninitialised where the scene placed it.
    EXPECT_FALSE(controller->IsCreated());
    EXPECT_EQ(controller->GetLiftController(), nullptr);
    EXPECT_EQ(tank, nullptr);
    EXPECT_FALSE(diver->IsInitialized());

    const Vector3 start = diver->transform().position();
    EXPECT_EQ(start, Vector3(-6, 0, -6)) << "not moved to a spawn point";
    Steer({0, 1});
    Frames(30);
    Release();
    EXPECT_EQ(diver->transform().position(), start) << "the joystick moves nobody";
    EXPECT_EQ(diver->MotionState(), Game::Player::PlayerMotionStateType::None);

    // Puts the diver straight into the cabin, since steering can't bring it there. The lift was
    // never set up either and must ignore it.
    diver->transform().SetPosition(lift->transform().position());
    Frames(3);
    EXPECT_EQ(lift->GetLiftWindow(), nullptr) << "a diver in the cabin opens no window";
    EXPECT_EQ(lift->Status(), Game::Lift::LiftStatusType::None);
}

TEST_F(GameControllerTest, TheFrameTickAfterCreationStoppedEarlyDoesNothing) {
    Open("Bare");
    std::vector<std::string> ticks;
    Recorder recorder("recorder", ticks);
    controller->AddDoUpdateObject(&recorder);
    // Opening this scene logs the missing container as an error. Clearing it lets the zero count
    // below speak for the three ticks alone.
    log_->Clear();
    Frames(3);
    EXPECT_TRUE(ticks.empty());
    EXPECT_EQ(log_->Count(LogType::Error) + log_->Count(LogType::Exception), 0u) << Errors();
}

// Teardown reports the pending purchases and never builds a controller of its own, whether the
// level never loaded or the instance was already cleared by the quit.
TEST_F(GameControllerTest, TeardownNeverBuildsANewControllerNorReachesAMissingLevel) {
    for (bool emptyLevelDB : {true, false}) {
        SCOPED_TRACE(emptyLevelDB ? "empty level database, destroyed"
                                  : "quit after the instance was cleared");
        if (emptyLevelDB) {
            Resources::SetRoot(std::string(SQ_TEST_DATA_DIR) + "/EmptyLevelDB");
            // Made by hand instead of through Open(), since this pass needs just the controller.
            // The empty database leaves it without a level state, which teardown must cope with.
            GameObject::Create("GameController")->AddComponent<GameController>();
            controller = Engine::FindObjectOfType<GameController>();
            ASSERT_NE(controller, nullptr);
            EXPECT_EQ(Lines("LoaderLevel: LevelDB is Empty", LogType::Error), 1u) << Errors();
            EXPECT_EQ(controller->GetLoaderLevel()->CurrentLevelState(), nullptr);
        } else {
            // The first pass pointed the resource root at the empty database, so it has to be set
            // back before the scene opens.
            Resources::SetRoot(SQ_TEST_DATA_DIR);
            Open();
            ASSERT_TRUE(controller->IsCreated()) << Errors();
        }
        // Gives teardown something to report; an empty PurchasedUpgrades() afterwards shows that
        // it did.
        Game::UpgradeManager::AddPurchase("F_1_50 MiningItem");
        log_->Clear();
        // The quit hook clears the instance; the controller goes afterwards. (Engine::Quit itself
        // would hide a rebuilt controller: its scene sweep leaves the dying controller findable.)
        if (!emptyLevelDB) controller->OnApplicationQuit();
        // Instance() isn't called from here on, as the test itself could then create the
        // controller it checks for. It searches by type and by the name a singleton holder would
        // carry.
        Engine::Destroy(&controller->gameObject());
        Frames(1);
        EXPECT_TRUE(Engine::FindObjectsOfType<GameController>(true).empty());
        EXPECT_EQ(GameObject::Find(GameController::StaticType().fullName), nullptr)
            << "no singleton holder was made";
        EXPECT_EQ(Game::UpgradeManager::PurchasedUpgrades(), "") << "the pending record was reported";
        EXPECT_EQ(
            log_->Count(LogType::Error) + log_->Count(LogType::Exception) + log_->Count(LogType::Warning), 0u)
            << Errors();
        // Clears the scene between passes so that the second doesn't start with leftovers of the
        // first.
        Engine::Reset();
    }
}

}  // namespace
}  // namespace sq::test
