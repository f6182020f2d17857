/*
 * Drives an Animator through whole engine frames and checks which state a layer is in, how far it
 * has played and which clip events reach the object. The fixture puts an event recorder and an
 * animator on one object and gives the animator a two-layer controller built in code. A test sets
 * parameters or calls Play, advances time with Engine::Tick, then reads state names, normalized
 * times, recorded events and captured log lines. Parameters take effect at the next tick, whereas
 * Play takes effect at once. The last two tests load their controllers from asset documents
 * instead.
 */
#include "engine/anim/Animator.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/anim/AnimTypes.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace sq {
namespace {

using Strings = std::vector<std::string>;

class EventRecorder : public Component {
    // The string is the component's type name in documents: the Lift template below asks for it in
    // "$type", so the two must stay equal.
    SQ_COMPONENT(EventRecorder, "Tests.Anim.EventRecorder")
public:
    Strings events;
    std::function<void(std::string_view)> onEvent;
    void OnAnimationEvent(std::string_view name) override {
        events.emplace_back(name);
        // The callback comes last because it may destroy this very component; no member may be
        // touched after it returns.
        if (onEvent) onEvent(name);
    }
};

AnimatorTransitionData To(std::string target, std::vector<AnimatorCondition> conditions = {}) {
    AnimatorTransitionData t;
    t.to = std::move(target);
    t.conditions = std::move(conditions);
    return t;
}

// The exit time is in clip lengths, not seconds: the default 1 means the clip's end, which for the
// 0.5 s Hit clip is 0.5 s after entry.
AnimatorTransitionData AtExit(std::string target, float exitTime = 1) {
    AnimatorTransitionData t = To(std::move(target));
    t.hasExitTime = true;
    t.exitTime = exitTime;
    return t;
}

// Inside the fixture and its tests the member State(int) hides this builder, so it can be called
// by this name only from outside them.
AnimatorStateData State(std::string name, std::string clip,
                        std::vector<AnimatorTransitionData> transitions = {}) {
    return {std::move(name), std::move(clip), 1, std::move(transitions)};
}

// Base layer: Idle <-> Run on the bool "Run", any state -> Hit on the trigger "Hit", which
// returns to Idle at its end. Layer "Tool": Rest, and Swing (a tool swing with its two
// events) that returns to Rest at its end.
std::unique_ptr<AnimatorController> DiverController() {
    auto c = std::make_unique<AnimatorController>();
    c->SetName("Diver");
    c->parameters = {{"Run", "Bool", false}, {"Hit", "Trigger", false}};
    // A clip lists its name, length in seconds, whether it loops, and its events with their times
    // in seconds. EndAttack sits exactly on the end of Swing, where the exit transition is also
    // due, so the tests catch an animator that leaves the state before firing it.
    c->clips = {{"Idle", 1.0f, true, {}},
                {"Run", 0.5f, true, {{0.0f, "StepL"}, {0.25f, "StepR"}}},
                {"Hit", 0.5f, false, {}},
                {"Swing", 0.5f, false, {{0.2f, "StartAttack"}, {0.5f, "EndAttack"}}},
                {"Rest", 1.0f, true, {{0.1f, "Tick"}}}};
    AnimatorLayerData base;
    base.name = "Base";
    base.states = {State("Idle", "Idle", {To("Run", {{"Run", true}})}),
                   State("Run", "Run", {To("Idle", {{"Run", false}})}),
                   State("Hit", "Hit", {AtExit("Idle")})};
    base.anyState = {To("Hit", {{"Hit", true}})};
    AnimatorLayerData tool;
    tool.name = "Tool";
    tool.states = {State("Rest", "Rest"), State("Swing", "Swing", {AtExit("Rest")})};
    // The order fixes the indexes the tests use: 0 is Base, 1 is Tool.
    c->layers = {base, tool};
    return c;
}

class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Reset();
        RegisterAnimTypes();
        controller = DiverController();
        GameObject* go = GameObject::Create("Diver");
        recorder = go->AddComponent<EventRecorder>();
        animator = go->AddComponent<Animator>();
        // The animator gets a raw pointer while the fixture keeps ownership. TearDown resets the
        // engine before the fixture's members are destroyed, so the controller outlives the
        // animator.
        animator->SetRuntimeAnimatorController(controller.get());
        log = std::make_shared<CaptureLogSink>();
        // Added last, so the captured lines start after the set-up and a test can count warnings
        // exactly.
        Debug::AddSink(log);
    }
    void TearDown() override {
        Debug::RemoveSink(log);
        Engine::Reset();
    }
    void Frames(int n, float dt) {
        for (int i = 0; i < n; ++i)
            Engine::Tick(dt);
    }
    std::string State(int layer) const { return animator->GetCurrentStateName(layer); }
    // Time in clip lengths: 0.2 s into the 0.5 s Run clip reads 0.4, and a looping clip goes on
    // past 1.
    float Normalized(int layer) const { return animator->GetCurrentAnimatorStateInfo(layer).normalizedTime; }

    std::unique_ptr<AnimatorController> controller;
    EventRecorder* recorder = nullptr;
    Animator* animator = nullptr;
    std::shared_ptr<CaptureLogSink> log;
};

