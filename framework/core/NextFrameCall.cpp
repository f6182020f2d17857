/*
 * Collects callables from different threads in a mutex-guarded queue and runs them together on a
 * later tick. Enqueue appends under the lock, raises the pending flag, then makes sure an agent
 * exists to drive the ticks. RunPending swaps the queue with an empty buffer and calls the entries
 * without holding the lock, so a running call can queue more work without deadlocking. All of this
 * shares a single State object, which the agent's awake and destroy hooks also update.
 */
#include "framework/core/NextFrameCall.h"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/core/CatchedException.h"

namespace ZUV::Utility {

namespace {

struct State {
    std::mutex lock;             // guards queue
    std::vector<Action> queue;   // filled by Add from any thread
    std::vector<Action> buffer;  // main thread: the calls of the running tick
    std::atomic<bool> pending{false};
    std::atomic<bool> agentAlive{false};
    std::atomic<std::thread::id> mainThread{std::this_thread::get_id()};
    bool running = false;
    sq::Connection resetHook;  // a reset engine starts with an empty queue
    State() {
        queue.reserve(NextFrameCall::initial_capacity);
        buffer.reserve(NextFrameCall::initial_capacity);
    }
};

// Built on first use and never deleted, so calls made during static destruction still find a valid
// queue and mutex.
State& S() {
    static State* s = new State();
    return *s;
}

// Static initialisation runs on the main thread: remember it before any SDK thread exists.
[[maybe_unused]] const bool mainThreadNoted = (S().mainThread.store(std::this_thread::get_id()), true);

void FlushPrefs() {
    sq::PlayerPrefs::Save();
}

// The action is queued before the agent is checked, so a failure there is logged but the call is
// kept.
void Enqueue(Action action, bool once) {
    if (action.IsNull()) {
        sq::Debug::LogError("NextFrameCall Please remove call to empty Action");
        return;
    }
    State& s = S();
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // The search and the push share one lock, so two threads cannot both add an equal call.
        if (once && std::find(s.queue.begin(), s.queue.end(), action) != s.queue.end()) return;
        s.queue.push_back(std::move(action));
        s.pending.store(true, std::memory_order_release);
    }
    // The lock is already released here, so neither making the agent nor logging happens while the
    // mutex is held.
    try {
        if (std::this_thread::get_id() == s.mainThread.load()) {
            NextFrameCall::CheckAgent();
        } else if (!s.agentAlive.load()) {
            throw std::logic_error(
                "the queue's agent can only be made on the main thread; this call waits until a main-thread "
                "call makes it");
        }
    } catch (...) {
        CatchedException::Log("NextFrameCall", std::current_exception());
    }
}

}  // namespace

void NextFrameCall::Add(Action action) {
    Enqueue(std::move(action), false);
}

void NextFrameCall::AddOneTimeCall(Action action) {
    Enqueue(std::move(action), true);
}

bool NextFrameCall::Contains(const Action& action) {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    return std::find(s.queue.begin(), s.queue.end(), action) != s.queue.end();
}

void NextFrameCall::SavePrefs() {
    // A free function gives equal delegates each time, so three saves before a tick leave one
    // queued flush; a lambda would be a new identity per call.
    AddOneTimeCall(Action(&FlushPrefs));
}

void NextFrameCall::RunPending() {
    State& s = S();
    // The running test stops a call that itself enters RunPending from swapping the buffer while
    // the loop below walks it.
    if (!s.pending.load(std::memory_order_acquire) || s.running) return;
    {
        std::lock_guard<std::mutex> guard(s.lock);
        // The buffer is empty here: swapping hands over the calls and keeps both capacities.
        s.queue.swap(s.buffer);
        s.pending.store(false, std::memory_order_relaxed);
    }
    s.running = true;
    for (Action& call : s.buffer) {
        if (!call.IsAlive()) continue;  // its target was destroyed meanwhile
        try {
            call();
        } catch (...) {
            CatchedException::Log("NextFrameCall", std::current_exception());
        }
    }
    // Destroys the finished calls but keeps the capacity, restoring the empty buffer that the next
    // swap relies on.
    s.buffer.clear();
    s.running = false;
}

bool NextFrameCall::pending() {
    return S().pending.load(std::memory_order_acquire);
}

size_t NextFrameCall::QueuedCount() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    return s.queue.size();
}

// Calls already swapped into the buffer by a running tick are not affected and still run.
void NextFrameCall::Clear() {
    State& s = S();
    std::lock_guard<std::mutex> guard(s.lock);
    s.queue.clear();
    s.pending.store(false, std::memory_order_relaxed);
}

void NextFrameCall::AgentAwake() {
    State& s = S();
    s.mainThread.store(std::this_thread::get_id());
    s.agentAlive.store(true);
    // Connected once, so an agent made again does not add a second reset handler.
    if (!s.resetHook.Connected()) s.resetHook = sq::Engine::OnReset([] { NextFrameCall::Clear(); });
}

void NextFrameCall::AgentOnDestroy() {
    S().agentAlive.store(false);
}

}  // namespace ZUV::Utility
