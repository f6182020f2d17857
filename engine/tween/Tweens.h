#pragma once
// The tween runner: one hook at FramePhase::AfterUpdate advances every live tween.
// It installs itself with the first tween; Install() does it up front. Main thread only.
// Engine::Reset restarts the frame count; tweens made before it are dropped when the runner
// sees the count go back, and KillAll() drops them at once.

namespace sq {

class Tweens {
public:
    static void Install();
    // Ends every tween without callbacks (teardown, engine reset).
    static void KillAll();
    // Live tweens, members of sequences not counted.
    static int ActiveCount();
};

}  // namespace sq
