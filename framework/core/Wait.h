#pragma once
// The routine behind CoroutineHandler's (instruction, callback) starts and the delayed calls:
// wait for the instruction, call the callback, and either end or (repeating) wait again.
#include <functional>
#include <memory>
#include <variant>

#include "engine/core/Routine.h"
#include "framework/core/Delegate.h"

namespace ZUV::Utility {

// Waits while the unscaled time is earlier than waitTime (= unscaled time at creation + delay).
class WaitRealtime : public sq::CustomYieldInstruction {
public:
    explicit WaitRealtime(float delay_);
    float delay = 0;
    double waitTime = 0;
    bool keepWaiting() override;
    // Starts the wait again from the current unscaled time.
    void Reset();
};

using RoutineFactory = std::function<sq::Coroutine()>;
// What a Wait waits for: scaled seconds, unscaled seconds, the end of the frame, or another
// routine (run to its end; made again from the factory on each repeat).
using Instruction = std::variant<sq::WaitForSeconds, WaitRealtime, sq::WaitForEndOfFrame, RoutineFactory>;

class Wait {
public:
    Wait(Instruction instruction_, Action callback_, bool repeating_)
        : instruction(std::move(instruction_)), callback(std::move(callback_)), repeating(repeating_) {}

    Instruction instruction;
    Action callback;  // may be empty
    bool repeating = false;
    bool callAction = false;  // set once the routine has begun

    // Resets the instruction and clears callAction.
    void Reset();
    void ResetInstruction();

    // The routine; it keeps `self` alive while it runs. A failing callback is logged with the
    // prefix "CoroutineHandler" and the routine goes on.
    static sq::Coroutine Run(std::shared_ptr<Wait> self);
};

}  // namespace ZUV::Utility
