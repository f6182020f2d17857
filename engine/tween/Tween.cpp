/*
 * Builds tweens, changes their settings and ends them on request, but advances no time. Each
 * factory claims a pool slot, fills in the kind, the end value and what it drives, and returns a
 * handle that holds only the slot's id. Setters look the slot up by that id on every call, so on
 * an ended tween, or one that was refused at creation, they do nothing. The start value is left
 * open unless it is given here; the stepping code reads it when the tween begins. Calls that would
 * change a sequence member's timing or lifetime go through RefuseNested first.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TweenPool.h"

namespace sq {

namespace {

using detail::Get;
using detail::TweenId;
using detail::TweenKind;
using detail::TweenSlot;

// The slot was just created, so Get cannot return null here. The order of the max arguments turns
// a NaN duration into 0 as well as a negative one.
TweenId NewTween(TweenKind kind, double duration) {
    TweenId id = detail::Create(kind);
    Get(id)->duration = std::max(0.0, duration);
    return id;
}

// A null transform gives the none id (index 0), for which Get returns null, so a chain such as
// .SetEase().OnComplete() on the result does nothing. `what` only names the factory in the log.
TweenId TransformTween(const char* what, TweenKind kind, Transform* transform, Vector3 to, uint8_t mask,
                       float duration) {
    if (!transform) {
        Debug::LogError(std::string("Tween::") + what + ": the transform is null; no tween was made");
        return {};
    }
    TweenId id = NewTween(kind, duration);
    TweenSlot& s = *Get(id);
    s.transform = transform;
    detail::SetTargetOf(s, transform);
    // Three channels even for a single-axis move: all three are interpolated, and axisMask picks
    // the ones that are written.
    s.channels = 3;
    s.axisMask = mask;
    s.to[0] = to.x;
    s.to[1] = to.y;
    s.to[2] = to.z;
    return id;
}

// Axis 2 gives the mask 1 << 2 = 4, so only z is written. The other two components of `v` are
// interpolated as well, but their values never reach the transform.
TweenId AxisMove(const char* what, TweenKind kind, Transform* transform, int axis, float to, float duration) {
    Vector3 v;
    (&v.x)[axis] = to;
    return TransformTween(what, kind, transform, v, static_cast<uint8_t>(1 << axis), duration);
}

// Fast interpolates between two orientations, so turning by a full 360 degrees shows no movement.
// The Euler kinds interpolate each angle as a plain number, so 0 to 360 passes through every angle
// between.
TweenId RotateTween(const char* what, bool local, Transform* transform, Vector3 euler, float duration,
                    RotateMode mode) {
    bool fast = mode == RotateMode::Fast;
    TweenKind kind = fast ? (local ? TweenKind::LocalRotation : TweenKind::Rotation)
                          : (local ? TweenKind::LocalEulerRotation : TweenKind::EulerRotation);
    TweenId id = TransformTween(what, kind, transform, euler, 0x7, duration);
    // Fast tweens are driven by qTo, not by the Euler angles in `to`. The id is none when the
    // transform was null, hence the check.
    if (TweenSlot* s = Get(id); s && fast) s->qTo = Quaternion::Euler(euler);
    return id;
}

// A value tween over `n` channels; the getter and setter move floats in and out.
TweenId ValueTween(const char* what, Object* target, int n, const float* to, float duration,
                   std::function<void(float*)> get, std::function<void(const float*)> set, bool hasSetter) {
    // The caller has already wrapped its setter in a lambda, so `set` is not empty even when the
    // user's function is. That is why the answer comes in as a flag of its own.
    if (!hasSetter) {
        Debug::LogError(std::string("Tween::") + what + ": the setter is empty; no tween was made");
        return {};
    }
    TweenId id = NewTween(TweenKind::Value, duration);
    TweenSlot& s = *Get(id);
    detail::SetTargetOf(s, target);
    s.channels = static_cast<uint8_t>(n);
    // `n` must not exceed 4, the size of the slot's from and to arrays.
    std::copy(to, to + n, s.to);
    s.get = std::move(get);
    s.set = std::move(set);
    return id;
}

// Accepts a start value only if its channel count fits: a Vector2 on a Vector3 tween is 2 against
// 3, so it warns and leaves the slot as it was. Calls and sequences have no channels and are
// refused too.
void SetFrom(TweenId id, const float* v, int n) {
    TweenSlot* s = Get(id);
    if (!s) return;
    bool rotation = s->kind == TweenKind::Rotation || s->kind == TweenKind::LocalRotation;
    bool fits = s->kind == TweenKind::Path ? n == 3 : (n == s->channels && s->kind != TweenKind::Call);
    if (!fits || (rotation && n != 3)) {
        Debug::LogWarning(
            "Tween::From: the value does not match what the tween animates; the start value is read instead");
        return;
    }
    // For rotations these are Euler angles, which CaptureStart turns into a quaternion. It runs
    // once, so a value set after a rotation or path has started no longer changes that tween.
    std::copy(v, v + n, s->from);
    s->fromSet = true;
}

}  // namespace

Tween Tween::Move(Transform* t, Vector3 to, float duration) {
    return Tween(TransformTween("Move", TweenKind::Position, t, to, 0x7, duration));
}
Tween Tween::LocalMove(Transform* t, Vector3 to, float duration) {
    return Tween(TransformTween("LocalMove", TweenKind::LocalPosition, t, to, 0x7, duration));
}
Tween Tween::MoveX(Transform* t, float to, float d) {
    return Tween(AxisMove("MoveX", TweenKind::Position, t, 0, to, d));
}
Tween Tween::MoveY(Transform* t, float to, float d) {
    return Tween(AxisMove("MoveY", TweenKind::Position, t, 1, to, d));
}
Tween Tween::MoveZ(Transform* t, float to, float d) {
    return Tween(AxisMove("MoveZ", TweenKind::Position, t, 2, to, d));
}
Tween Tween::LocalMoveX(Transform* t, float to, float d) {
    return Tween(AxisMove("LocalMoveX", TweenKind::LocalPosition, t, 0, to, d));
}
Tween Tween::LocalMoveY(Transform* t, float to, float d) {
    return Tween(AxisMove("LocalMoveY", TweenKind::LocalPosition, t, 1, to, d));
}
Tween Tween::LocalMoveZ(Transform* t, float to, float d) {
    return Tween(AxisMove("LocalMoveZ", TweenKind::LocalPosition, t, 2, to, d));
}

Tween Tween::Path(Transform* t, std::vector<Vector3> points, float duration) {
    // The end value is unused for a path, since the points define the motion. With an empty list
    // only the start point remains and the transform is held there.
    TweenId id = TransformTween("Path", TweenKind::Path, t, {}, 0x7, duration);
    if (TweenSlot* s = Get(id)) {
        s->path = std::move(points);
        s->path.reserve(s->path.size() + 1);  // the start point joins at start-up
    }
    return Tween(id);
}

Tween Tween::Scale(Transform* t, Vector3 to, float duration) {
    return Tween(TransformTween("Scale", TweenKind::Scale, t, to, 0x7, duration));
}
Tween Tween::Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3(to, to, to), duration);
}

Tween Tween::Rotate(Transform* t, Vector3 toEuler, float duration, RotateMode mode) {
    return Tween(RotateTween("Rotate", false, t, toEuler, duration, mode));
}
Tween Tween::LocalRotate(Transform* t, Vector3 toEuler, float duration, RotateMode mode) {
    return Tween(RotateTween("LocalRotate", true, t, toEuler, duration, mode));
}

Tween Tween::Float(float from, float to, float duration, std::function<void(float)> setter) {
    // Must be read before the setter is moved into the lambda; afterwards the state of `setter` is
    // unspecified. The To overloads below follow the same order.
    bool has = static_cast<bool>(setter);
    TweenId id = ValueTween(
        "Float", nullptr, 1, &to, duration, nullptr, [f = std::move(setter)](const float* v) { f(v[0]); },
        has);
    // The start is known at creation, so it is stored as if From() had been called and no getter
    // is needed.
    if (TweenSlot* s = Get(id)) {
        s->from[0] = from;
        s->fromSet = true;
    }
    return Tween(id);
}

Tween Tween::To(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                float duration) {
    bool has = static_cast<bool>(setter);
    std::function<void(float*)> get;
    // Wrapped only when there is a getter, so that an empty one leaves the slot's `get` empty.
    // CaptureStart then skips the read and the tween starts from 0 unless From() was called.
    if (getter) get = [g = std::move(getter)](float* v) { v[0] = g(); };
    return Tween(ValueTween(
        "To", target, 1, &to, duration, std::move(get), [f = std::move(setter)](const float* v) { f(v[0]); },
        has));
}

// The getter, the end value and the setter must agree on the channel order, here x then y. The
// Vector3 and Color overloads extend the same scheme.
Tween Tween::To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                Vector2 to, float duration) {
    bool has = static_cast<bool>(setter);
    std::function<void(float*)> get;
    if (getter)
        get = [g = std::move(getter)](float* v) {
            Vector2 x = g();
            v[0] = x.x;
            v[1] = x.y;
        };
    float t[2] = {to.x, to.y};
    return Tween(ValueTween(
        "To", target, 2, t, duration, std::move(get),
        [f = std::move(setter)](const float* v) {
            f({v[0], v[1]});
        },
        has));
}

Tween Tween::To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                Vector3 to, float duration) {
    bool has = static_cast<bool>(setter);
    std::function<void(float*)> get;
    if (getter)
        get = [g = std::move(getter)](float* v) {
            Vector3 x = g();
            v[0] = x.x;
            v[1] = x.y;
            v[2] = x.z;
        };
    float t[3] = {to.x, to.y, to.z};
    return Tween(ValueTween(
        "To", target, 3, t, duration, std::move(get),
        [f = std::move(setter)](const float* v) {
            f({v[0], v[1], v[2]});
        },
        has));
}

// All four components, alpha included, are interpolated independently and without clamping, so an
// ease that overshoots can carry them past the two end colors.
Tween Tween::To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter, Color to,
                float duration) {
    bool has = static_cast<bool>(setter);
    std::function<void(float*)> get;
    if (getter)
        get = [g = std::move(getter)](float* v) {
            Color x = g();
            v[0] = x.r;
            v[1] = x.g;
            v[2] = x.b;
            v[3] = x.a;
        };
    float t[4] = {to.r, to.g, to.b, to.a};
    return Tween(ValueTween(
        "To", target, 4, t, duration, std::move(get),
        [f = std::move(setter)](const float* v) {
            f({v[0], v[1], v[2], v[3]});
        },
        has));
}

Tween Tween::Alpha(Object* target, std::function<float()> getter, std::function<void(float)> setter, float to,
                   float duration) {
    Tween t = To(target, std::move(getter), std::move(setter), to, duration);
    // The clamp applies to the value written, after easing: an eased 1.1 is set as 1. When the
    // setter was empty there is no slot to flag.
    if (TweenSlot* s = Get(t.id_)) s->clamp01 = true;
    return t;
}

// The wait is stored as the duration, not as the slot's delay, and the callback runs on
// completion, ahead of OnComplete. SetDelay therefore adds to it: a call after 1 s with
// SetDelay(0.5) fires at 1.5 s.
Tween Tween::DelayedCall(float delay, std::function<void()> callback) {
    TweenId id = NewTween(TweenKind::Call, delay);
    Get(id)->body = std::move(callback);
    return Tween(id);
}

namespace {

// A tween on a component matches both that component and its game object. A sequence matches if
// any member does, at any depth, which is how killing a member's target reaches the whole
// sequence.
bool Matches(const TweenSlot& s, ObjectHandle h) {
    if (s.hasTarget && (s.target.handle() == h || s.targetObject == h)) return true;
    for (auto& e : s.entries)
        if (const TweenSlot* c = Get(e.child); c && Matches(*c, h)) return true;
    return false;
}

}  // namespace

void Tween::Kill(Object* target, bool complete) {
    if (!target) return;
    // Taken before the loop because callbacks run inside it, so the target pointer is not used
    // again.
    const ObjectHandle h = target->handle();
    auto& active = detail::Pool().active;
    const size_t n = active.size();  // OnKill may add tweens; they are not this call's
    for (size_t i = 0; i < n; ++i) {
        // Copied, not referenced: a callback may create a tween, and the growing list would move
        // its elements.
        TweenId id = active[i];
        TweenSlot* s = Get(id);
        // Members are passed over because their sequence is in the list itself and matches through
        // them.
        if (!s || detail::Nested(*s) || !Matches(*s, h)) continue;
        if (complete)
            detail::Complete(id);
        else
            detail::Release(id, true);
    }
}

// Paused tweens and tweens still in their delay count too, since only the slot being live is
// checked.
bool Tween::IsTweening(Object* target) {
    if (!target) return false;
    const ObjectHandle h = target->handle();
    for (TweenId id : detail::Pool().active)
        if (TweenSlot* s = Get(id); s && !detail::Nested(*s) && Matches(*s, h)) return true;
    return false;
}

Tween& Tween::From(float value) {
    TweenSlot* s = Get(id_);
    if (!s) return *this;
    // One axis of a move, or a uniform scale.
    if (s->kind == TweenKind::Scale) {
        float v[3] = {value, value, value};
        SetFrom(id_, v, 3);
    } else if ((s->kind == TweenKind::Position || s->kind == TweenKind::LocalPosition) &&
               s->axisMask != 0x7) {
        // Masks 1, 2 and 4 map to axes 0, 1 and 2. Setting fromSet also stops the other two axes
        // from being read, which does not matter because they are not written.
        int axis = s->axisMask == 1 ? 0 : (s->axisMask == 2 ? 1 : 2);
        s->from[axis] = value;
        s->fromSet = true;
    } else {
        SetFrom(id_, &value, 1);
    }
    return *this;
}

Tween& Tween::From(Vector2 value) {
    float v[2] = {value.x, value.y};
    SetFrom(id_, v, 2);
    return *this;
}

Tween& Tween::From(Vector3 value) {
    float v[3] = {value.x, value.y, value.z};
    SetFrom(id_, v, 3);
    return *this;
}

Tween& Tween::From(Color value) {
    float v[4] = {value.r, value.g, value.b, value.a};
    SetFrom(id_, v, 4);
    return *this;
}

namespace detail {

// Leaves the driven transform alone, so a transform tween given another target still ends when its
// transform dies. hasTarget is kept separately because an empty reference alone could not tell
// "never had a target" from "the target has died".
void SetTargetOf(TweenSlot& s, Object* target) {
    s.hasTarget = target != nullptr;
    s.target = Ref<Object>(target);
    auto* c = dynamic_cast<Component*>(target);
    s.targetObject = c ? c->gameObject().handle() : ObjectHandle{};
}

void SetEase(TweenId id, Ease ease) {
    TweenSlot* s = Get(id);
    if (!s) return;
    // Unset restores the default for the kind. A sequence gets Linear because its ease bends the
    // time of all its members.
    if (ease == Ease::Unset) ease = s->kind == TweenKind::Sequence ? Ease::Linear : kDefaultEase;
    s->ease = ease;
    s->useCurve = false;
}

// Takes precedence over the Ease value until SetEase(Ease) is called again, which switches
// useCurve off.
void SetEase(TweenId id, const AnimationCurve& curve) {
    TweenSlot* s = Get(id);
    if (!s) return;
    if (curve.length() == 0) {
        Debug::LogWarning(
            "Tween::SetEase: the curve has no keys; the previous ease is kept. Author the curve's keys");
        return;
    }
    s->curve = curve;
    s->useCurve = true;
}

void SetLoops(TweenId id, int loops, LoopType type) {
    TweenSlot* s = Get(id);
    if (!s || RefuseNested(*s, "SetLoops")) return;
    // Any negative count means endless, and 0 is raised to 1, so a tween plays at least once.
    // Members are refused because their entry in the sequence holds its own length, which this
    // would not update.
    s->loops = loops < 0 ? -1 : std::max(loops, 1);
    s->loopType = type;
}

void SetDelay(TweenId id, float seconds) {
    TweenSlot* s = Get(id);
    if (!s || RefuseNested(*s, "SetDelay")) return;
    s->delay = std::max(0.0f, seconds);
}

void SetUpdate(TweenId id, bool unscaled) {
    // Not refused for members but without effect there: the runner steps only root tweens and
    // picks the clock from the root's flag.
    if (TweenSlot* s = Get(id)) s->unscaled = unscaled;
}

void SetTarget(TweenId id, Object* target) {
    if (TweenSlot* s = Get(id)) SetTargetOf(*s, target);
}

// There is one function for each event, so a second call replaces the first.
void SetCallback(TweenId id, Callback which, std::function<void()> fn) {
    TweenSlot* s = Get(id);
    if (!s) return;
    switch (which) {
        case Callback::Start:
            s->onStart = std::move(fn);
            break;
        case Callback::Update:
            s->onUpdate = std::move(fn);
            break;
        case Callback::StepComplete:
            s->onStepComplete = std::move(fn);
            break;
        case Callback::Complete:
            s->onComplete = std::move(fn);
            break;
        case Callback::Kill:
            s->onKill = std::move(fn);
            break;
    }
}

// Only the runner looks at the flag. The clock stands still meanwhile, so Play() resumes where it
// stopped and does not catch up.
void SetPaused(TweenId id, bool paused) {
    TweenSlot* s = Get(id);
    if (!s || RefuseNested(*s, paused ? "Pause" : "Play")) return;
    s->paused = paused;
}

void Kill(TweenId id, bool complete) {
    TweenSlot* s = Get(id);
    if (!s || RefuseNested(*s, "Kill")) return;
    if (complete)
        Complete(id);
    else
        Release(id, true);
}

bool IsActive(TweenId id) {
    return Get(id) != nullptr;
}

bool IsPlaying(TweenId id) {
    TweenSlot* s = Get(id);
    // A member's own paused flag is not used in stepping, so the outermost sequence decides.
    while (s && Nested(*s))
        s = Get(s->parent);
    return s && !s->paused;
}

float Elapsed(TweenId id) {
    TweenSlot* s = Get(id);
    // The clock includes the delay: with a delay of 0.5 and a clock at 2 this is 1.5, and during
    // the delay it is 0.
    return s ? static_cast<float>(std::max(s->elapsed - s->delay, 0.0)) : 0.0f;
}

float Duration(TweenId id) {
    TweenSlot* s = Get(id);
    return s ? static_cast<float>(s->duration) : 0.0f;
}

int Loops(TweenId id) {
    TweenSlot* s = Get(id);
    return s ? s->loops : 0;
}

}  // namespace detail

}  // namespace sq
