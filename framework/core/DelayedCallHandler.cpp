/*
 * Translates delay requests into CoroutineHandler starts: the time base picks the wait
 * instruction, and undestroyable is passed on negated as bindOnScene. Invoke and InvokeRepeating
 * check their arguments before anything is queued or started.
 */
#include "framework/core/DelayedCallHandler.h"

#include "engine/core/Time.h"
#include "framework/core/ArgumentException.h"
#include "framework/core/CoroutineHandler.h"
#include "framework/core/NextFrameCall.h"

namespace ZUV::Utility {

namespace {
Instruction Delay(float seconds, bool realtime) {
    if (realtime) return WaitRealtime(seconds);
    return sq::WaitForSeconds{seconds};
}
}  // namespace

sq::RoutineHandle DelayedCallHandler::DelayedCall(Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(WaitRealtime(t), std::move(callback), !undestroyable, false);
}

sq::RoutineHandle DelayedCallHandler::DelayedCallScaled(Action callback, float t, bool undestroyable) {
    return CoroutineHandler::Start(sq::WaitForSeconds{t}, std::move(callback), !undestroyable, false);
}

sq::RoutineHandle DelayedCallHandler::Invoke(const void*, Action callback, float time, bool realtime,
                                             bool undestroyable) {
    if (callback.IsNull()) throw ArgumentNullException("callback");
    // With a frame delta of 0.016, a time of 0.01 goes to NextFrameCall, as do zero and negative
    // times. The empty handle returned means that StopDelayedCall cannot cancel such a call, and
    // realtime and undestroyable play no part in it.
    if (time < sq::Time::deltaTime()) {
        NextFrameCall::Add(std::move(callback));
        return {};
    }
    return CoroutineHandler::Start(Delay(time, realtime), std::move(callback), !undestroyable, false);
}

sq::RoutineHandle DelayedCallHandler::InvokeRepeating(const void*, Action callback, float repeat_rate,
                                                      bool realtime, bool undestroyable) {
    if (callback.IsNull()) throw ArgumentNullException("callback");
    if (repeat_rate <= 0) throw ArgumentException("cannot be zero", "repeat_rate");
    // The final true makes the Wait repeat; the one-shot calls above pass false.
    return CoroutineHandler::Start(Delay(repeat_rate, realtime), std::move(callback), !undestroyable, true);
}

void DelayedCallHandler::StopDelayedCall(sq::RoutineHandle handle) {
    CoroutineHandler::Stop(handle);
}

}  // namespace ZUV::Utility
