#pragma once
// A hit effect: the holder moves to the hit point, the particles play there and the sound of
// the material (a clip name for the sound lookup, none when empty) plays.
#include <string>

#include "engine/anim/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Mining {

struct EffectData {
    sq::Ref<sq::Transform> Holder;
    sq::Ref<sq::ParticleSystem> Effect;
    std::string Sound;

    // Moves the holder to `at` (when both are set), plays the effect from its start and the sound.
    void Play(sq::Transform* at) const;

    void Visit(sq::FieldVisitor& v) {
        v("Holder", Holder);
        v("Effect", Effect);
        v("Sound", Sound);
    }
};

}  // namespace Mining
