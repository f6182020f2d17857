// Sequences chosen, played and remembered by the controller; the message window's queue; the
// steps that must not crash without their scene parts. Built in code: a controller and
// sequences on plain objects, steps made directly.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/EngineTypes.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/AutoSaveController.h"
#include "game/core/GameStateManager.h"
#include "game/core/GameTypes.h"
#include "game/progression/ConditionKinds.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialEventController.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/tutorial/TutorialStepKinds.h"
#include "game/tutorial/UITutorialWindow.h"

namespace Tutorial::test {
namespace {

// A step that ends when the test says so, and counts its starts.
class ProbeStep : public TutorialStep {
public:
    // The counter stays with the test and must live as long as the step can be started; several
    // steps may share one, which then holds the sum of their starts.
    explicit ProbeStep(int* starts) : starts_(starts) {}
    void Start() override {
        TutorialStep::Start();
        ++*starts_;
    }
    void Update() override {}
    // Does nothing, so a scene torn down after the test body has returned never touches starts_,
    // which by then points at a local that is gone.
    void OnDestroy() override {}
    // Lets a test end the step from outside, in the place of the player's action. Start does not
    // complete the step, so a sequence waits here until this call.
    void Finish() { Complete(); }

private:
    int* starts_;
};

// Never ready (the lift is never at floor 7 without a gameplay controller).
std::unique_ptr<Conditions::ConditionData> NotReady() {
    auto c = std::make_unique<Conditions::ChangeFloorConditionData>();
    c->_floor = 7;
    return c;
}

// Gives each test an empty engine, an empty saved state and one controller with no sequences. A
// test adds its sequences first and then calls Init on the controller, which chooses among them.
class TutorialTest : public ::testing::Test {
protected:
    void SetUp() override {
        sq::Engine::Reset();
        // The saved state outlives a single test: without this reset, a name completed in one test
        // would keep a sequence of the same name from playing in the next.
        SaveManagerPackage::GameStateManager::ResetForTests();
        sq::RegisterEngineTypes();
        Game::RegisterGameTypes();
        sq::Debug::AddSink(log_);
        controller_ = sq::GameObject::Create("Tutorial")->AddComponent<TutorialController>();
    }
    void TearDown() override {
        // The sink goes first, so whatever the engine logs while it tears the scene down is not
        // captured.
        sq::Debug::RemoveSink(log_);
        sq::Engine::Reset();
        SaveManagerPackage::GameStateManager::ResetForTests();
        // A save asked for by a completed sequence would otherwise still be pending when the next
        // test begins.
        SaveManagerPackage::AutoSaveController::ResetSpacingForTests();
    }

    // A sequence named `name` with a force-end slot that is empty unless `keepDummyForceEnd`.
    TutorialSequence* Sequence(const std::string& name, bool keepDummyForceEnd = false) {
        auto* s = sq::GameObject::Create(name)->AddComponent<TutorialSequence>();
        s->_name = name;
        // A sequence made in code starts with a force-end condition that is already ready, so it
        // would complete without playing. An empty slot never forces the end, which is what most
        // tests need.
        if (!keepDummyForceEnd) s->_forceEndConditionData.reset();
        // Sequences are listed in the order of the calls, and the tests rely on the controller
        // trying them in that order.
        controller_->_sequences.emplace_back(s);
        return s;
    }
    // The sequence owns the step; the returned pointer is only borrowed. It stays good when more
    // steps are added, because the vector moves its unique_ptrs and not the steps they hold.
    ProbeStep* Probe(TutorialSequence* s, int* starts) {
        s->_steps.push_back(std::make_unique<ProbeStep>(starts));
        return static_cast<ProbeStep*>(s->_steps.back().get());
    }
    static void Dummy(TutorialSequence* s) { s->_steps.push_back(std::make_unique<DummyTutorialStep>()); }
    // A reference into the live state, so a test can both read the completed names and add one
    // beforehand.
    static std::vector<std::string>& Completed() {
        return SaveManagerPackage::GameStateManager::GameState().TutorialState.CompletedTutorialSequenceNames;
    }
    // Counts log entries that contain the text, not occurrences: an entry with the text in it
    // twice still adds one.
    size_t Lines(std::string_view text) const {
        size_t n = 0;
        for (const auto& e : log_->Entries())
            n += e.message.find(text) != std::string::npos;
        return n;
    }

