/*
 * Starts coroutines on one host component, advances the engine frame by frame and checks in which
 * frame and order their steps resume. Steps report through Mark into the shared Journal as
 * name@frame, so a single list comparison covers both order and timing. Start runs a coroutine up
 * to its first wait before it returns, which is why entries at frame 0 exist before the first
 * Frames call. Other cases end routines by handle, by host, by reset or by an exception, and check
 * what the journal then lacks.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/core/Routine.h"

using namespace sq;
using namespace sq::test;
using Strings = std::vector<std::string>;

struct Routines_ : EngineTest {
    Component* host = nullptr;
    void SetUp() override {
        EngineTest::SetUp();
        host = GameObject::Create("host")->AddComponent<Host>();
    }
    static void Mark(const std::string& s) {
        Journal().push_back(s + "@" + std::to_string(Time::frameCount()));
    }
};

Coroutine Child() {
    Routines_::Mark("child-begin");
    co_await NextFrame;
    Routines_::Mark("child-end");
}

Coroutine Parent() {
    Routines_::Mark("parent-begin");
    // The child runs inside this await: it starts in the same frame, and when it ends at frame 1
    // the parent goes on in that frame, with no frame lost between them.
    co_await Child();
    Routines_::Mark("parent-after-child");
    co_await WaitForEndOfFrame{};
    Routines_::Mark("end-of-frame");
}

TEST_F(Routines_, RunsToFirstWaitAtOnceAndNestsChildren) {
    Routines::Start(host, Parent());
    EXPECT_EQ(Journal(), (Strings{"parent-begin@0", "child-begin@0"}));
    Frames(2);
    EXPECT_EQ(Journal(), (Strings{"parent-begin@0", "child-begin@0", "child-end@1", "parent-after-child@1",
                                  "end-of-frame@1"}));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(Routines_, ScaledAndUnscaledWaitsFollowTheirClocks) {
    auto scaled = [&]() -> Coroutine {
        co_await WaitForSeconds{0.5f};
        Mark("scaled");
    };
    auto real = [&]() -> Coroutine {
        co_await WaitForSecondsRealtime{0.5f};
        Mark("real");
    };
    Routines::Start(host, scaled());
    Routines::Start(host, real());
    // With scale 0 the scaled clock stands still for 40 frames while the real one reaches 0.5 s at
    // frame 30. The scaled wait then needs its full 30 frames, so it ends at 40 + 30 = 70.
    Time::SetTimeScale(0);
    Frames(40);
    EXPECT_EQ(Journal(), (Strings{"real@30"}));
    Time::SetTimeScale(1);
    Frames(30);
    EXPECT_EQ(Journal(), (Strings{"real@30", "scaled@70"}));
}

TEST_F(Routines_, ZeroSecondWaitStillWaitsAFrame) {
    auto r = [&]() -> Coroutine {
        co_await WaitForSeconds{0};
        Mark("resumed");
    };
    Routines::Start(host, r());
    EXPECT_TRUE(Journal().empty());
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"resumed@1"}));
}

TEST_F(Routines_, ConditionAndCustomInstructionWaits) {
    bool flag = false;
    struct Countdown : CustomYieldInstruction {
        int left = 3;
        // Changes state on each poll: left goes from 3 to 2, 1 and 0, and the third poll ends the
        // wait. The await begins in frame 4 and is first polled in frame 5, hence the end at 7.
        bool keepWaiting() override { return --left > 0; }
    } countdown;
    auto r = [&]() -> Coroutine {
        co_await WaitUntil{[&] { return flag; }};
        Mark("flag");
        co_await countdown;
        Mark("countdown");
    };
    Routines::Start(host, r());
    Frames(3);
    EXPECT_TRUE(Journal().empty());
    flag = true;
    Frames(1);
    Frames(3);
    EXPECT_EQ(Journal(), (Strings{"flag@4", "countdown@7"}));
}

TEST_F(Routines_, StopByHandleByHostAndByDeactivation) {
    // name is taken by value so that it lives in the coroutine frame; a reference to the temporary
    // string would dangle once the Start statement ends.
    auto forever = [&](std::string name) -> Coroutine {
        for (;;) {
            Mark(name);
            co_await NextFrame;
        }
    };
    RoutineHandle a = Routines::Start(host, forever("a"));
    Routines::Start(host, forever("b"));
    Frames(1);
    Routines::Stop(a);
    EXPECT_FALSE(a.IsRunning());
    Frames(1);
    host->gameObject().SetActive(false);
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"a@0", "b@0", "a@1", "b@1", "b@2"}));
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

// The mended fault: waits ending in the same frame resumed in slot order, and a stopped
// routine's slot is reused by the next one started, so order changed with what ran before.
TEST_F(Routines_, WaitsEndingInTheSameFrameResumeInTheOrderTheRoutinesWereStarted) {
    auto once = [&](std::string name) -> Coroutine {
        co_await NextFrame;
        Mark(name);
    };
    RoutineHandle a = Routines::Start(host, once("a"));
    Routines::Start(host, once("b"));
    Routines::Start(host, once("c"));
    Routines::Stop(a);
    Routines::Start(host, once("d"));  // takes a's slot
    Frames(1);
    EXPECT_EQ(Journal(), (Strings{"b@1", "c@1", "d@1"}));
}

// After a reset the table is as at start, and a handle from before never matches a new routine.
TEST_F(Routines_, ResetEmptiesTheTableAndKeepsOldHandlesDead) {
    auto forever = [&]() -> Coroutine {
        for (;;)
            co_await NextFrame;
    };
    RoutineHandle old = Routines::Start(host, forever());
    Routines::Start(host, forever());
    Routines::Reset();
    EXPECT_FALSE(old.IsRunning());
    EXPECT_EQ(Routines::RunningCount(), 0u);
    RoutineHandle fresh = Routines::Start(host, forever());
    EXPECT_EQ(fresh.slot, 1u) << "slots are handed out from the start again";
    // Both handles name slot 1, so only the generation tells them apart; if it restarted with the
    // slots, old would take fresh for its own routine.
    EXPECT_NE(fresh.generation, old.generation);
    EXPECT_FALSE(old.IsRunning());
}

TEST_F(Routines_, HostDestructionEndsRoutineWithoutTouchingIt) {
    auto r = [&]() -> Coroutine {
        co_await NextFrame;
        Mark("never");
    };
    Routines::Start(host, r());
    Engine::DestroyImmediate(&host->gameObject());
    Frames(2);
    EXPECT_TRUE(Journal().empty());
    EXPECT_EQ(Routines::RunningCount(), 0u);
}

TEST_F(Routines_, FailureIsLoggedAndEndsOnlyThatRoutine) {
    auto sink = std::make_shared<CaptureLogSink>();
    Debug::AddSink(sink);
    auto bad = [&]() -> Coroutine {
        co_await NextFrame;
        throw std::runtime_error("broken step");
    };
    auto good = [&]() -> Coroutine {
        co_await NextFrame;
        co_await NextFrame;
        Mark("good");
    };
    Routines::Start(host, bad());
    Routines::Start(host, good());
    Frames(3);
    Debug::RemoveSink(sink);
    EXPECT_TRUE(sink->Contains("broken step", LogType::Exception));
    EXPECT_EQ(Journal(), (Strings{"good@2"}));
}

TEST_F(Routines_, RestartRunsTheFactoryAgainFromTheBeginning) {
    int runs = 0;
    auto factory = [&]() -> Coroutine {
        ++runs;
        co_await WaitForSeconds{10};
        Mark("finished");
    };
    // A std::function gives Start something it can call again, which Restart needs. A ready-made
    // Coroutine, as in the last check, can be run only once.
    RoutineHandle h = Routines::Start(host, std::function<Coroutine()>(factory));
    Frames(5);
    ASSERT_TRUE(Routines::Restart(h));
    EXPECT_EQ(runs, 2);
    EXPECT_TRUE(h.IsRunning());
    EXPECT_FALSE(Routines::Restart(Routines::Start(host, factory())));  // not restartable
}

TEST_F(Routines_, StoppingItselfFromInsideAStepIsSafe) {
    RoutineHandle self;
    auto r = [&]() -> Coroutine {
        co_await NextFrame;
        // self is captured by reference and assigned only when Start returns; the wait before this
        // line makes sure that has happened. Stop does not cut off the running step: it goes on to
        // the next co_await and is not resumed from there.
        Routines::Stop(self);
        Mark("after-stop");
        co_await NextFrame;
        Mark("never");
    };
    self = Routines::Start(host, r());
    Frames(3);
    EXPECT_EQ(Journal(), (Strings{"after-stop@1"}));
}
