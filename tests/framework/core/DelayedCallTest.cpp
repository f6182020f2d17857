/*
 * Checks when delayed, repeating and scene-bound calls run, and when they are dropped or refused.
 * Time moves only through Frames, at 1/60 second a frame, so a delay of 0.5 becomes 30 frames and
 * the results can name exact frames. Callbacks write into one list, which shows both their order
 * and their frame.
 */
#include "framework/core/DelayedCallHandler.h"

#include <stdexcept>

#include "FrameworkTest.h"
#include "engine/core/SceneManager.h"
#include "framework/core/ArgumentException.h"
#include "framework/core/CoroutineHandler.h"

using namespace ZUV::Utility;
using Strings = std::vector<std::string>;

struct DelayedCallTest : ZUV::test::FrameworkTest {
    Strings calls;
    // Stamps the name with the frame in which the callback runs, so \"real\" run in frame 30 is
    // recorded as \"real@30\". The Action refers to the fixture's list.
    Action Note(std::string name) {
        return Action([this, name] { calls.push_back(name + "@" + std::to_string(sq::Time::frameCount())); });
    }
};

TEST_F(DelayedCallTest, UnscaledAndScaledCallsFollowTheirClocks) {
    // At scale 0 only the unscaled clock moves: 0.25 s ends at frame 15 and 0.5 s at frame 30,
    // while the scaled call has not begun to count.
    sq::Time::SetTimeScale(0);
    DelayedCallHandler::DelayedCall(Note("real"), 0.5f, true);
    DelayedCallHandler::DelayedCallScaled(Note("scaled"), 0.5f, true);
    DelayedCallHandler::Invoke(nullptr, Note("invoke-real"), 0.25f, true, true);
    Frames(60);
    EXPECT_EQ(calls, (Strings{"invoke-real@15", "real@30"}));
    sq::Time::SetTimeScale(1);
    Frames(30);
    // The scale returns to 1 after frame 60, and the scaled call then needs its full 30 frames: 60
    // + 30 = 90.
    EXPECT_EQ(calls, (Strings{"invoke-real@15", "real@30", "scaled@90"}));
    EXPECT_EQ(sq::Routines::RunningCount(), 0u);
}

TEST_F(DelayedCallTest, SceneBoundCallDiesWithItsScene) {
    sq::Scene* level = sq::SceneManager::CreateScene("Level");
    // Must come before the bound calls, because their host is made in the scene that is active at
    // that moment.
    sq::SceneManager::SetActiveScene(level);
    DelayedCallHandler::DelayedCall(Note("bound"), 0.5f, false);
    DelayedCallHandler::DelayedCallScaled(Note("bound-scaled"), 0.5f, false);
    DelayedCallHandler::DelayedCall(Note("persistent"), 0.5f, true);
    ForThisScene* host = CoroutineHandler::SceneHost();
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->gameObject().name(), "CoroutineOnScene");
    EXPECT_EQ(host->gameObject().scene(), level);

    // The host belongs to the level and goes with it, taking both bound calls along before their
    // 30 frames are over.
    sq::SceneManager::UnloadSceneAsync(level);
    Frames(60);
    EXPECT_EQ(calls, (Strings{"persistent@30"}));
    EXPECT_EQ(CoroutineHandler::SceneHost(), nullptr);

    // The next bound call makes a new host in the scene that is active now.
    DelayedCallHandler::DelayedCall(Note("next"), 0.1f, false);
    ASSERT_NE(CoroutineHandler::SceneHost(), nullptr);
    EXPECT_EQ(CoroutineHandler::SceneHost()->gameObject().scene(), sq::SceneManager::GetActiveScene());
    Frames(6);
    // 0.1 s is six frames, counted from frame 60.
    EXPECT_EQ(calls.back(), "next@66");
}

TEST_F(DelayedCallTest, StopAllOnSceneSparesThePersistentHost) {
    DelayedCallHandler::DelayedCall(Note("bound"), 0.1f, false);
    auto persistent = DelayedCallHandler::DelayedCall(Note("persistent"), 0.1f, true);
    auto stopped = DelayedCallHandler::DelayedCall(Note("stopped"), 0.1f, true);
    CoroutineHandler::StopAllOnScene();
    // StopAllOnScene does not reach persistent calls, so this one has to be stopped by its handle.
    DelayedCallHandler::StopDelayedCall(stopped);
    DelayedCallHandler::StopDelayedCall({});  // none: nothing
    EXPECT_TRUE(persistent.IsRunning());
    Frames(10);
    EXPECT_EQ(calls, (Strings{"persistent@6"}));
}