TEST_F(AnimatorTest, BoolsSwitchStatesBothWaysAndTriggersAreConsumedOnce) {
    EXPECT_EQ(State(0), "Idle");
    EXPECT_EQ(State(1), "Rest");
    animator->SetBool("Run", true);
    EXPECT_TRUE(animator->GetBool("Run"));
    EXPECT_EQ(State(0), "Idle");  // transitions happen in the frame
    Engine::Tick(0.1f);
    EXPECT_EQ(State(0), "Run");
    animator->SetBool("Run", false);
    Engine::Tick(0.1f);
    EXPECT_EQ(State(0), "Idle");

    animator->SetTrigger("Hit");
    Engine::Tick(0.1f);
    EXPECT_EQ(State(0), "Hit");
    EXPECT_FALSE(animator->GetBool("Hit"));
    Engine::Tick(0.1f);  // the consumed trigger does not restart Hit
    // The frame that enters Hit already plays its full 0.1 s there, so two frames give 0.2 s of
    // 0.5 s. A restart in the second frame would read 0.2.
    EXPECT_NEAR(Normalized(0), 0.4f, 1e-5);
    Frames(4, 0.1f);  // Hit ends at its exit time (0.5 s) and the frame's rest plays in Idle
    EXPECT_EQ(State(0), "Idle");
    // Hit had 0.2 s behind it and gets 0.4 s more. It leaves at 0.5 s, and the 0.1 s left over is
    // a tenth of the 1 s Idle clip.
    EXPECT_NEAR(Normalized(0), 0.1f, 1e-5);
}

TEST_F(AnimatorTest, AnyStateTransitionDoesNotReenterItsTargetUnlessAllowed) {
    // Editing the controller in place cannot leak into other tests, because the fixture builds a
    // new one for each test.
    controller->layers[0].anyState[0].conditions = {{"Run", true}};
    controller->layers[0].anyState[0].to = "Run";
    animator->SetRuntimeAnimatorController(controller.get());
    // Set again after each assignment of the controller, so the test does not rely on parameter
    // values surviving it.
    animator->SetBool("Run", true);
    Frames(3, 0.1f);
    // Three frames of 0.1 s in a 0.5 s clip without a restart: 0.3 / 0.5 = 0.6.
    EXPECT_NEAR(Normalized(0), 0.6f, 1e-5);

    controller->layers[0].anyState[0].canTransitionToSelf = true;
    animator->SetRuntimeAnimatorController(controller.get());
    animator->SetBool("Run", true);
    Frames(3, 0.1f);
    EXPECT_EQ(State(0), "Run");
    EXPECT_NEAR(Normalized(0), 0.2f, 1e-5);  // re-entered every frame
}

