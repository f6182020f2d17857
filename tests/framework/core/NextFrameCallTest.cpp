/*
 * Checks the queue that runs calls in the next frame: order, duplicates, failures, destroyed
 * targets, other threads, saving preferences and allocations. Calls go in through Add or
 * AddOneTimeCall and are drained by an agent as the engine ticks, so nothing runs until a frame
 * passes and an agent exists. That agent can be made only from the main thread, which decides the
 * order of steps in the threading tests.
 */
#include "framework/core/NextFrameCall.h"

#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <thread>

#include "AllocationCounter.h"
#include "FrameworkTest.h"
#include "engine/prefs/PlayerPrefs.h"

using namespace ZUV::Utility;
using Strings = std::vector<std::string>;

struct NextFrameCallTest : ZUV::test::FrameworkTest {
    Strings calls;
    Action Note(std::string name) {
        return Action([this, name] { calls.push_back(name + "@" + std::to_string(sq::Time::frameCount())); });
    }
};

TEST_F(NextFrameCallTest, AddRunsEachCallNextFrameAndOneTimeCallsOnce) {
    // The same Action objects are passed again below, since AddOneTimeCall recognises a duplicate
    // by equality.
    Action twice = Note("twice"), once = Note("once");
    NextFrameCall::Add(twice);
    NextFrameCall::Add(twice);
    NextFrameCall::AddOneTimeCall(once);
    NextFrameCall::AddOneTimeCall(once);
    EXPECT_TRUE(NextFrameCall::Contains(once));
    // Two for the plain call, which may be queued repeatedly, and one for the one-time call.
    EXPECT_EQ(NextFrameCall::QueuedCount(), 3u);
    EXPECT_TRUE(calls.empty());
    Frames(1);
    EXPECT_EQ(calls, (Strings{"twice@1", "twice@1", "once@1"}));
    EXPECT_FALSE(NextFrameCall::Contains(once));
    EXPECT_FALSE(NextFrameCall::pending());
}

TEST_F(NextFrameCallTest, CallQueuedDuringTheDrainRunsTheFollowingFrame) {
    Action later = Note("later");
    NextFrameCall::Add(Action([&] {
        calls.push_back("first@" + std::to_string(sq::Time::frameCount()));
        // Added while the queue is being drained, this must wait for frame 2; running it in the
        // same drain would let a call that queues itself loop forever.
        NextFrameCall::Add(later);
        NextFrameCall::AddOneTimeCall(later);  // equal to a queued one: not again
    }));
    Frames(1);
    EXPECT_EQ(calls, (Strings{"first@1"}));
    // Two frames, so that a second copy of the call or a repeat in frame 3 would be seen.
    Frames(2);
    EXPECT_EQ(calls, (Strings{"first@1", "later@2"}));
}

TEST_F(NextFrameCallTest, FailingCallIsLoggedAndTheOthersRun) {
    NextFrameCall::Add(Action([] { throw std::runtime_error("sdk callback broke"); }));
    NextFrameCall::Add(Note("after"));
    Frames(1);
    EXPECT_EQ(calls, (Strings{"after@1"}));
    EXPECT_EQ(Lines(sq::LogType::Exception),
              Strings{"NextFrameCall std::runtime_error - sdk callback broke"});
}

TEST_F(NextFrameCallTest, NullCallIsRefused) {
    NextFrameCall::Add(Action());
    NextFrameCall::AddOneTimeCall(nullptr);
    EXPECT_EQ(Lines(sq::LogType::Error), (Strings{"NextFrameCall Please remove call to empty Action",
                                                  "NextFrameCall Please remove call to empty Action"}));
    EXPECT_EQ(NextFrameCall::QueuedCount(), 0u);
}

namespace {
// Kept outside the component so that it can be read after a target has been destroyed.
int targetHits = 0;
struct Target : sq::Component {
    void Hit() { ++targetHits; }
};
}  // namespace

TEST_F(NextFrameCallTest, CallOnADestroyedTargetIsDropped) {
    targetHits = 0;
    auto* kept =
        static_cast<Target*>(sq::GameObject::Create("kept")->AddComponent(std::make_unique<Target>()));
    auto* go = sq::GameObject::Create("target");
    auto* gone = static_cast<Target*>(go->AddComponent(std::make_unique<Target>()));
    // Target and method are passed separately, which lets the queue find out that the target is
    // gone. A pointer captured in a lambda would be hidden from it.
    NextFrameCall::Add(Action(gone, &Target::Hit));
    NextFrameCall::Add(Action(kept, &Target::Hit));
    sq::Engine::DestroyImmediate(go);
    Frames(1);  // calling the destroyed one would touch freed memory
    EXPECT_EQ(targetHits, 1);
}