    // Borrowed from the scene; it dangles once a test destroys the controller's object.
    TutorialController* controller_ = nullptr;
    // Instantiate gets a bare pointer, so the parsed templates are owned here and last until after
    // TearDown.
    std::vector<std::unique_ptr<sq::Template>> templates_;
    std::shared_ptr<sq::CaptureLogSink> log_ = std::make_shared<sq::CaptureLogSink>();
};

TEST_F(TutorialTest, ACompletedNameOrAReadyForceEndNeverPlays) {
    int doneStarts = 0, forcedStarts = 0, openStarts = 0;
    Probe(Sequence("Done"), &doneStarts);
    Completed().push_back("Done");
    Probe(Sequence("Forced", /*keepDummyForceEnd=*/true), &forcedStarts);
    TutorialSequence* open = Sequence("Open");
    // A force-end condition that is present but not ready must not stop the sequence from playing,
    // unlike the ready default in "Forced".
    open->_forceEndConditionData = NotReady();
    Probe(open, &openStarts);

    controller_->Init({});
    EXPECT_EQ(doneStarts, 0);
    EXPECT_EQ(forcedStarts, 0) << "the code default force-end is ready, so it completes without playing";
    EXPECT_EQ(openStarts, 1);
    // "Done" is not listed a second time, and "Forced" is remembered although its step never
    // started.
    EXPECT_EQ(Completed(), (std::vector<std::string>{"Done", "Forced"}));
    EXPECT_EQ(controller_->PreparedCount(), 1u);
    EXPECT_EQ(controller_->CurrentSequence(), open);
}

TEST_F(TutorialTest, DummyStepsCompleteInsideInitAndTheNextStartsInTheSameCall) {
    // The first dummy ends while it is being started, so the sequence has to move on to the
    // second, complete, and hand over to "Next", all before Init returns.
    TutorialSequence* quick = Sequence("Quick");
    Dummy(quick);
    Dummy(quick);
    int starts = 0;
    TutorialSequence* next = Sequence("Next");
    Probe(next, &starts);

    // Clears any earlier request, so the pending save seen below can only come from this Init.
    SaveManagerPackage::AutoSaveController::ResetSpacingForTests();
    controller_->Init({});
    EXPECT_EQ(Completed(), (std::vector<std::string>{"Quick"}));
    EXPECT_TRUE(SaveManagerPackage::AutoSaveController::ProgressSavePending())
        << "a completed sequence is progress and asks for a save";
    EXPECT_EQ(controller_->CurrentSequence(), next);
    EXPECT_EQ(starts, 1);
}

TEST_F(TutorialTest, TheEarlierOfTwoPlayableSequencesPlaysFirstAndTheSecondFollowsIt) {
    int firstStarts = 0, secondStarts = 0, waitingStarts = 0;
    TutorialSequence* first = Sequence("First");
    ProbeStep* a = Probe(first, &firstStarts);
    ProbeStep* b = Probe(first, &firstStarts);
    // Placed between the two playable sequences to show that one that cannot start yet is passed
    // over and does not hold up those after it.
    TutorialSequence* waiting = Sequence("Waiting");  // not startable yet
    waiting->_startConditionData = NotReady();
    Probe(waiting, &waitingStarts);
    TutorialSequence* second = Sequence("Second");
    ProbeStep* c = Probe(second, &secondStarts);

    controller_->Init({});
    EXPECT_EQ(controller_->CurrentSequence(), first);
    EXPECT_EQ(secondStarts, 0);
    a->Finish();
    a->Finish();  // a second trigger of an ended step changes nothing
    // Both steps share the counter: one start for a and one for b. Had the repeated Finish
    // counted, the sequence would have moved past b, and CurrentStep would no longer be b.
    EXPECT_EQ(firstStarts, 2);
    EXPECT_EQ(first->CurrentStep(), b);
    b->Finish();
    EXPECT_EQ(controller_->CurrentSequence(), second);
    EXPECT_EQ(secondStarts, 1);
    c->Finish();
    // "Waiting" is still left, but its condition is not ready, so nothing plays.
    EXPECT_EQ(controller_->CurrentSequence(), nullptr);
    EXPECT_EQ(waitingStarts, 0);
    EXPECT_EQ(Completed(), (std::vector<std::string>{"First", "Second"}));

    // Its start condition turns ready later: the tutorial event starts it.
    waiting->_startConditionData.reset();
    // An empty start condition counts as met. The controller is idle at this point, and the event
    // makes it look through its remaining sequences again.
    TutorialEventController::NotifyOnTutorialEvent();
    EXPECT_EQ(controller_->CurrentSequence(), waiting);
    EXPECT_EQ(waitingStarts, 1);
}

TEST_F(TutorialTest, ADestroyedControllerLeavesTheTutorialEvent) {
    // The event is shared by the whole program, so the test compares with a count taken before
    // Init and does not expect absolute numbers.
    const size_t before = TutorialEventController::OnTutorialEvent().ListenerCount();
    int starts = 0;
    TutorialSequence* later = Sequence("Later");
    later->_startConditionData = NotReady();
    Probe(later, &starts);
    controller_->Init({});
    EXPECT_EQ(TutorialEventController::OnTutorialEvent().ListenerCount(), before + 1);

    sq::Engine::DestroyImmediate(&controller_->gameObject());
    EXPECT_EQ(TutorialEventController::OnTutorialEvent().ListenerCount(), before);
    // The sequence sits on its own object and outlives the controller. Making it startable means
    // that a listener left behind would start it and raise the count.
    later->_startConditionData.reset();
    TutorialEventController::NotifyOnTutorialEvent();  // AddressSanitizer sees a call into the dead one
    EXPECT_EQ(starts, 0);
}

TEST_F(TutorialTest, AMessageStepWithoutAMessageWindowLogsAndEnds) {
    ShowUITutorialStep step;
    int ends = 0;
    // Connected before Start because the step ends inside that call; a later listener would miss
    // it.
    sq::ScopedConnection c = step.OnEnd().Connect([&] { ++ends; });
    step.Prepare(nullptr);
    step.Start();
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(Lines("ShowUITutorialStep: no UITutorialControler"), 1u);
}

TEST_F(TutorialTest, AContentSequenceWithoutAForceEndMemberIsNamedInAWarning) {
    // Builds a sequence from JSON, with the given members added after its type, since a member
    // left out and a member set to null are told apart only when content is read.
    auto make = [this](const std::string& fields) {
        templates_.push_back(sq::Resources::ParseTemplate(
            "Templates/Sequence",
            R"({"name": "S", "components": [{"$type": "Game.Scripts.Tutorial.TutorialSequence", )" + fields +
                "}]}"));
        sq::GameObject* go = sq::Resources::Instantiate(templates_.back().get());
        return go ? go->GetComponent<TutorialSequence>() : nullptr;
    };
    // With the member left out, the ready default from code stays in place, so the sequence can be
    // forced to complete at once and the log names it.
    TutorialSequence* lazy = make(R"("_name": "Lazy")");
    ASSERT_NE(lazy, nullptr);
    EXPECT_TRUE(lazy->CanForceComplete());
    EXPECT_EQ(Lines("'Lazy' keeps the always-ready force-end condition"), 1u);
    // An explicit null empties the slot: nothing forces the end, and no warning is due.
    TutorialSequence* careful = make(R"("_name": "Careful", "_forceEndConditionData": null)");
    ASSERT_NE(careful, nullptr);
    EXPECT_FALSE(careful->CanForceComplete());
    EXPECT_EQ(Lines("'Careful' keeps"), 0u);
}

// ---------------------------------------------------------------- the message window

class MessageWindowTest : public TutorialTest {
protected:
    void SetUp() override {
        TutorialTest::SetUp();
        // The window's references point to ids that appear further down, in its children, so they
        // can be resolved only once the whole tree is known.
        templates_.push_back(sq::Resources::ParseTemplate("Templates/TutorialWindow", R"({"name": "Window",
            "components": [{"$type": "Game.Scripts.Tutorial.UITutorialWindow", "_closeBtn": {"$ref": "close"},
                            "_text": {"$ref": "text"}, "_image": {"$ref": "image"}}],
            "children": [{"name": "Text", "components": [{"$type": "sq.Text", "id": "text"}]},
                         {"name": "Picture", "components": [{"$type": "sq.Image", "id": "image"}]},
                         {"name": "Close", "components": [{"$type": "sq.Button", "id": "close"}]}]})"));
        sq::GameObject* root = sq::Resources::Instantiate(templates_.back().get());
        ASSERT_NE(root, nullptr);
        window_ = root->GetComponent<UITutorialWindow>();
        image_ = root->transform().Find("Picture")->gameObject().GetComponent<sq::Image>();
    }
    sq::Image* image_ = nullptr;
    UITutorialWindow* window_ = nullptr;
};

TEST_F(MessageWindowTest, TwoQueuedMessagesShowOneAfterTheOtherAndEachCloseCallsItsOwnCallbackOnce) {
    int firstClosed = 0, secondClosed = 0;
    window_->Init("one", "Sprites/A", [&] { ++firstClosed; });
    window_->Init("two", "Sprites/B", [&] { ++secondClosed; });
    EXPECT_TRUE(window_->gameObject().activeSelf());
    EXPECT_EQ(window_->ShownText(), "one");
    EXPECT_EQ(image_->sprite, "Sprites/A");
    // The message on screen is not counted; only "two" is waiting.
    EXPECT_EQ(window_->QueuedCount(), 1u);

    // Closing "one" runs its callback and brings up "two" in the same call, so the window stays
    // active in between.
    window_->CloseButton()->Press();  // as the player taps OK
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 0);
    EXPECT_EQ(window_->ShownText(), "two");
    EXPECT_TRUE(window_->gameObject().activeSelf());

    // This close ends "two" and finds the queue empty, so the window hides and its text is
    // cleared.
    window_->Close();
    window_->Close();  // nothing is showing: no callback runs again
    EXPECT_EQ(firstClosed, 1);
    EXPECT_EQ(secondClosed, 1);
    EXPECT_FALSE(window_->gameObject().activeSelf());
    EXPECT_EQ(window_->ShownText(), "");
}

}  // namespace
}  // namespace Tutorial::test
