#pragma once
// One-shot and repeating delayed calls on the framework's routine hosts. `undestroyable`
// selects the persistent host; otherwise the call is bound to the current scene and dies
// with it. The `owner` arguments are accepted and not used.
//   auto h = DelayedCallHandler::DelayedCall([] { ... }, 0.7f, false);
//   DelayedCallHandler::StopDelayedCall(h);
#include "engine/core/Routine.h"
#include "framework/core/Delegate.h"

namespace ZUV::Utility {

class DelayedCallHandler {
public:
    // Once after `t` seconds of unscaled time.
    static sq::RoutineHandle DelayedCall(Action callback, float t, bool undestroyable = false);
    // Once after `t` seconds of scaled (game) time.
    static sq::RoutineHandle DelayedCallScaled(Action callback, float t, bool undestroyable = false);
    // Throws ArgumentNullException("callback") without callback. A time shorter than this
    // frame's delta runs the callback at the next frame tick and answers none.
    static sq::RoutineHandle Invoke(const void* owner, Action callback, float time, bool realtime = false,
                                    bool undestroyable = false);
    // Every `repeat_rate` seconds until stopped. Throws ArgumentNullException("callback"), or
    // ArgumentException("cannot be zero", "repeat_rate") for a rate <= 0.
    static sq::RoutineHandle InvokeRepeating(const void* owner, Action callback, float repeat_rate,
                                             bool realtime = false, bool undestroyable = false);
    static void StopDelayedCall(sq::RoutineHandle handle);
};

}  // namespace ZUV::Utility