TEST_F(NextFrameCallTest, CallsFromOtherThreadsRunOnceEachOnTheMainThread) {
    // Needed before the threads start, because an Add from another thread cannot make the agent.
    NextFrameCall::CheckAgent();
    constexpr int kThreads = 4, kCalls = 500;
    const std::thread::id mainThread = std::this_thread::get_id();
    std::atomic<int> ran{0}, finished{0};
    std::atomic<bool> offMain{false};
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&] {
            for (int i = 0; i < kCalls; ++i)
                NextFrameCall::Add(Action([&] {
                    ran.fetch_add(1);
                    if (std::this_thread::get_id() != mainThread) offMain = true;
                }));
            // Raised after the thread's last Add, so once it reaches 4 nothing more will be
            // queued.
            finished.fetch_add(1);
        });
    while (finished.load() < kThreads)
        Frames(1);  // the frame drains while the threads add
    for (auto& t : threads)
        t.join();
    // Picks up calls added after the last drain of the loop. In total 4 * 500 = 2000 must have
    // run, none lost and none twice.
    Frames(1);
    EXPECT_EQ(ran.load(), kThreads * kCalls);
    EXPECT_FALSE(offMain.load());
    EXPECT_TRUE(Lines(sq::LogType::Exception).empty());
}

TEST_F(NextFrameCallTest, OtherThreadBeforeTheAgentExistsLogsAndTheCallWaits) {
    ASSERT_EQ(NextFrameCall::Instance(), nullptr);
    bool ran = false;
    // Joined at once, so the call is already queued when the checks begin.
    std::thread([&] { NextFrameCall::Add(Action([&] { ran = true; })); }).join();
    ASSERT_EQ(Lines(sq::LogType::Exception).size(), 1u);
    // Position 0 means that the line starts with this text; the wording after it is left open.
    EXPECT_EQ(Lines(sq::LogType::Exception)[0].rfind("NextFrameCall std::logic_error - ", 0), 0u);
    EXPECT_EQ(NextFrameCall::Instance(), nullptr);
    Frames(3);
    EXPECT_FALSE(ran);                 // no agent, no tick
    NextFrameCall::Add(Note("main"));  // a main-thread call makes the agent
    // The waiting call was kept through three frames without an agent and now runs in frame 4
    // together with the new one.
    Frames(1);
    EXPECT_TRUE(ran);
    EXPECT_EQ(calls, (Strings{"main@4"}));
}

TEST_F(NextFrameCallTest, SavePrefsFlushesOncePerFrame) {
    // The process id keeps test processes running side by side from sharing one file.
    const std::string path =
        ::testing::TempDir() + "nextframecall-prefs-" + std::to_string(::getpid()) + ".db";
    std::filesystem::remove(path);
    ASSERT_TRUE(sq::PlayerPrefs::Open(path));
    sq::PlayerPrefs::SetInt("ZUVMainVolume", 3);
    NextFrameCall::SavePrefs();
    sq::PlayerPrefs::SetString("CurrentLanguage", "10");
    NextFrameCall::SavePrefs();
    // The flush is queued as a one-time call, so two requests make one write, which also covers
    // the value set between them.
    EXPECT_EQ(NextFrameCall::QueuedCount(), 1u);
    EXPECT_TRUE(sq::PlayerPrefs::IsDirty());
    Frames(1);
    EXPECT_FALSE(sq::PlayerPrefs::IsDirty());
    // Closing and reopening makes the check read the file, not values still in memory.
    sq::PlayerPrefs::Close();
    ASSERT_TRUE(sq::PlayerPrefs::Open(path));
    EXPECT_EQ(sq::PlayerPrefs::GetInt("ZUVMainVolume"), 3);
    sq::PlayerPrefs::Close();
    std::filesystem::remove(path);
}

TEST_F(NextFrameCallTest, TicksAllocateNothing) {
    // Making the agent allocates, so it is done before any counter lives.
    NextFrameCall::CheckAgent();
    // Calls made up front; queueing and running them must not allocate (8 fit the lists).
    int hits = 0;
    std::vector<Action> made;
    for (int i = 0; i < 8; ++i)
        made.push_back(Action([&hits] { ++hits; }));
    {
        ZUV::test::AllocationCounter count;
        for (int i = 0; i < 100; ++i)
            NextFrameCall::RunPending();  // idle
        EXPECT_EQ(count.allocations(), 0) << "idle ticks";
    }
    // Three rounds use both lists and then the first one again, so a list that lost its capacity
    // when swapped would allocate here.
    for (int round = 0; round < 3; ++round) {  // swaps the two lists back and forth
        ZUV::test::AllocationCounter count;
        for (Action& a : made)
            NextFrameCall::Add(a);
        NextFrameCall::RunPending();
        EXPECT_EQ(count.allocations(), 0) << "round " << round;
    }
    // 8 calls in 3 rounds give 24, which shows that the rounds without allocations really ran
    // their calls.
    EXPECT_EQ(hits, 24);
}
