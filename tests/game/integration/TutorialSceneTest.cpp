// The shipped map scene's tutorial: on a first launch every sequence is prepared and none is
// completed without playing, the arrow flies over the lift; walking into the lift completes the
// first sequence, shows the message and then the hand on Down, and a reload replays nothing.
// The step kinds and the arrow are then driven on the shipped diver with the tutorial done.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/core/SaveManager.h"
#include "game/economy/ItemAsset.h"
#include "game/level/LiftWindow.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandUI.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/tutorial/TutorialStepKinds.h"
#include "game/tutorial/UITutorialControler.h"
#include "game/tutorial/UITutorialWindow.h"
#include "tests/game/integration/SceneTestSupport.h"

namespace sq::test {
namespace {

using Game::Player;
using Tutorial::TutorialArrowType;

// Fixture for the shipped tutorial. OpenMap loads the map in a chosen language and picks up the
// tutorial controller and its arrow; the small readers then show the completed names, the current
// sequence and the message window. Tests that need a quiet tutorial call CompleteAll before
// OpenMap, so the names are already there when the controller comes up.
class TutorialScene : public ReefScene {
protected:
    void SetUp() override {
        ReefScene::SetUp();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        SceneManager::SetBuildScenes({"Map"});
    }
    // Localization is up before the map, as after the loading scene in the game.
    void OpenMap(ZUV::Localization::Language language = ZUV::Localization::Language::English) {
        ZUV::LocalizationManager::Initialize(std::make_unique<ZUV::Localization::LocalizationResources>(),
                                             language);
        // The inventory is loaded before the map, so the scene's objects find it ready when they
        // are created.
        Game::InventoryManager::Load();
        SceneManager::LoadScene("Map");
        Frames(1);
        controller = Engine::FindObjectOfType<Game::GameController>();
        ASSERT_NE(controller, nullptr) << Errors();
        diver = controller->GetPlayer();
        lift = controller->GetLift();
        tutorial = controller->GetTutorialController();
        ASSERT_NE(tutorial, nullptr);
        arrow = tutorial->Arrow();
        ASSERT_NE(arrow, nullptr);
    }
    // Gives direct access to the list in the saved state, so CompleteAll can add to it. It is
    // fetched anew on each call, which keeps it valid after the state has been reset in the reload
    // test.
    static std::vector<std::string>& Completed() {
        return SaveManagerPackage::GameStateManager::GameState().TutorialState.CompletedTutorialSequenceNames;
    }
    // Returns a fixed text when no sequence is running, so a test can compare it without a null
    // check.
    std::string Current() const {
        Tutorial::TutorialSequence* s = tutorial->CurrentSequence();
        return s ? s->Name() : "(none)";
    }
    // Null while there is no message controller, so tests assert the result before using it.
    Tutorial::UITutorialWindow* Messages() const {
        Tutorial::UITutorialControler* c = Tutorial::UITutorialControler::Instance();
        return c ? c->Window() : nullptr;
    }
    // Marks every shipped sequence done, so the steps and the arrow can be driven by hand.
    void CompleteAll() {
        // The names must match those of the sequences in the scene. A newly shipped sequence has
        // to be added here too, or it would run during the tests that expect no current sequence.
        // Nothing checks for duplicates, so one call on a fresh state is enough.
        for (const char* name :
             {"Level1_WalkToLift", "Level1_LiftDown", "Level1_MineFirst", "Level1_RideUp", "Level1_Exchange",
              "Level1_BuyFloor", "Level1_BuildShop", "Level1_BuyUpgrade", "Level2_Arrival"})
            Completed().push_back(name);
    }

