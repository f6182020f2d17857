/*
 * Requests the type object of four animation classes; run it before loading content that names any
 * of them.
 */
#include "engine/anim/AnimTypes.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/PartSwing.h"
#include "engine/anim/ParticleSystem.h"

namespace sq {

void RegisterAnimTypes() {
    Animator::StaticType();
    AnimatorController::StaticType();
    ParticleSystem::StaticType();
    PartSwing::StaticType();
}

}  // namespace sq
