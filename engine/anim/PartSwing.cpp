/*
 * Swings a part around its rest rotation: Start records that rotation, and each Update eases one
 * angle towards the sine that AngleAt gives for the animator's current state.
 */
#include "engine/anim/PartSwing.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"

namespace sq {

void PartPose::Visit(FieldVisitor& v) {
    v("state", state);
    v("degrees", degrees);
    v("speed", speed);
    v("offset", offset);
}

void PartSwing::VisitFields(FieldVisitor& v) {
    v("animator", animator);
    v("layer", layer);
    v("axis", axis);
    v("phase", phase);
    v("poses", poses);
}

void PartSwing::Start() {
    rest_ = transform().localRotation();
}

float PartSwing::AngleAt(const std::string& state, float time) const {
    // The first pose with a matching state wins. With degrees 20, speed 1, offset 0 and time 0.25,
    // phase 0 gives 20 and phase 0.5 gives -20.
    for (const PartPose& p : poses)
        if (p.state == state)
            return p.offset + p.degrees * std::sin(2 * Mathf::PI * (p.speed * time + phase));
    return 0;
}

void PartSwing::Update() {
    Animator* a = animator.Get();
    if (!a) return;
    float target = AngleAt(a->GetCurrentStateName(layer), Time::time());
    // Eased, so a change of state does not snap the part.
    current_ += (target - current_) * std::min(1.0f, Time::deltaTime() * 12);
    // Composing from rest_ each frame keeps the swing from accumulating.
    transform().SetLocalRotation(rest_ * Quaternion::AngleAxis(current_, axis.normalized()));
}

}  // namespace sq