    // Both pointers belong to the scene. After the scene is destroyed they must not be used until
    // OpenMap has fetched them again.
    Tutorial::TutorialController* tutorial = nullptr;
    Tutorial::TutorialArrow* arrow = nullptr;
};

TEST_F(TutorialScene, AFirstLaunchPreparesEverySequenceCompletesNoneAndFliesTheArrowOverTheLift) {
    OpenMap();
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Completed().empty()) << "completed without playing: " << Completed().front();
    EXPECT_EQ(Lines("keeps the always-ready force-end condition", LogType::Warning), 0u);
    size_t sequences = 0;
    for (auto* s : Engine::FindObjectsOfType<Tutorial::TutorialSequence>()) {
        ++sequences;
        const Conditions::ConditionData* end = s->_forceEndConditionData.get();
        // A missing force end is allowed. A Dummy condition is not: being ready at all times, it
        // would let the sequence end without being played.
        EXPECT_TRUE(!end || end->GetTypeCondition() != Conditions::TypeCondition::Dummy)
            << s->Name() << " relies on an always-ready force end";
    }
    // The count must match the sequences found in the scene exactly, while the check below only
    // sets a lower bound, so more sequences can be added without changing it.
    EXPECT_EQ(tutorial->PreparedCount(), sequences);
    EXPECT_GE(sequences, 9u);
    ASSERT_EQ(Current(), "Level1_WalkToLift");