TEST_F(DelayedCallTest, InvokeShorterThanAFrameRunsNextFrameWithoutHandle) {
    Frames(1);  // a frame's delta is known from now on
    auto handle = DelayedCallHandler::Invoke(nullptr, Note("soon"), 0.001f);
    // 0.001 s is less than the 1/60 s of a frame, so the call goes to the NextFrameCall queue and
    // no routine is started. The empty handle means that it cannot be stopped with
    // StopDelayedCall.
    EXPECT_EQ(handle, sq::RoutineHandle{});
    EXPECT_TRUE(NextFrameCall::pending());
    Frames(1);
    EXPECT_EQ(calls, (Strings{"soon@2"}));
}

TEST_F(DelayedCallTest, RepeatingCallGoesOnThroughFailuresUntilStopped) {
    int n = 0;
    auto handle = DelayedCallHandler::InvokeRepeating(nullptr, Action([&] {
                                                          if (++n == 2)
                                                              throw std::runtime_error("second failed");
                                                      }),
                                                      0.5f, true);
    // 95 frames leave room after the third call at 90 and end before a fourth at 120. The failure
    // at frame 60 is logged and does not end the repetition.
    Frames(95);
    EXPECT_EQ(n, 3);  // at 30, 60, 90
    EXPECT_EQ(Lines(sq::LogType::Exception), Strings{"CoroutineHandler std::runtime_error - second failed"});
    DelayedCallHandler::StopDelayedCall(handle);
    Frames(60);
    EXPECT_EQ(n, 3);
}

TEST_F(DelayedCallTest, RefusedArguments) {
    struct Case {
        const char* what;
        std::function<void()> call;
        std::string message, param;
    } cases[] = {
        {"invoke without callback", [] { DelayedCallHandler::Invoke(nullptr, Action(), 1.0f); },
         "Value cannot be null. (Parameter 'callback')", "callback"},
        {"repeat without callback", [] { DelayedCallHandler::InvokeRepeating(nullptr, nullptr, 1.0f); },
         "Value cannot be null. (Parameter 'callback')", "callback"},
        {"repeat rate 0", [] { DelayedCallHandler::InvokeRepeating(nullptr, Action([] {}), 0.0f); },
         "cannot be zero (Parameter 'repeat_rate')", "repeat_rate"},
        {"repeat rate below 0", [] { DelayedCallHandler::InvokeRepeating(nullptr, Action([] {}), -1.0f); },
         "cannot be zero (Parameter 'repeat_rate')", "repeat_rate"},
    };
    for (auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no failure";
        } catch (const ArgumentException& e) {
            EXPECT_EQ(e.what(), c.message) << c.what;
            EXPECT_EQ(e.ParamName(), c.param) << c.what;
        }
    }
    // The arguments are checked before any work begins, so a refused call leaves neither a routine
    // nor a queued call behind.
    EXPECT_EQ(sq::Routines::RunningCount(), 0u);
    EXPECT_FALSE(NextFrameCall::pending());
}

TEST_F(DelayedCallTest, RepeatingWaitRestartsARoutineInstructionFromItsBeginning) {
    int begins = 0, callbacks = 0;
    // A factory and not a coroutine, since a finished coroutine cannot be run again; each
    // repetition needs a new one.
    RoutineFactory twoFrames = [&]() -> sq::Coroutine {
        ++begins;
        co_await sq::NextFrame;
        co_await sq::NextFrame;
    };
    auto handle = CoroutineHandler::Start(twoFrames, Action([&] { ++callbacks; }), false, true);
    Frames(6);
    EXPECT_EQ(callbacks, 3);
    // Two frames a round give three callbacks in six frames, and the fourth routine has already
    // begun its wait.
    EXPECT_EQ(begins, 4);  // made again after each callback
    CoroutineHandler::Stop(handle);
}

TEST_F(DelayedCallTest, WaitRealtimeCountsFromItsCreation) {
    // The end is fixed here, before the wait is started. After 15 frames half of it has passed, so
    // the callback comes at frame 30 and not at 45.
    WaitRealtime wait(0.5f);
    Frames(15);
    auto handle = CoroutineHandler::Start(wait, Note("wait"));
    Frames(20);
    EXPECT_EQ(calls, (Strings{"wait@30"}));
    EXPECT_FALSE(handle.IsRunning());
}
