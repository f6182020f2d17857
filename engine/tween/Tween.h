#pragma once
// Tweens: values that move over time, and delayed calls.
//
//   Tween::Scale(&transform(), Vector3::one() * 1.5f, 0.5f)
//       .SetEase(Ease::OutBack)
//       .SetLoops(2, LoopType::Yoyo)
//       .OnComplete([this] { ... });
//   Tween::DelayedCall(1.0f, [] { ... }).SetTarget(this);
//   Tween::Kill(&transform());           // every tween on the transform, no completion
//
// Rules:
// - A tween starts at the next tween phase (FramePhase::AfterUpdate) and reads its start
//   value then (after its delay), not at creation; a sequence reads each member's start value
//   when the member begins. From() fixes the start value instead.
// - Time is scaled (Time::deltaTime) unless SetUpdate(true) (Time::unscaledDeltaTime).
// - The default ease is OutQuad (Linear for sequences). Loops count plays: 1 plays once,
//   -1 plays forever. A zero-length tween plays once.
// - Each tween holds its target (the driven transform, or SetTarget's object) as a checked
//   handle. When a target dies the tween ends silently: neither OnComplete nor OnKill.
// - Kill() never calls OnComplete; it calls OnKill. Kill(true) is Complete(): the end value is
//   applied and OnComplete runs, then OnKill. A finished tween calls OnComplete, then OnKill.
// - A handle is a generational id: once its tween ended, every call on it does nothing and
//   IsActive() is false, even after the slot serves a new tween.
// - Callbacks may create, kill or complete any tween, this one included; a callback that
//   reaches its own tween again is not re-entered. Tweens created during the tween phase first
//   advance at the next frame. A callback that throws is logged; the frame goes on.
// - With Restart loops, a clock exactly on a loop boundary shows the next loop's start.
#include <functional>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/tween/Ease.h"

namespace sq {

class Transform;
class Tween;
class Sequence;

// Restart jumps back to the start; Yoyo plays every second loop backwards; Incremental
// starts each loop where the last one ended (a sequence treats it as Restart).
enum class LoopType : int32_t { Restart, Yoyo, Incremental };
// Fast takes the shortest turn to the target; FastBeyond360 moves each Euler angle
// separately, so 360 or more turns fully.
enum class RotateMode : int32_t { Fast, FastBeyond360 };

namespace detail {
struct TweenId {
    uint32_t index = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const TweenId&) const = default;
};
}  // namespace detail

// What every tween handle offers; Self is returned for chaining.
template <class Self>
class TweenControls {
public:
    Self& SetEase(Ease ease);
    // The curve is read over [0, its last key time] as the tween plays from 0 to 1.
    Self& SetEase(const AnimationCurve& curve);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetDelay(float seconds);  // once, before the first loop
    Self& SetUpdate(bool unscaledTime);
    // The object Kill(target) finds it by; the tween also ends silently when it dies.
    Self& SetTarget(Object* target);

    Self& OnStart(std::function<void()> fn);         // after the delay, once
    Self& OnUpdate(std::function<void()> fn);        // every frame it advances, after the value is set
    Self& OnStepComplete(std::function<void()> fn);  // at the end of each loop (at most once a frame)
    Self& OnComplete(std::function<void()> fn);
    Self& OnKill(std::function<void()> fn);  // whenever it ends, except by its target's death

    Self& Pause();
    Self& Play();
    void Kill(bool complete = false);
    void Complete();  // an endless tween completes at the end of its current loop

    bool IsActive() const;
    bool IsPlaying() const;  // active and not paused
    float Elapsed() const;   // seconds played after the delay, loops included
    float Duration() const;  // of one loop
    int Loops() const;
    detail::TweenId id() const { return id_; }
    bool operator==(const TweenControls& o) const { return id_ == o.id_; }

protected:
    TweenControls() = default;
    explicit TweenControls(detail::TweenId id) : id_(id) {}
    Self& self() { return static_cast<Self&>(*this); }
    detail::TweenId id_;
};

class Tween : public TweenControls<Tween> {
public:
    Tween() = default;

    static Tween Move(Transform* transform, Vector3 to, float duration);
    static Tween LocalMove(Transform* transform, Vector3 to, float duration);
    static Tween MoveX(Transform* transform, float to, float duration);
    static Tween MoveY(Transform* transform, float to, float duration);
    static Tween MoveZ(Transform* transform, float to, float duration);
    static Tween LocalMoveX(Transform* transform, float to, float duration);
    static Tween LocalMoveY(Transform* transform, float to, float duration);
    static Tween LocalMoveZ(Transform* transform, float to, float duration);
    // Through the world points in order, at constant speed, from where the transform is.
    static Tween Path(Transform* transform, std::vector<Vector3> points, float duration);
    static Tween Scale(Transform* transform, Vector3 to, float duration);  // local scale
    static Tween Scale(Transform* transform, float to, float duration);
    static Tween Rotate(Transform* transform, Vector3 toEuler, float duration,
                        RotateMode mode = RotateMode::Fast);
    static Tween LocalRotate(Transform* transform, Vector3 toEuler, float duration,
                             RotateMode mode = RotateMode::Fast);