    // The lift is within the long range: the arrow lands on the lift's point and turns like it.
    Transform* target = lift->TutorialArrowTarget();
    ASSERT_EQ(arrow->Target(), target);
    EXPECT_TRUE(arrow->IsViewVisible());
    // Gives the arrow time to fly from its starting place to the lift before its position is
    // measured.
    Frames(120);
    EXPECT_TRUE(arrow->IsNearTarget());
    EXPECT_LT(Vector3::Distance(arrow->transform().position(), target->position() + arrow->_offsetFromTarget),
              1e-3f);
    // Both vectors have length 1, so a distance of 0.05 allows a tilt of just under 3 degrees.
    EXPECT_LT(Vector3::Distance(arrow->transform().forward(), Vector3::down()), 0.05f)
        << "the arrow points down at the lift";
    EXPECT_EQ(Errors(), "");
}

// Follows one sequence to its end and into the next, then saves and reloads to see that progress
// is kept by sequence.
TEST_F(TutorialScene, WalkingIntoTheLiftCompletesTheFirstSequenceAndAReloadReplaysNothing) {
    OpenMap();
    WalkIntoLift();
    Frames(1);
    EXPECT_EQ(Completed(), std::vector<std::string>{"Level1_WalkToLift"});
    EXPECT_EQ(Current(), "Level1_LiftDown");
    ASSERT_NE(Messages(), nullptr);
    ASSERT_TRUE(Messages()->IsShowing());
    EXPECT_NE(Messages()->ShownText().find("Press DOWN"), std::string::npos) << Messages()->ShownText();
    EXPECT_FALSE(arrow->IsViewVisible()) << "a message step has no arrow";

    // Closing the message is what moves the sequence on from its message step to the hand on the
    // button.
    Tap(&Messages()->CloseButton()->gameObject());
    EXPECT_FALSE(Messages()->gameObject().activeSelf());
    Tutorial::TutorialHandUI* hand = tutorial->Hand(Tutorial::TutorialHandType::LiftDownButton);
    ASSERT_NE(hand, nullptr) << "the lift window's Down button carries a hand";
    // The Down hand must be visible together with its parents, whereas for the Up hand below its
    // own flag being off is enough.
    EXPECT_TRUE(hand->gameObject().activeInHierarchy());
    Tutorial::TutorialHandUI* up = tutorial->Hand(Tutorial::TutorialHandType::LiftUpButton);
    ASSERT_NE(up, nullptr);
    EXPECT_FALSE(up->gameObject().activeSelf());

    // Saved, read back and played again: the completed sequence stays done.
    SaveManagerPackage::SaveManager::SaveGameState();
    SceneManager::DestroyAll();  // the scene holds references into the tree it is leaving
    // Drops the state held in memory, so the completed name checked after the reload can only come
    // from what was saved. Without this the reload would prove nothing about saving.
    SaveManagerPackage::GameStateManager::ResetForTests();
    OpenMap();
    EXPECT_EQ(Completed(), std::vector<std::string>{"Level1_WalkToLift"});
    // The second sequence was under way but not finished, so it is current again after the reload.
    EXPECT_EQ(Current(), "Level1_LiftDown");
    // One of the nine sequences is completed, and a completed one is not prepared again.
    EXPECT_EQ(tutorial->PreparedCount(), 8u);
}

TEST_F(TutorialScene, OnTheSecondIslandTheArrivalMessagePlaysInThePlayersLanguageAndTheFirstSessionIsPast) {
    // The level has to be chosen before the map is opened, because the scene comes up for the
    // level named in the saved state.
    SaveManagerPackage::GameStateManager::GameState().LevelStates.CurrentLevelStateId = "Level2";
    OpenMap(ZUV::Localization::Language::Russian);
    EXPECT_EQ(Current(), "Level2_Arrival");
    ASSERT_NE(Messages(), nullptr);
    EXPECT_TRUE(Messages()->IsShowing()) << "its message shows at once, from the controller's creation step";
    EXPECT_NE(Messages()->ShownText().find("Новый остров!"), std::string::npos) << Messages()->ShownText();
    // Everything of level 1 with a real force end is past; the walk to the lift waits for level 1.
    EXPECT_EQ(Completed().size(), 7u);
    // Together with the size of 7 this accounts for the nine sequences: the arrival is still
    // playing, the walk to the lift is still waiting, and the other seven are past.
    EXPECT_EQ(std::count(Completed().begin(), Completed().end(), "Level1_WalkToLift"), 0);
    EXPECT_EQ(Errors(), "");
}

// Builds a fresh lift step whose arrow type is OnGround. That setting is what the two lift cases
// in the table are about: the same step ends while swimming and goes on while on the island.
std::unique_ptr<Tutorial::TutorialStep> OnGroundLiftStep() {
    auto s = std::make_unique<Tutorial::EnterToLiftStep>();
    s->_tutorialArrowType = TutorialArrowType::OnGround;
    return s;
}

// One row of the step table. The step is made by a function and not stored, so it is built inside
// the loop, once the map is open and its assets can be loaded.
struct KindCase {
    const char* name;
    std::function<std::unique_ptr<Tutorial::TutorialStep>()> make;
    bool swimming;
    // Both flags describe the total so far: a step that ends in Start has true in both, and one
    // that ends in its first updates has false and then true.
    bool endsAtStart, endsAfterAFrame;
    const char* error;  // expected error line, or empty
};

TEST_F(TutorialScene, StepKindsEndWhenTheirThingHasHappened) {
    CompleteAll();
    OpenMap();
    // Chosen to lie between the two amounts in the table: 50 covers the 40 of the first case but
    // not the 400 of the second.
    Game::InventoryManager::AddToItem("Money", 50);
    const KindCase cases[] = {
        {"resources already held",
         [] {
             auto s = std::make_unique<Tutorial::HasResourcesStep>();
             s->_items = {Game::ItemInstance(Resources::Load<Game::ItemAsset>("ItemAssets/Money"), 40)};
             return s;
         },
         false, true, true, ""},
        {"resources not held",
         [] {
             auto s = std::make_unique<Tutorial::HasResourcesStep>();
             s->_items = {Game::ItemInstance(Resources::Load<Game::ItemAsset>("ItemAssets/Money"), 400)};
             return s;
         },
         false, false, false, ""},
        {"on-ground lift step while swimming", [] { return OnGroundLiftStep(); }, true, false, true, ""},
        {"on-ground lift step on the island", [] { return OnGroundLiftStep(); }, false, false, false, ""},
        {"missing mining object",
         [] { return std::make_unique<Tutorial::EndMiningStep>(); },  // type None: no object
         false, false, false, "mine is null for type = None. Although there is tutorial step"},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the log so an error from an earlier case cannot satisfy the check of a later
        // one.
        log_->Clear();
        // The motion is set before the step starts, so the step meets the diver already swimming
        // or already on the ground.
        diver->ChangeMotion(c.swimming ? Player::PlayerMotionStateType::InWater
                                       : Player::PlayerMotionStateType::InGround);
        std::unique_ptr<Tutorial::TutorialStep> step = c.make();
        int ends = 0;
        // Declared after the counter and the step, so it is disconnected first when the loop body
        // ends and the handler never outlives the counter it writes to.
        ScopedConnection end = step->OnEnd().Connect([&] { ++ends; });
        // The order a step goes through: prepared with the arrow, started, updated frame by frame,
        // and destroyed at the end.
        step->Prepare(arrow);
        step->Start();
        EXPECT_EQ(ends, c.endsAtStart ? 1 : 0);
        // Several updates are made so that a step signalling its end again on a later one would
        // push the count above 1.
        for (int i = 0; i < 3; ++i)
            step->Update();
        EXPECT_EQ(ends, c.endsAfterAFrame ? 1 : 0) << "ends at most once";
        // An empty text skips this check. At least one line is asked for, not exactly one, since
        // the step is updated several times and may report more than once.
        if (*c.error) {
            EXPECT_GE(Lines(c.error, LogType::Error), 1u) << Errors();
        }
        step->OnDestroy();
    }
}

TEST_F(TutorialScene, TheArrowHidesWhileSwimmingOrSinkingAndSwitchesToNearFartherAwayWithTheLongRange) {
    CompleteAll();
    OpenMap();
    ASSERT_EQ(Current(), "(none)");
    GameObject* goal = GameObject::Create("Goal");
    goal->transform().SetPosition(diver->WorldPosition() + Vector3{10, 0, 0});
    // An angle clearly different from 0, so the view's rotation tells the two modes apart: 30
    // while the arrow hovers over the diver, 0 once it is at the target.
    arrow->_onGroundData.ZRotation = 30;

    arrow->SetContent(&goal->transform(), TutorialArrowType::OnGround, Tutorial::TutorialArrowRange::Default);
    Frames(60);
    EXPECT_TRUE(arrow->IsViewVisible());
    EXPECT_FALSE(arrow->IsNearTarget());
    EXPECT_LT(
        Vector3::Distance(arrow->transform().position(), diver->WorldPosition() + arrow->_offsetFromPlayer),
        1e-3f)
        << "far: it hovers over the diver";
    EXPECT_NEAR(arrow->_view->transform().localEulerAngles().z, 30, 0.5f);

    // Same target and same arrow type as before; only the range changes, so the switch from far to
    // near comes from the range alone.
    arrow->SetContent(&goal->transform(), TutorialArrowType::OnGround, Tutorial::TutorialArrowRange::Long);
    Frames(120);
    EXPECT_TRUE(arrow->IsNearTarget()) << "10 m is near for the long range";
    EXPECT_LT(Vector3::Distance(arrow->transform().position(),
                                goal->transform().position() + arrow->_offsetFromTarget),
              1e-3f);
    EXPECT_NEAR(arrow->_view->transform().localEulerAngles().z, 0, 0.5f);

    // The arrow takes up a change of motion on the next frame, hence one frame before each check.
    diver->ChangeMotion(Player::PlayerMotionStateType::InWater);
    Frames(1);
    EXPECT_FALSE(arrow->IsViewVisible()) << "an island arrow hides in the water";
    // Back on the ground the arrow must return, which also makes sure that the sinking check
    // starts from a visible arrow.
    diver->ChangeMotion(Player::PlayerMotionStateType::InGround);
    Frames(1);
    EXPECT_TRUE(arrow->IsViewVisible());
    diver->ChangeMotion(Player::PlayerMotionStateType::Sinking);
    Frames(1);
    EXPECT_FALSE(arrow->IsViewVisible()) << "hidden while sinking";
}

}  // namespace
}  // namespace sq::test