TEST_F(AnimatorTest, PlayStartsAtTheNormalizedTimeOnTheLayerAsked) {
    animator->Play("Swing", 1, 0.5f);
    EXPECT_EQ(State(1), "Swing");
    EXPECT_FLOAT_EQ(Normalized(1), 0.5f);
    Engine::Tick(0.05f);
    // The start at 0.5 is 0.25 s into the clip; 0.05 s more makes 0.30 s of 0.5 s.
    EXPECT_NEAR(Normalized(1), 0.6f, 1e-5);
    EXPECT_TRUE(recorder->events.empty());  // StartAttack lies before the start point

    animator->Play("Swing");  // already current: keeps its time
    EXPECT_NEAR(Normalized(1), 0.6f, 1e-5);
    // An explicit time restarts even the current state, unlike the call without one just above.
    animator->Play("Swing", 1, 0);
    EXPECT_FLOAT_EQ(Normalized(1), 0);
    animator->Play("Run");  // layer -1: the first layer that has it
    EXPECT_EQ(State(0), "Run");

    // Both failed calls must leave the two layers as they were and report the layer index they
    // were asked for.
    animator->Play("Swing", 0, 0);  // not on the base layer
    animator->Play("Nope", 1, 0);
    EXPECT_EQ(State(0), "Run");
    EXPECT_EQ(State(1), "Swing");
    EXPECT_TRUE(log->Contains("no state \"Swing\" on layer 0", LogType::Warning));
    EXPECT_TRUE(log->Contains("no state \"Nope\" on layer 1", LogType::Warning));

    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(1);
    // A state answers to its bare name and to its name qualified by its own layer, but not by
    // another one.
    EXPECT_TRUE(info.IsName("Swing"));
    EXPECT_TRUE(info.IsName("Tool.Swing"));
    EXPECT_FALSE(info.IsName("Base.Swing"));
    EXPECT_FLOAT_EQ(info.length, 0.5f);
    // The controller has only layers 0 and 1, so this index is out of range and must still yield
    // an info object.
    EXPECT_FALSE(animator->GetCurrentAnimatorStateInfo(2).IsName(""));
}

// One swing and what follows it, played with frames of different lengths: each event fires
// once, in order, and the exit transition happens where the swing ends, whatever the frame.
TEST_F(AnimatorTest, EventsFireOnceInOrderWhateverTheFrameLength) {
    // The lengths run from many small steps to one that covers the swing, its exit and the first
    // Tick in a single frame. At 0.35 s the third frame ends at 1.05 s, beyond the nominal second.
    for (float dt : {1 / 60.f, 0.1f, 0.35f, 1.0f, 1.05f}) {
        SCOPED_TRACE(dt);
        animator->SetRuntimeAnimatorController(controller.get());
        animator->Play("Swing", 1, 0);
        recorder->events.clear();
        float t = 0;
        // The slack stops a rounded sum just below 1 from costing one more frame.
        while (t < 1.0f - 1e-4f) {
            Engine::Tick(dt);
            t += dt;
        }
        // Swing: StartAttack at 0.2, EndAttack at its end (0.5); then Rest from 0.5: Tick at 0.6.
        EXPECT_EQ(recorder->events, (Strings{"StartAttack", "EndAttack", "Tick"}));
        EXPECT_EQ(State(1), "Rest");
        // Rest begins at 0.5 s and is 1 s long, so its normalized time equals the seconds since
        // then: 1.05 played gives 0.55. Using the summed t allows for frames that overshoot.
        EXPECT_NEAR(Normalized(1), t - 0.5f, 1e-4);
    }
}

TEST_F(AnimatorTest, LongFrameOverSeveralLoopsRepeatsEveryEventInOrder) {
    // Without this the transition from Run to Idle, which tests for false, would take the layer
    // out of Run.
    animator->SetBool("Run", true);
    animator->Play("Run", 0, 0);
    Engine::Tick(1.1f);  // Run loops every 0.5 s with steps at 0 and 0.25; Rest ticks at 0.1 each 1 s
    // Layers are played one after the other, not merged by time: all the steps up to 1.0 s come
    // before the Tick of 0.1 s. An event at the start point fires, and so does one that falls on
    // the frame's end, as the Tick at 1.1 s does.
    EXPECT_EQ(recorder->events, (Strings{"StepL", "StepR", "StepL", "StepR", "StepL", "Tick", "Tick"}));
    recorder->events.clear();
    Engine::Tick(0.4f);  // 1.1 .. 1.5: the step at 1.25 and the loop start at 1.5
    EXPECT_EQ(recorder->events, (Strings{"StepR", "StepL"}));
    EXPECT_NEAR(Normalized(0), 3.0f, 1e-5);  // whole part: loops done
}

