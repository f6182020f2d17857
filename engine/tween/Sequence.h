#pragma once
// A timeline of tweens and callbacks that plays as one tween.
//
//   Sequence s = Sequence::Create();
//   s.Append(Tween::Scale(t, 1.5f, 0.25f)).Append(Tween::Scale(t, 1.0f, 0.25f));
//   s.AppendCallback([] { ... });
//   s.SetLoops(-1).SetTarget(t);
//
// Build it before its first frame: later additions are refused with a warning. A member is
// owned by its sequence: configure it (loops, delay) before adding it; its own controls
// (Kill, Pause, ...) are ignored, the sequence's apply. Endless members play once. A member's
// delay is part of its place in the timeline. When the sequence reaches a member whose target
// has died, the whole sequence ends silently. Callbacks fire when the play head passes them,
// either way (a yoyo loop passes them backwards too).
#include <functional>

#include "engine/tween/Tween.h"

namespace sq {

class Sequence : public TweenControls<Sequence> {
public:
    Sequence() = default;
    static Sequence Create();

    Sequence& Append(Tween tween);            // after everything so far
    Sequence& Join(Tween tween);              // at the start of the last added member
    Sequence& Insert(float at, Tween tween);  // at a time of its own
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);

    operator Tween() const { return Tween(id_); }

private:
    explicit Sequence(detail::TweenId id) : TweenControls(id) {}
};

}  // namespace sq
