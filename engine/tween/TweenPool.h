#pragma once
// Internal to the tween module: the slots every tween lives in, and the stepping that the
// runner, the handles and sequences share. Not for use outside engine/tween.
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tween.h"

namespace sq::detail {

enum class TweenKind : uint8_t {
    Call,
    Sequence,
    Position,
    LocalPosition,
    Scale,
    Rotation,  // quaternions, shortest turn
    LocalRotation,
    EulerRotation,  // Euler angles, each on its own
    LocalEulerRotation,
    Path,
    Value,
};

struct SequenceEntry {
    double start = 0;
    double length = 0;
    TweenId child;  // none for a callback
    std::function<void()> callback;
};

struct TweenSlot {
    uint32_t generation = 1;
    bool live = false;
    TweenKind kind = TweenKind::Call;

    double duration = 0;  // one loop
    double delay = 0;
    double elapsed = 0;  // local clock, delay included
    int loops = 1;       // -1: endless
    LoopType loopType = LoopType::Restart;
    bool unscaled = false, paused = false, started = false, completed = false;
    uint8_t running = 0;  // callbacks now running (bits); none is re-entered

    Ease ease = kDefaultEase;
    bool useCurve = false;
    AnimationCurve curve;

    // Kill(target) finds the tween by `target`; its death, or the driven transform's, ends it.
    bool hasTarget = false;
    Ref<Object> target;
    ObjectHandle targetObject;  // the game object of a component target
    Ref<Transform> transform;

    uint8_t channels = 0;
    uint8_t axisMask = 0x7;  // position channels written; the others keep their live value
    bool fromSet = false;
    bool clamp01 = false;
    float from[4]{}, to[4]{};
    Quaternion qFrom, qTo;
    std::vector<Vector3> path;
    std::vector<float> pathLength;  // cumulative, from the start point
    std::function<void(float*)> get;
    std::function<void(const float*)> set;

    std::function<void()> body;  // a delayed call's callback
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    TweenId parent;  // the sequence owning it
    std::vector<SequenceEntry> entries;
    double lastStart = 0;  // where Join places
    double head = -1;      // play head within one loop; -1 before the start
    int64_t lastLoop = -1;
};

struct TweenPool {
    std::deque<TweenSlot> slots;  // stable addresses; index 0 stays unused (the none id)
    std::vector<uint32_t> freeList;
    std::vector<uint32_t> pendingFree, freeScratch;  // ended, freed at a safe point
    std::vector<TweenId> active;                     // root tweens in creation order
    int callDepth = 0;                               // user code running
    bool updating = false, flushing = false;

    Connection phase;
    Connection reset;
};

TweenPool& Pool();
TweenSlot* Get(TweenId id);
TweenId Create(TweenKind kind);
// Ends the tween (and its members); OnKill runs when notify.
void Release(TweenId id, bool notify);
void SetTargetOf(TweenSlot& s, Object* target);
bool Nested(const TweenSlot& s);
// Logs and returns true for a member of a sequence (`what` names the refused call).
bool RefuseNested(const TweenSlot& s, const char* what);

}  // namespace sq::detail