TEST_F(AnimatorTest, ReceiverSeesTheEventTimeAndMayReplayTheLayer) {
    std::vector<float> seen;
    int replays = 0;
    recorder->onEvent = [&](std::string_view name) {
        // During the callback the layer stands at the event itself, not at the frame's end: 0.2 /
        // 0.5 = 0.4, then 0.5 / 0.5 = 1.
        seen.push_back(animator->GetCurrentAnimatorStateInfo(1).normalizedTime);
        // The counter is touched only on EndAttack and lets just the first one replay; otherwise
        // each swing would start another.
        if (name == "EndAttack" && replays++ == 0) animator->Play("Swing", 1, 0);
    };
    animator->Play("Swing", 1, 0);
    Engine::Tick(0.55f);  // StartAttack at 0.2, EndAttack at 0.5 replays: the frame's rest is dropped
    EXPECT_EQ(recorder->events, (Strings{"StartAttack", "EndAttack"}));
    EXPECT_NEAR(seen[0], 0.4f, 1e-5);
    EXPECT_NEAR(seen[1], 1.0f, 1e-5);
    EXPECT_EQ(State(1), "Swing");
    EXPECT_FLOAT_EQ(Normalized(1), 0);
    Engine::Tick(0.6f);
    // The second swing is not replayed: it ends at 0.5 s and the remaining 0.1 s reaches the Tick
    // in Rest.
    EXPECT_EQ(recorder->events, (Strings{"StartAttack", "EndAttack", "StartAttack", "EndAttack", "Tick"}));
}

TEST_F(AnimatorTest, ReceiverThatDestroysTheObjectStopsTheAnimatorSafely) {
    // A local list, because the recorder and its events go away with the object in the first
    // callback.
    Strings heard;
    recorder->onEvent = [&](std::string_view name) {
        heard.emplace_back(name);
        // Last statement on purpose: the lambda is stored in the recorder that this call destroys,
        // so its captures must not be used afterwards.
        Engine::DestroyImmediate(&recorder->gameObject());
    };
    animator->Play("Swing", 1, 0);
    animator->SetBool("Run", true);
    animator->Play("Run", 0, 0);
    Engine::Tick(1.0f);
    // The base layer plays first and its first event, at time 0, destroys the object. The later
    // steps and the whole swing on the other layer must stay silent.
    EXPECT_EQ(heard, (Strings{"StepL"}));
    // One more frame shows that the engine no longer calls the destroyed animator.
    Engine::Tick(1.0f);
}

TEST_F(AnimatorTest, UnscaledAnimatorPlaysWhileTimeIsStoppedAndSpeedScalesTime) {
    GameObject* menu = GameObject::Create("Menu");
    auto* menuEvents = menu->AddComponent<EventRecorder>();
    auto* unscaled = menu->AddComponent<Animator>();
    // Both animators use the same controller object, yet each keeps its own state and time, as the
    // differing results below show.
    unscaled->SetRuntimeAnimatorController(controller.get());
    unscaled->SetUpdateMode(AnimatorUpdateMode::UnscaledTime);
    unscaled->Play("Swing", 1, 0);
    animator->Play("Swing", 1, 0);

    Time::SetTimeScale(0);
    Engine::Tick(0.25f);
    EXPECT_FLOAT_EQ(Normalized(1), 0);
    EXPECT_TRUE(recorder->events.empty());
    // The unscaled animator got the full 0.25 s of the 0.5 s clip and so passed StartAttack at 0.2
    // s.
    EXPECT_NEAR(unscaled->GetCurrentAnimatorStateInfo(1).normalizedTime, 0.5f, 1e-5);
    EXPECT_EQ(menuEvents->events, (Strings{"StartAttack"}));

    Time::SetTimeScale(0.5f);
    animator->SetSpeed(2);
    Engine::Tick(0.2f);
    // Time scale and speed multiply: 0.2 s x 0.5 x 2 = 0.2 s played, which is 0.4 of the clip.
    EXPECT_NEAR(Normalized(1), 0.4f, 1e-5);
}

