// The pool of tween slots and the stepping of a tween to a time on its clock.
#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenPool.h"
#include "engine/tween/Tweens.h"

namespace sq::detail {

namespace {

// Frame sums of float deltas land a hair short of the end.
constexpr double kEndEpsilon = 1e-6;

// Dead covers both a tween that was ended by a callback and one whose target is gone. The callers
// release without OnKill in that case; only Completed leads to OnKill.
enum class Step { Running, Completed, Dead };

// Declared early because stepping is recursive: Goto applies a sequence through SeqApply, which
// moves each member with Goto again.
Step Goto(TweenId id, double local, bool backward);
bool SeqApply(TweenId id, int64_t loop, double time);

template <class F>
void Guard(F&& f) {
    TweenPool& p = Pool();
    // While the depth is above 0 FlushPending does nothing, so the function now running, which
    // lives in a slot, is not destroyed under itself even if it kills its own tween. Both catches
    // lead on to the decrement below.
    ++p.callDepth;
    try {
        f();
    } catch (const std::exception& e) {
        Debug::LogException(std::string("A tween callback threw: ") + e.what());
    } catch (...) {
        Debug::LogException("A tween callback threw an unknown exception");
    }
    --p.callDepth;
}

// Which callback runs: a callback that reaches its own tween again (Complete() from OnUpdate,
// say) is not called a second time, so nothing recurses.
enum CallbackBit : uint8_t { kStart = 1, kUpdate = 2, kStep = 4, kComplete = 8, kGetSet = 16 };

// Runs user code for the tween; false when the tween ended meanwhile.
template <class F>
bool RunOnce(TweenId id, CallbackBit which, F&& f) {
    TweenSlot* s = Get(id);
    if (!s) return false;
    // Already running further up the stack: reports the tween as alive so the caller carries on,
    // just without the call.
    if (s->running & which) return true;
    s->running |= which;
    Guard(f);
    // Looked up again because the user code may have ended the tween, in which case its slot must
    // no longer be written.
    if (!(s = Get(id))) return false;
    s->running &= static_cast<uint8_t>(~which);
    return true;
}

bool Invoke(TweenId id, CallbackBit which, std::function<void()>& fn) {
    if (!fn) return Get(id) != nullptr;
    return RunOnce(id, which, [&] { fn(); });
}

bool NeedsTransform(TweenKind k) {
    return k != TweenKind::Call && k != TweenKind::Sequence && k != TweenKind::Value;
}

bool TargetsAlive(const TweenSlot& s) {
    // hasTarget with an empty reference means the target died. A tween that never had one, such as
    // Tween::Float, passes.
    if (s.hasTarget && !s.target.Get()) return false;
    return !NeedsTransform(s.kind) || s.transform.Get();
}

float EaseAt(const TweenSlot& s, float t) {
    if (!s.useCurve) return Evaluate(s.ease, t);
    // With the last key at 2, a progress of 0.5 reads the curve at 1. A curve whose only key is at
    // 0 has no span, so progress is used as the time directly.
    float span = s.curve.lastTime();
    return s.curve.Evaluate(span > 0 ? t * span : t);
}

void Read3(Vector3 v, float* out) {
    out[0] = v.x;
    out[1] = v.y;
    out[2] = v.z;
}

// Running lengths let PathPoint find a segment by distance. A start at (0,0,0) with points (3,0,0)
// and (3,4,0) gives 0, 3, 7.
void BuildPath(TweenSlot& s, Vector3 start) {
    s.path.insert(s.path.begin(), start);
    s.pathLength.assign(s.path.size(), 0.0f);
    for (size_t i = 1; i < s.path.size(); ++i)
        s.pathLength[i] = s.pathLength[i - 1] + Vector3::Distance(s.path[i - 1], s.path[i]);
}

// Moves by distance, not by point index, which keeps the speed constant. With lengths 0, 3, 7 and
// e = 0.5, d is 3.5; the first length above it is at index 2, and f = 0.5 / 4 = 0.125 along that
// segment. The clamp holds overshooting eases at the path's ends.
Vector3 PathPoint(const TweenSlot& s, float e) {
    float total = s.pathLength.back();
    // Covers a path with no points and one whose points all coincide, where there is no distance
    // to travel.
    if (s.path.size() < 2 || total <= 0) return s.path.front();
    float d = Mathf::Clamp01(e) * total;
    size_t i = static_cast<size_t>(std::upper_bound(s.pathLength.begin(), s.pathLength.end(), d) -
                                   s.pathLength.begin());
    // At d equal to the total no length is greater, so the search runs off the end.
    if (i >= s.path.size()) return s.path.back();
    float seg = s.pathLength[i] - s.pathLength[i - 1];
    float f = seg > 0 ? (d - s.pathLength[i - 1]) / seg : 1.0f;
    return Vector3::LerpUnclamped(s.path[i - 1], s.path[i], f);
}

// Reads the start value; false when the tween ended (a getter is user code).
bool CaptureStart(TweenId id, TweenSlot& s) {
    // Goto has checked that the transform is alive for the kinds that use it. For the others this
    // may be null and is not touched.
    Transform* t = s.transform.Get();
    switch (s.kind) {
        case TweenKind::Position:
            if (!s.fromSet) Read3(t->position(), s.from);
            break;
        case TweenKind::LocalPosition:
            if (!s.fromSet) Read3(t->localPosition(), s.from);
            break;
        case TweenKind::Scale:
            if (!s.fromSet) Read3(t->localScale(), s.from);
            break;
        case TweenKind::EulerRotation:
            if (!s.fromSet) Read3(t->eulerAngles(), s.from);
            break;
        case TweenKind::LocalEulerRotation:
            if (!s.fromSet) Read3(t->localEulerAngles(), s.from);
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation:
            if (s.fromSet)
                s.qFrom = Quaternion::Euler(s.from[0], s.from[1], s.from[2]);
            else
                s.qFrom = s.kind == TweenKind::Rotation ? t->rotation() : t->localRotation();
            break;
        case TweenKind::Path:
            BuildPath(s, s.fromSet ? Vector3(s.from[0], s.from[1], s.from[2]) : t->position());
            break;
        case TweenKind::Value:
            // The getter writes straight into `from`. It shares kGetSet with the setter, so
            // neither is entered while the other runs for the same tween.
            if (!s.fromSet && s.get) return RunOnce(id, kGetSet, [&] { s.get(s.from); });
            break;
        case TweenKind::Call:
        case TweenKind::Sequence:
            break;
    }
    return true;
}

// q^n for a rotation q: the same turn n times.
Quaternion Power(Quaternion q, double n) {
    // Rounding can push w just past 1, where acos would return NaN. For a 90 degree turn w is
    // about 0.707, so the angle is 90 and n = 2 gives 180.
    float w = Mathf::Clamp(q.w, -1.0f, 1.0f);
    float angle = 2.0f * std::acos(w) * Mathf::Rad2Deg;
    Vector3 axis{q.x, q.y, q.z};
    // No turn means no axis, so any power of it is the identity.
    if (axis.sqrMagnitude() < 1e-12f) return Quaternion::identity();
    return Quaternion::AngleAxis(angle * static_cast<float>(n), axis);
}

// Writes the tween's value at eased progress e of loop `loop`; false when it ended.
bool Apply(TweenId id, TweenSlot& s, float e, int64_t loop) {
    // A delayed call has no value to write; its callback runs when Goto completes it.
    if (s.kind == TweenKind::Call) return true;
    if (s.kind == TweenKind::Sequence) return SeqApply(id, loop, e * s.duration);
    // Incremental adds whole loops to the progress: from 0 to 10, halfway through loop 2, k is 2.5
    // and the value 25.
    double k = e + (s.loopType == LoopType::Incremental ? static_cast<double>(loop) : 0.0);
    float v[4];
    for (int i = 0; i < s.channels; ++i)
        v[i] = static_cast<float>(s.from[i] + (s.to[i] - s.from[i]) * k);
    if (s.kind == TweenKind::Value) {
        if (s.clamp01)
            for (int i = 0; i < s.channels; ++i)
                v[i] = Mathf::Clamp01(v[i]);
        return !s.set || RunOnce(id, kGetSet, [&] { s.set(v); });
    }
    Transform* t = s.transform.Get();
    // Checked again although Goto did so, because OnStart has run in between and may have
    // destroyed the transform.
    if (!t) return false;
    // Unmasked axes are read live at every write, so a MoveX and a MoveY can run on one transform
    // without undoing each other.
    auto masked = [&](Vector3 live) {
        if (s.axisMask & 1) live.x = v[0];
        if (s.axisMask & 2) live.y = v[1];
        if (s.axisMask & 4) live.z = v[2];
        return live;
    };
    switch (s.kind) {
        case TweenKind::Position:
            t->SetPosition(masked(t->position()));
            break;
        case TweenKind::LocalPosition:
            t->SetLocalPosition(masked(t->localPosition()));
            break;
        case TweenKind::Scale:
            t->SetLocalScale({v[0], v[1], v[2]});
            break;
        case TweenKind::EulerRotation:
            t->SetEulerAngles({v[0], v[1], v[2]});
            break;
        case TweenKind::LocalEulerRotation:
            t->SetLocalEulerAngles({v[0], v[1], v[2]});
            break;
        case TweenKind::Rotation:
        case TweenKind::LocalRotation: {
            Quaternion q = Quaternion::SlerpUnclamped(s.qFrom, s.qTo, e);
            // Puts the full turn of each finished loop in front of the current one: from 0 to 90
            // degrees about one axis, halfway through loop 2, that is 180 + 45 = 225.
            if (s.loopType == LoopType::Incremental && loop > 0)
                q = (Power(s.qTo * s.qFrom.inverse(), static_cast<double>(loop)) * q).normalized();
            if (s.kind == TweenKind::Rotation)
                t->SetRotation(q);
            else
                t->SetLocalRotation(q);
            break;
        }
        case TweenKind::Path:
            t->SetPosition(PathPoint(s, e));
            break;
        default:
            break;
    }
    return true;
}

// Loops finished at position `pos` (negative: not begun).
double LoopsDone(const TweenSlot& s, double pos, int loops) {
    // With duration 2 and 3 loops, position 4.5 gives 2. A position before the start gives 0, so
    // even a zero-length tween counts from 0 to 1 and gets its OnStepComplete. Goto passes one
    // loop for zero durations, which return above the division.
    if (pos < 0) return 0;
    if (loops >= 0 && pos + kEndEpsilon >= s.duration * loops) return loops;
    return std::floor(pos / s.duration);
}

// Moves the tween's clock to `local` and applies the value there. Backward moves come from a
// sequence playing in reverse: they apply the start value before the delay and never complete.
Step Goto(TweenId id, double local, bool backward) {
    TweenSlot* s = Get(id);
    if (!s || !TargetsAlive(*s)) return Step::Dead;
    const double prev = s->elapsed;
    // Stored even during the delay, since the runner adds the next frame's delta to it.
    s->elapsed = local;
    double pos = local - s->delay;
    if (pos < 0) {
        // Nothing has been captured yet, or the clock is still waiting in the delay. Only a
        // started tween moved backward goes on, to put its start value back.
        if (!backward || !s->started) return Step::Running;
        pos = 0;
    }
    const bool wasStarted = s->started;
    if (!s->started) {
        // Set before the callbacks, so an OnStart that completes its own tween does not capture
        // the start a second time.
        s->started = true;
        if (!CaptureStart(id, *s) || !Invoke(id, kStart, s->onStart)) return Step::Dead;
    }
    // A zero-length tween counts as one loop whatever was set. It is then at its end at once, so
    // the divisions by duration below are not reached.
    const int loops = s->duration > 0 ? s->loops : 1;
    const double total = loops < 0 ? std::numeric_limits<double>::infinity() : s->duration * loops;
    const bool atEnd = pos + kEndEpsilon >= total;
    int64_t loop = loops - 1;
    double frac = 1;
    if (atEnd) {
        pos = total;
    } else {
        loop = static_cast<int64_t>(std::floor(pos / s->duration));
        frac = pos / s->duration - static_cast<double>(loop);
    }
    // With duration 2, position 2.5 is loop 1 at 0.25, which Yoyo shows as 0.75. Two yoyo loops
    // finish on loop 1 with frac 1, mirrored to 0, so the tween ends at its start value.
    const bool mirrored = s->loopType == LoopType::Yoyo && loop % 2 == 1;
    const float t = static_cast<float>(mirrored ? 1 - frac : frac);
    if (!Apply(id, *s, EaseAt(*s, t), loop) || !Invoke(id, kUpdate, s->onUpdate)) return Step::Dead;
    if (!backward) {
        double prevPos = wasStarted ? std::max(prev - s->delay, 0.0) : -1;
        // Compares counts, so a long frame that passes several loop ends makes one call. From 0.5
        // to 4.5 with duration 2 the count goes from 0 to 2.
        if (LoopsDone(*s, pos, loops) > LoopsDone(*s, prevPos, loops) &&
            !Invoke(id, kStep, s->onStepComplete))
            return Step::Dead;
    }
    if (!atEnd) {
        // Lets a member that was moved back from its end complete again when the sequence plays it
        // once more.
        s->completed = false;
        return Step::Running;
    }
    if (!backward && !s->completed) {
        // Set before the callbacks, so one that steps the tween to its end again does not set them
        // off twice.
        s->completed = true;
        if (!Invoke(id, kComplete, s->body) || !Invoke(id, kComplete, s->onComplete)) return Step::Dead;
    }
    return Step::Completed;
}

// Back to the start without callbacks (a sequence restarting its loop).
bool Rewind(TweenId id);

bool RewindMembers(TweenId id) {
    TweenSlot* s = Get(id);
    if (!s) return false;
    // Backward through the entries, so that when several drive the same value the first one's
    // start is written last. For a scale from 1 to 1.5 followed by 1.5 to 1, this leaves 1.
    for (size_t i = s->entries.size(); i-- > 0;) {
        TweenId child = s->entries[i].child;
        if (child.index && !Rewind(child)) return false;
    }
    // Below every entry time, so a callback placed at 0 counts as passed again in the next loop.
    s->head = -1;
    return true;
}

bool Rewind(TweenId id) {
    TweenSlot* s = Get(id);
    if (!s) return false;
    if (s->kind == TweenKind::Sequence) {
        if (!RewindMembers(id)) return false;
        s->lastLoop = -1;
    } else if (s->started) {
        // Members that have not begun hold no start value to return to. `started` stays set, so
        // later loops reuse the captured start and OnStart does not repeat.
        if (!TargetsAlive(*s) || !Apply(id, *s, EaseAt(*s, 0), 0)) return false;
    }
    s->elapsed = 0;
    s->completed = false;
    return true;
}

// One member of a sequence as its play head moves from `prev` to `time`.
bool MoveEntry(TweenId seq, size_t i, double prev, double time, bool forward) {
    TweenSlot* s = Get(seq);
    if (!s) return false;
    SequenceEntry& e = s->entries[i];  // fixed once the sequence plays
    if (!e.child.index) {
        // The entry's time belongs to the later side, so each pass fires once. With a start of 1,
        // moving 0.9 to 1 fires and 1 to 1.1 does not; backward, 1.1 to 1 does not and 1 to 0.9
        // does.
        bool crossed = forward ? (prev < e.start && e.start <= time) : (time < e.start && e.start <= prev);
        if (crossed && e.callback) Guard([&] { e.callback(); });  // the head moved on: no re-entry
        return Get(seq) != nullptr;
    }
    Step r;
    if (forward) {
        if (time < e.start) return true;
        TweenSlot* c = Get(e.child);
        // A finished member the head had already left is not applied again, or it would overwrite
        // later members that drive the same value.
        if (c && c->completed && prev >= e.start + e.length) return true;
        // The cap brings a member exactly to its end when a frame jumps past it. With members at
        // 0..1 and 1..2, a step from 0.9 to 1.2 puts the first at 1 and the second at 0.2.
        r = Goto(e.child, std::min(time - e.start, e.length), false);
    } else {
        if (prev < e.start) return true;
        r = Goto(e.child, std::max(time - e.start, 0.0), true);
    }
    return r != Step::Dead && Get(seq);
}

bool SeqMove(TweenId id, double time) {
    TweenSlot* s = Get(id);
    if (!s) return false;
    const double prev = s->head;
    // Moved before any member or callback runs, so user code that steps this sequence again starts
    // from the new head and does not fire the same callbacks.
    s->head = time;
    const size_t n = s->entries.size();
    if (time >= prev) {
        for (size_t i = 0; i < n; ++i)
            if (!MoveEntry(id, i, prev, time, true)) return false;
    } else {
        for (size_t i = n; i-- > 0;)
            if (!MoveEntry(id, i, prev, time, false)) return false;
    }
    return true;
}

bool SeqApply(TweenId id, int64_t loop, double time) {
    TweenSlot* s = Get(id);
    if (s->lastLoop >= 0 && loop != s->lastLoop) {
        if (loop > s->lastLoop) {
            // Finish the loop that ended, in its own direction, then start the next one.
            bool wasMirrored = s->loopType == LoopType::Yoyo && s->lastLoop % 2 == 1;
            // For a 2 s sequence going from 1.9 in loop 0 to 0.3 in loop 1, the head first goes to
            // 2, so members finish and late callbacks fire, then rewinds and moves to 0.3. With
            // Yoyo there is no rewind: the head turns at 2 and comes back.
            if (!SeqMove(id, wasMirrored ? 0 : s->duration)) return false;
            if (s->loopType != LoopType::Yoyo && !RewindMembers(id)) return false;
        } else if (!RewindMembers(id)) {
            return false;
        }
    }
    s->lastLoop = loop;
    return SeqMove(id, time);
}

void FlushPending() {
    TweenPool& p = Pool();
    // Slots are cleared only when no user code, runner pass or other flush is in progress, since
    // each of these may still hold pointers into them.
    if (p.flushing || p.callDepth > 0 || p.updating || p.pendingFree.empty()) return;
    p.flushing = true;
    // Clearing a slot destroys user captures, which may end or make tweens.
    while (!p.pendingFree.empty()) {
        // Tweens ended by the destructors below go into the now empty pendingFree, so the list
        // being walked does not change; the outer loop picks them up next.
        p.freeScratch.swap(p.pendingFree);
        for (uint32_t index : p.freeScratch) {
            TweenSlot& s = p.slots[index];
            // Must survive the reset. Going back to the default generation would let old handles
            // match a later tween in this slot.
            uint32_t generation = s.generation;
            s = TweenSlot();
            s.generation = generation;
            p.freeList.push_back(index);
        }
        p.freeScratch.clear();
    }
    p.flushing = false;
}

void Advance() {
    TweenPool& p = Pool();
    FlushPending();
    // Holds back flushing, so no slot is cleared or reused while the pass runs.
    p.updating = true;
    const float scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    const size_t n = p.active.size();  // tweens made from callbacks wait for the next frame
    for (size_t i = 0; i < n; ++i) {
        TweenId id = p.active[i];
        TweenSlot* s = Get(id);
        if (!s || Nested(*s)) continue;
        // Comes before the pause check, so a paused tween also ends when its target dies.
        if (!TargetsAlive(*s)) {
            Release(id, false);
            continue;
        }
        if (s->paused) continue;
        Step r = Goto(id, s->elapsed + (s->unscaled ? unscaled : scaled), false);
        // A callback has ended the tween, and Release has already run for it.
        if (!Get(id)) continue;
        if (r != Step::Running) Release(id, r == Step::Completed);
    }
    p.updating = false;
    // Done after the loop because it shifts the indices. It drops ended tweens and those that
    // joined a sequence, and keeps the rest in creation order.
    std::erase_if(p.active, [](TweenId id) {
        TweenSlot* s = Get(id);
        return !s || Nested(*s);
    });
    FlushPending();
}

}  // namespace

TweenPool& Pool() {
    static TweenPool* pool = new TweenPool();  // lives to the end; tweens may be touched at exit
    return *pool;
}

// Returns null for the none id, an ended tween and a handle from an earlier use of the slot. Code
// that runs callbacks must ask again afterwards, as the pointer alone does not show that the tween
// has ended.
TweenSlot* Get(TweenId id) {
    TweenPool& p = Pool();
    if (id.index == 0 || id.index >= p.slots.size()) return nullptr;
    TweenSlot& s = p.slots[id.index];
    return s.live && s.generation == id.generation ? &s : nullptr;
}

TweenId Create(TweenKind kind) {
    TweenPool& p = Pool();
    // Called for each new tween, so the runner is hooked up by the first one and again if its
    // connection was lost.
    Tweens::Install();
    FlushPending();
    uint32_t index;
    if (!p.freeList.empty()) {
        index = p.freeList.back();
        p.freeList.pop_back();
    } else {
        // Fills index 0, which is reserved for the none id, before the first real slot.
        if (p.slots.empty()) p.slots.emplace_back();
        p.slots.emplace_back();
        index = static_cast<uint32_t>(p.slots.size() - 1);
        // Freeing a slot later must not allocate in the middle of a frame.
        for (auto* list : {&p.pendingFree, &p.freeScratch, &p.freeList})
            if (list->capacity() < p.slots.size()) list->reserve(p.slots.size() * 2);
    }
    TweenSlot& s = p.slots[index];
    s.live = true;
    s.kind = kind;
    if (kind == TweenKind::Sequence) s.ease = Ease::Linear;
    TweenId id{index, s.generation};
    p.active.push_back(id);
    return id;
}

void Release(TweenId id, bool notify) {
    TweenSlot* s = Get(id);
    if (!s) return;
    // Ended before anything else happens: OnKill already sees an inactive tween, and a nested
    // Release of the same id returns at the top.
    s->live = false;
    ++s->generation;
    Pool().pendingFree.push_back(id.index);
    // Members end with their sequence, but their own OnKill does not run.
    for (auto& e : s->entries)
        if (e.child.index) Release(e.child, false);
    if (notify && s->onKill) Guard([&] { s->onKill(); });  // the slot is freed later, not now
}

bool Nested(const TweenSlot& s) {
    return s.parent.index != 0;
}

bool RefuseNested(const TweenSlot& s, const char* what) {
    if (!Nested(s)) return false;
    Debug::LogWarning(
        std::string("Tween: ") + what +
        " is ignored on a tween inside a sequence; set it before adding the tween, or on the sequence");
    return true;
}

void Complete(TweenId id) {
    TweenSlot* s = Get(id);
    if (!s || RefuseNested(*s, "Complete")) return;
    if (!TargetsAlive(*s)) return Release(id, false);
    if (s->loops < 0) {
        double pos = std::max(s->elapsed - s->delay, 0.0);
        // Turns an endless tween into one that ends with the current loop: duration 2 at position
        // 4.5 gives 2 + 1 = 3 loops, so it ends at 6.
        s->loops = s->duration > 0 ? static_cast<int>(std::floor(pos / s->duration)) + 1 : 1;
    }
    const int loops = s->duration > 0 ? s->loops : 1;
    // Uses the normal stepping, so a tween that has not begun still captures its start and runs
    // OnStart before its end value and OnComplete. The pause flag is not looked at here.
    Step r = Goto(id, s->delay + s->duration * loops, false);
    if (Get(id)) Release(id, r != Step::Dead);
}

}  // namespace sq::detail

namespace sq {

void Tweens::Install() {
    detail::TweenPool& p = detail::Pool();
    // The connection checks make repeated calls harmless; without them each new tween would add
    // another Advance to the frame.
    if (!p.phase.Connected()) p.phase = Engine::OnPhase(FramePhase::AfterUpdate, &detail::Advance);
    if (!p.reset.Connected()) p.reset = Engine::OnReset([] { Tweens::KillAll(); });
}

void Tweens::KillAll() {
    detail::TweenPool& p = detail::Pool();
    // Releasing without notify runs no callbacks, so the list cannot change during the loop.
    for (auto id : p.active)
        detail::Release(id, false);
    if (!p.updating) p.active.clear();  // the runner compacts it after its pass
    detail::FlushPending();
}

int Tweens::ActiveCount() {
    // The list's size would be too high, as between passes it can still hold ended tweens and
    // members of sequences.
    int n = 0;
    for (auto id : detail::Pool().active)
        if (auto* s = detail::Get(id); s && !detail::Nested(*s)) ++n;
    return n;
}

}  // namespace sq
