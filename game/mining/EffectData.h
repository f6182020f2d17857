#pragma once
// A hit effect: the holder moves to the hit point and the particles play there.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Mining {

struct EffectData {
    sq::Ref<sq::Transform> Holder;
    sq::Ref<sq::ParticleSystem> Effect;

    // Moves the holder to `at` (when both are set) and plays the effect from its start.
    void Play(sq::Transform* at) const;

    void Visit(sq::FieldVisitor& v) {
        v("Holder", Holder);
        v("Effect", Effect);
    }
};

}  // namespace Mining