TEST_F(AnimatorTest, UnknownParameterWarnsOnceAndMissingControllerIsHarmless) {
    animator->SetBool("Swim", true);
    animator->SetBool("Swim", true);
    EXPECT_FALSE(animator->GetBool("Swim"));
    // Counted before the animator without a controller is used, since that one logs a warning too.
    EXPECT_EQ(log->Count(LogType::Warning), 1u);
    EXPECT_TRUE(log->Contains("parameter \"Swim\" does not exist in controller 'Diver'", LogType::Warning));

    auto* bare = GameObject::Create("Bare")->AddComponent<Animator>();
    bare->SetBool("Run", true);
    bare->Play("Idle");
    Engine::Tick(0.1f);
    EXPECT_EQ(bare->GetCurrentStateName(0), "");
    EXPECT_TRUE(log->Contains("Animator on 'Bare': no controller", LogType::Warning));
}

// The state machine as authored: an animator in a template names its controller document.
class AnimatorContentTest : public AnimatorTest {
protected:
    void SetUp() override {
        AnimatorTest::SetUp();
        Resources::SetRoot(SQ_TEST_DATA_DIR);
    }
    void TearDown() override {
        // Cleared before the root goes back, so nothing loaded from the test folder stays cached
        // for the content folder.
        Resources::ClearCache();
        Resources::SetRoot(std::string(SQ_CONTENT_DIR) + "/resources");
        AnimatorTest::TearDown();
    }
};

TEST_F(AnimatorContentTest, LiftDoorControllerFromJson) {
    auto tpl = Resources::ParseTemplate("Lift", R"({"name": "Lift", "components": [
        {"$type": "Tests.Anim.EventRecorder"},
        {"$type": "Animator", "controller": {"$asset": "Animators/LiftDoor"}, "updateMode": 1}]})");
    ASSERT_NE(tpl, nullptr);
    GameObject* lift = Resources::Instantiate(tpl.get());
    auto* door = lift->GetComponent<Animator>();
    auto* events = lift->GetComponent<EventRecorder>();
    ASSERT_TRUE(door->hasController());
    EXPECT_EQ(door->updateMode(), AnimatorUpdateMode::UnscaledTime);
    EXPECT_EQ(door->GetCurrentStateName(0), "Closed");

    door->SetBool("IsOpen", true);
    Engine::Tick(0.5f);
    EXPECT_EQ(door->GetCurrentStateName(0), "Opening");
    // The two frames add up to 1.1 s, which takes the door past the end of Opening.
    Engine::Tick(0.6f);  // Opening ends at 1 s and holds in Open
    EXPECT_EQ(door->GetCurrentStateName(0), "Open");
    EXPECT_EQ(events->events, (Strings{"DoorMoves", "DoorOpened"}));
    door->SetBool("IsOpen", false);
    Engine::Tick(0.1f);
    EXPECT_EQ(door->GetCurrentStateName(0), "Closed");
    EXPECT_EQ(log->Count(LogType::Error), 0u);
}

TEST_F(AnimatorContentTest, BrokenPiecesOfAControllerAreReportedAndDropped) {
    auto* broken = Resources::Load<AnimatorController>("Animators/Broken");
    ASSERT_NE(broken, nullptr);
    animator->SetRuntimeAnimatorController(broken);
    for (const char* line : {"parameter \"Speed\" has the unsupported type \"Float\"",
                             "state \"A\" of layer \"Base\" names the missing clip \"Gone\"",
                             "goes to the missing state \"Nowhere\"", "tests the missing parameter \"Speed\"",
                             "layer \"Empty\" has no states"})
        EXPECT_TRUE(log->Contains(line, LogType::Error)) << line;
    // Each error must name the file it came from, so that an author can find the broken document.
    for (const LogEntry& e : log->Entries()) {
        if (e.type == LogType::Error) {
            EXPECT_TRUE(e.message.starts_with("AnimatorController Animators/Broken.json: ")) << e.message;
        }
    }
    // Only the layer without states is dropped; the one with the faulty state and transitions
    // stays.
    EXPECT_EQ(animator->layerCount(), 1);
    animator->SetBool("Go", true);  // the valid transition still works
    Engine::Tick(0.1f);
    EXPECT_EQ(State(0), "B");
}

}  // namespace
}  // namespace sq
