/*
 * Drives delayed and repeating callbacks as a coroutine. Run awaits whichever kind of instruction
 * the variant holds, calls the callback, then either finishes or rearms the instruction and loops.
 * Real-time waits store an absolute deadline, which is why they need rearming while the other
 * kinds are built anew.
 */
#include "framework/core/Wait.h"

#include "engine/core/Time.h"
#include "framework/core/CatchedException.h"

namespace ZUV::Utility {

WaitRealtime::WaitRealtime(float delay_) : delay(delay_) {
    Reset();
}

bool WaitRealtime::keepWaiting() {
    return sq::Time::unscaledTimeAsDouble() < waitTime;
}

void WaitRealtime::Reset() {
    // With an unscaled time of 10.0 and a delay of 2.5 the deadline is 12.5; keepWaiting turns
    // false once the clock reaches it.
    waitTime = sq::Time::unscaledTimeAsDouble() + delay;
}

void Wait::ResetInstruction() {
    if (auto* realtime = std::get_if<WaitRealtime>(&instruction)) realtime->Reset();
    // Scaled waits and routines are made afresh at each yield.
}

void Wait::Reset() {
    ResetInstruction();
    callAction = false;
}

sq::Coroutine Wait::Run(std::shared_ptr<Wait> self) {
    // The coroutine owns the shared pointer, so this reference stays valid across every
    // suspension.
    Wait& w = *self;
    w.callAction = true;
    for (;;) {
        if (auto* scaled = std::get_if<sq::WaitForSeconds>(&w.instruction)) {
            co_await sq::WaitForSeconds{scaled->seconds};
        } else if (auto* realtime = std::get_if<WaitRealtime>(&w.instruction)) {
            co_await static_cast<sq::CustomYieldInstruction&>(*realtime);
        } else if (std::holds_alternative<sq::WaitForEndOfFrame>(w.instruction)) {
            co_await sq::WaitForEndOfFrame{};
        } else if (auto* factory = std::get_if<RoutineFactory>(&w.instruction)) {
            sq::Coroutine child;
            try {
                if (*factory) child = (*factory)();
            } catch (...) {
                // A routine that cannot be made again is skipped.
            }
            if (child)
                co_await std::move(child);
            else
                co_await sq::NextFrame;  // never spin within one frame
        }
        if (w.callback) {
            try {
                w.callback();
            } catch (...) {
                CatchedException::Log("CoroutineHandler", std::current_exception());
            }
        }
        if (!w.repeating) co_return;
        // Without this a repeating real-time wait would find its old deadline already passed and
        // stop waiting between callbacks.
        w.ResetInstruction();
    }
}

}  // namespace ZUV::Utility
