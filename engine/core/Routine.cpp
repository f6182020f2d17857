/*
 * Runs coroutine routines from a table of slots. Each slot holds a stack of frames: Step resumes
 * the top one, pushes a nested routine when one is awaited, and returns to the parent when it
 * ends. ResumeAll walks the routines in start order at two points of the frame, asks Ready whether
 * each wait is over and continues those that are due. A routine stopped during its own step is
 * only flagged, because a running frame cannot be destroyed; RunFromStart cleans up once Step
 * returns.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

namespace sq {

namespace detail {

namespace {
constexpr std::size_t kFrameStep = 64, kFrameClasses = 32;  // frames up to 2 KB are kept
struct FrameLists {
    std::mutex lock;
    std::array<std::vector<void*>, kFrameClasses> free;
};
FrameLists& Frames() {
    static auto* lists = new FrameLists();  // frames may be freed during static destruction
    return *lists;
}
}  // namespace

void* AllocateFrame(std::size_t size) {
    // Rounds up to 64-byte classes: 100 bytes gives class 2, a 128-byte block from list 1. 2049
    // bytes gives 33, which is past the last class and goes straight to operator new.
    const std::size_t c = (size + kFrameStep - 1) / kFrameStep;
    if (c == 0 || c > kFrameClasses) return ::operator new(size);
    FrameLists& f = Frames();
    {
        std::lock_guard<std::mutex> hold(f.lock);
        if (auto& list = f.free[c - 1]; !list.empty()) {
            void* frame = list.back();
            list.pop_back();
            return frame;
        }
    }
    // Allocates the full class size rather than the requested one, so the block can later serve
    // any frame of that class.
    return ::operator new(c* kFrameStep);
}

void FreeFrame(void* frame, std::size_t size) noexcept {
    // Must match the class computed in AllocateFrame, or a block would land in a list whose frames
    // are larger than it.
    const std::size_t c = (size + kFrameStep - 1) / kFrameStep;
    if (c == 0 || c > kFrameClasses) return ::operator delete(frame);
    FrameLists& f = Frames();
    std::lock_guard<std::mutex> hold(f.lock);
    // Growing the list may throw, and this function is noexcept; the block is then simply deleted
    // instead of kept.
    try {
        f.free[c - 1].push_back(frame);
    } catch (...) {
        ::operator delete(frame);
    }
}

Wait MakeWait(WaitForSeconds w) {
    return TimeWait{Time::timeAsDouble() + w.seconds, false};
}
Wait MakeWait(WaitForSecondsRealtime w) {
    return TimeWait{Time::unscaledTimeAsDouble() + w.seconds, true};
}
Wait MakeWait(WaitForNextFrame) {
    return FrameWait{Time::frameCount()};
}
Wait MakeWait(WaitForEndOfFrame) {
    return EndOfFrameWait{};
}
Wait MakeWait(WaitUntil w) {
    // PredicateWait asks whether to keep waiting, so the "until" condition is negated here, while
    // WaitWhile passes through as it is.
    return PredicateWait{[c = std::move(w.condition)] { return !c(); }};
}
Wait MakeWait(WaitWhile w) {
    return PredicateWait{std::move(w.condition)};
}
Wait MakeWait(CustomYieldInstruction& w) {
    // Captures by reference: the instruction must outlive the wait.
    return PredicateWait{[&w] { return w.keepWaiting(); }};
}
Wait MakeWait(std::shared_ptr<AsyncOperation> op) {
    // A null operation counts as done. The captured pointer keeps the operation alive while the
    // routine waits.
    return PredicateWait{[op = std::move(op)] { return op && !op->isDone(); }};
}
Wait MakeWait(Coroutine&& child) {
    // Release takes the frame away from the Coroutine, whose destructor would otherwise destroy
    // it; Step then moves the handle onto the slot's stack.
    return ChildWait{child.Release()};
}
}  // namespace detail

namespace {

using Handle = std::coroutine_handle<Coroutine::promise_type>;

// One slot of the table. The back of the stack is the innermost routine and the only frame that is
// resumed; those below it wait for it to end. The generation survives release, so that handles to
// earlier uses fail.
struct Entry {
    uint32_t generation = 1;
    bool used = false;
    bool stepping = false;
    bool stopRequested = false;
    bool restartRequested = false;
    int startFrame = 0;  // a wait never resumes in the frame it began
    Ref<Component> host;
    std::vector<Handle> stack;
    // Empty when the routine was started from a ready-made Coroutine; Restart refuses those.
    std::function<Coroutine()> factory;
};

struct State {
    std::vector<Entry> entries{Entry{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    // Running routines in the order they were started (slots are reused in any order): waits
    // that end in the same frame resume in this order. Ended ones are dropped after a walk.
    std::vector<RoutineHandle> order;
    size_t running = 0;
    uint32_t firstGeneration = 1;  // of new slots; raised by Reset so old handles stay dead
};

State& St() {
    static State* s = new State();
    return *s;
}

// Returns null for the none handle, a slot out of range, a released slot or an older generation.
// The pointer holds only until the table grows, which starting a routine can cause.
Entry* Find(RoutineHandle h) {
    State& s = St();
    if (h.slot == 0 || h.slot >= s.entries.size()) return nullptr;
    Entry& e = s.entries[h.slot];
    return e.used && e.generation == h.generation ? &e : nullptr;
}

void DestroyFrames(Entry& e) {
    // Innermost first, since a nested routine may refer to locals of the one awaiting it.
    while (!e.stack.empty()) {
        e.stack.back().destroy();
        e.stack.pop_back();
    }
}

void Release(uint32_t slot) {
    State& s = St();
    Entry& e = s.entries[slot];
    DestroyFrames(e);
    e.used = false;
    e.factory = nullptr;
    e.host.Reset();
    // Makes all handles to this use of the slot stale, including the one still in the order list,
    // which ResumeAll skips and later drops.
    if (++e.generation == 0) e.generation = 1;
    s.free.push_back(slot);
    --s.running;
}

std::string HostName(const Entry& e) {
    Component* c = e.host.Get();
    return c ? c->GetType().shortName + " on '" + c->gameObject().name() + "'" : "a destroyed host";
}

// Runs the routine until it waits or ends. Returns false when it ended.
bool Step(uint32_t slot) {
    State& s = St();
    for (;;) {
        Entry& e = s.entries[slot];
        if (e.stack.empty()) return false;
        Handle top = e.stack.back();
        // While this is set, Stop, StopAll, Restart and StopInactiveHosts raise flags instead of
        // destroying the frame being executed.
        e.stepping = true;
        top.resume();
        Entry& after = s.entries[slot];  // entries may have grown
        after.stepping = false;
        // Tested before failure and completion: once a stop is requested, the result of the step
        // no longer matters.
        if (after.stopRequested) return false;
        // A failure in a nested routine ends the whole stack; it is not rethrown into the parent.
        if (auto failure = top.promise().failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const std::exception& ex) {
                Debug::LogException("Routine of " + HostName(after) + " failed: " + ex.what());
            } catch (...) {
                Debug::LogException("Routine of " + HostName(after) + " failed with an unknown exception");
            }
            return false;
        }
        if (top.done()) {
            top.destroy();
            after.stack.pop_back();
            if (after.stack.empty()) return false;
            continue;  // the parent goes on at once
        }
        auto& wait = top.promise().wait;
        if (auto* child = std::get_if<detail::ChildWait>(&wait)) {
            Handle h = Handle::from_address(child->handle.address());
            wait = std::monostate{};
            after.stack.push_back(h);
            continue;
        }
        // Ready compares this with the current frame, so it is set anew each time the routine
        // parks.
        after.startFrame = Time::frameCount();
        return true;
    }
}

void HandleRestart(uint32_t slot);

// Steps the slot and settles the outcome: still waiting leaves it parked, ended releases it, and
// ended with a restart requested during the step builds it again.
void RunFromStart(uint32_t slot) {
    if (Step(slot)) return;
    if (St().entries[slot].restartRequested)
        HandleRestart(slot);
    else
        Release(slot);
}

void HandleRestart(uint32_t slot) {
    Entry& e = St().entries[slot];
    // Both flags must be cleared before running, or Step would end the new run after its first
    // step. The slot, generation and place in the order are kept, so the caller's handle stays
    // valid.
    e.restartRequested = false;
    e.stopRequested = false;
    DestroyFrames(e);
    Coroutine c = e.factory();
    if (Handle h = c.Release()) {
        e.stack.push_back(h);
        RunFromStart(slot);
    } else {
        Release(slot);
    }
}

bool Ready(Entry& e, bool endOfFrame) {
    if (e.stack.empty()) return false;
    auto& wait = e.stack.back().promise().wait;
    // The frame check below does not apply here: an end-of-frame wait begun during this frame ends
    // in this same frame.
    if (endOfFrame) return std::holds_alternative<detail::EndOfFrameWait>(wait);
    // A wait begun in frame 10 is first tested in frame 11, even one of zero seconds.
    if (Time::frameCount() <= e.startFrame) return false;
    // The small slack keeps rounding in the summed times from costing an extra frame.
    if (auto* t = std::get_if<detail::TimeWait>(&wait))
        return (t->realtime ? Time::unscaledTimeAsDouble() : Time::timeAsDouble()) >= t->until - 1e-9;
    if (std::holds_alternative<detail::FrameWait>(wait) || std::holds_alternative<std::monostate>(wait))
        return true;
    if (auto* p = std::get_if<detail::PredicateWait>(&wait)) return !p->keepWaiting();
    return false;
}

void ResumeAll(bool endOfFrame) {
    State& s = St();
    const size_t n = s.order.size();  // routines started during the walk wait for the next one
    for (size_t i = 0; i < n; ++i) {
        const RoutineHandle h = s.order[i];
        // An earlier routine in this walk may have stopped this one.
        if (!Find(h)) continue;
        const uint32_t slot = h.slot;
        Entry& e = s.entries[slot];
        // Its step is still on the call stack, and a coroutine that is not suspended must not be
        // resumed.
        if (e.stepping) continue;
        Component* host = e.host.Get();
        // Checked before the wait, so the condition of a routine whose host is gone is not called.
        if (!host || !host->gameObject().activeInHierarchy()) {
            Release(slot);
            continue;
        }
        bool ready;
        try {
            ready = Ready(e, endOfFrame);
        } catch (const std::exception& ex) {
            Debug::LogException("Routine wait condition of " + HostName(e) + " failed: " + ex.what());
            Release(slot);
            continue;
        }
        if (!ready) continue;
        // Looks the slot up again because the condition may have started routines and moved the
        // entries. Clearing the wait also frees what its condition captured.
        s.entries[slot].stack.back().promise().wait = std::monostate{};
        RunFromStart(slot);
    }
    std::erase_if(s.order, [](const RoutineHandle& h) { return !Find(h); });
}

// On refusal the returned handle is none and the unused coroutine is destroyed with the parameter.
// Otherwise the first step runs before this returns, so a routine that never waits has already
// ended when the caller gets its handle.
RoutineHandle Launch(Component* host, Coroutine routine, std::function<Coroutine()> factory) {
    if (!host) {
        Debug::LogError("Routines::Start: the host component is null; start routines on a live component");
        return {};
    }
    if (!host->gameObject().activeInHierarchy()) {
        Debug::LogError("Coroutine couldn't be started because the game object '" +
                        host->gameObject().name() + "' is inactive");
        return {};
    }
    Handle h = routine.Release();
    if (!h) return {};
    State& s = St();
    uint32_t slot;
    if (!s.free.empty()) {
        slot = s.free.back();
        s.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(s.entries.size());
        s.entries.emplace_back().generation = s.firstGeneration;
    }
    Entry& e = s.entries[slot];
    e.used = true;
    e.stopRequested = e.restartRequested = false;
    e.host = Ref<Component>(host);
    e.factory = std::move(factory);
    e.stack.push_back(h);
    ++s.running;
    RoutineHandle handle{slot, e.generation};
    // Listed before its first step, so that routines it starts itself come after it in the order.
    s.order.push_back(handle);
    RunFromStart(slot);
    return handle;
}

}  // namespace

bool RoutineHandle::IsRunning() const {
    return Routines::IsRunning(*this);
}
void RoutineHandle::Stop() const {
    Routines::Stop(*this);
}

RoutineHandle Routines::Start(Component* host, Coroutine routine) {
    return Launch(host, std::move(routine), nullptr);
}

RoutineHandle Routines::Start(Component* host, std::function<Coroutine()> factory) {
    if (!factory) return {};
    // Called in its own statement: as an argument beside the moved factory, it might run after the
    // move.
    Coroutine c = factory();
    return Launch(host, std::move(c), std::move(factory));
}

void Routines::Stop(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (!e) return;
    if (e->stepping) {
        e->stopRequested = true;  // the running step finishes; its frame is freed after
        return;
    }
    Release(handle.slot);
}

void Routines::StopAll(Component* host) {
    State& s = St();
    for (uint32_t slot = 1; slot < s.entries.size(); ++slot) {
        Entry& e = s.entries[slot];
        // Compares the stored pointer without a liveness check, so a host's routines are found
        // even after its handle stopped resolving.
        if (!e.used || e.host.RawUnchecked() != host) continue;
        if (e.stepping)
            e.stopRequested = true;
        else
            Release(slot);
    }
}

bool Routines::Restart(RoutineHandle handle) {
    Entry* e = Find(handle);
    if (!e || !e->factory) return false;
    if (e->stepping) {
        // Takes effect when the current step returns: the stop flag makes Step give up the old
        // frames, and RunFromStart then sees the restart request.
        e->restartRequested = true;
        e->stopRequested = true;
        return true;
    }
    HandleRestart(handle.slot);
    return true;
}

bool Routines::IsRunning(RoutineHandle handle) {
    Entry* e = Find(handle);
    // A routine flagged to stop counts as ended at once, though its slot stays in use until the
    // step returns.
    return e && !e->stopRequested;
}

size_t Routines::RunningCount() {
    return St().running;
}

void Routines::StopInactiveHosts() {
    State& s = St();
    for (uint32_t slot = 1; slot < s.entries.size(); ++slot) {
        Entry& e = s.entries[slot];
        if (!e.used) continue;
        Component* host = e.host.Get();
        // ResumeAll makes the same test, but would miss a host that was switched off and on again
        // between two walks.
        if (host && host->gameObject().activeInHierarchy()) continue;
        if (e.stepping)
            e.stopRequested = true;
        else
            Release(slot);
    }
}

void Routines::ResumeAfterUpdate() {
    ResumeAll(false);
}
void Routines::ResumeEndOfFrame() {
    ResumeAll(true);
}

void Routines::Reset() {
    State& s = St();
    uint32_t highest = s.firstGeneration;
    for (uint32_t slot = 1; slot < s.entries.size(); ++slot) {
        if (s.entries[slot].used) Release(slot);
        // Released slots count too. If slots end at generations 2 and 5, new ones begin at 6, so
        // an old handle {1, 2} cannot match the next user of slot 1.
        highest = std::max(highest, s.entries[slot].generation);
    }
    // A fresh table, as at start, but no handle from before can match a new routine.
    s.entries.resize(1);
    s.free.clear();
    s.order.clear();
    s.firstGeneration = highest + 1;
}

}  // namespace sq
