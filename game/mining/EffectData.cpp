#include "game/mining/EffectData.h"

namespace Mining {

void EffectData::Play(sq::Transform* at) const {
    sq::Transform* holder = Holder.Get();
    if (holder && at) holder->SetPosition(at->position());
    if (sq::ParticleSystem* effect = Effect.Get()) effect->Play();
}

}  // namespace Mining
