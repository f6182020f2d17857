/*
 * Runs a coroutine that waits, starts an endless rotation tween, then loops for ever adding scale
 * pulses.
 */
#include "engine/render/SampleSway.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace sq {

void SampleSway::VisitFields(FieldVisitor& v) {
    v("degrees", degrees);
    v("period", period);
    v("startDelay", startDelay);
}

void SampleSway::Start() {
    Routines::Start(this, Live());
}

void SampleSway::OnDestroy() {
    // The sway has no end of its own, so it is stopped here.
    sway_.Kill();
}

Coroutine SampleSway::Live() {
    co_await WaitForSeconds{startDelay};
    Vector3 rest = transform().localEulerAngles();
    // Half a period per leg: period 2 takes 1 second out and 1 back.
    sway_ = Tween::LocalRotate(&transform(), rest + Vector3{0, 0, degrees}, period * 0.5f)
                .SetEase(Ease::InOutSine)
                .SetLoops(-1, LoopType::Yoyo);
    Vector3 scale = transform().localScale();
    for (;;) {
        co_await WaitForSeconds{period * 2};
        // Scaling from the stored size keeps pulses from adding up.
        Tween::Scale(&transform(), scale * 1.08f, 0.15f).SetLoops(2, LoopType::Yoyo);
    }
}

}  // namespace sq