    // A value without a target (SetTarget ties it to one).
    static Tween Float(float from, float to, float duration, std::function<void(float)> setter);
    // Any property of `target`, read at start by `getter`, written every frame by `setter`.
    static Tween To(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                    float to, float duration);
    static Tween To(Object* target, std::function<Vector2()> getter, std::function<void(Vector2)> setter,
                    Vector2 to, float duration);
    static Tween To(Object* target, std::function<Vector3()> getter, std::function<void(Vector3)> setter,
                    Vector3 to, float duration);
    static Tween To(Object* target, std::function<Color()> getter, std::function<void(Color)> setter,
                    Color to, float duration);
    // A float kept within 0..1 (eases that overshoot stop at the bounds).
    static Tween Alpha(Object* target, std::function<float()> getter, std::function<void(float)> setter,
                       float to, float duration);
    static Tween DelayedCall(float delay, std::function<void()> callback);

    // Kills every tween whose target is `target`, or a component of the game object `target`,
    // and every sequence holding such a tween. complete: Complete() them instead.
    using TweenControls<Tween>::Kill;
    static void Kill(Object* target, bool complete = false);
    static bool IsTweening(Object* target);

    // Start value instead of the one read at start. Euler angles for rotations.
    Tween& From(float value);
    Tween& From(Vector2 value);
    Tween& From(Vector3 value);
    Tween& From(Color value);

private:
    friend class Sequence;
    friend class Tweens;
    explicit Tween(detail::TweenId id) : TweenControls(id) {}
};

namespace detail {
// The out-of-line side of TweenControls.
void SetEase(TweenId id, Ease ease);
void SetEase(TweenId id, const AnimationCurve& curve);
void SetLoops(TweenId id, int loops, LoopType type);
void SetDelay(TweenId id, float seconds);
void SetUpdate(TweenId id, bool unscaled);
void SetTarget(TweenId id, Object* target);
enum class Callback { Start, Update, StepComplete, Complete, Kill };
void SetCallback(TweenId id, Callback which, std::function<void()> fn);
void SetPaused(TweenId id, bool paused);
void Kill(TweenId id, bool complete);
void Complete(TweenId id);
bool IsActive(TweenId id);
bool IsPlaying(TweenId id);
float Elapsed(TweenId id);
float Duration(TweenId id);
int Loops(TweenId id);
}  // namespace detail

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    detail::SetEase(id_, ease);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
    detail::SetEase(id_, curve);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    detail::SetLoops(id_, loops, type);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(float seconds) {
    detail::SetDelay(id_, seconds);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetUpdate(bool unscaledTime) {
    detail::SetUpdate(id_, unscaledTime);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetTarget(Object* target) {
    detail::SetTarget(id_, target);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> fn) {
    detail::SetCallback(id_, detail::Callback::Start, std::move(fn));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> fn) {
    detail::SetCallback(id_, detail::Callback::Update, std::move(fn));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> fn) {
    detail::SetCallback(id_, detail::Callback::StepComplete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> fn) {
    detail::SetCallback(id_, detail::Callback::Complete, std::move(fn));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> fn) {
    detail::SetCallback(id_, detail::Callback::Kill, std::move(fn));
    return self();
}
template <class Self>
Self& TweenControls<Self>::Pause() {
    detail::SetPaused(id_, true);
    return self();
}
template <class Self>
Self& TweenControls<Self>::Play() {
    detail::SetPaused(id_, false);
    return self();
}
template <class Self>
void TweenControls<Self>::Kill(bool complete) {
    detail::Kill(id_, complete);
}
template <class Self>
void TweenControls<Self>::Complete() {
    detail::Complete(id_);
}
template <class Self>
bool TweenControls<Self>::IsActive() const {
    return detail::IsActive(id_);
}
template <class Self>
bool TweenControls<Self>::IsPlaying() const {
    return detail::IsPlaying(id_);
}
template <class Self>
float TweenControls<Self>::Elapsed() const {
    return detail::Elapsed(id_);
}
template <class Self>
float TweenControls<Self>::Duration() const {
    return detail::Duration(id_);
}
template <class Self>
int TweenControls<Self>::Loops() const {
    return detail::Loops(id_);
}

}  // namespace sq
