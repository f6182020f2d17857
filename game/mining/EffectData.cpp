/*
 * Plays one hit effect; the holder moves before the particles start, and a missing reference or
 * empty sound skips just its own step.
 */
#include "game/mining/EffectData.h"

#include "game/core/AudioController.h"

namespace Mining {

void EffectData::Play(sq::Transform* at) const {
    sq::Transform* holder = Holder.Get();
    if (holder && at) holder->SetPosition(at->position());
    if (sq::ParticleSystem* effect = Effect.Get()) effect->Play();
    if (!Sound.empty()) Game::AudioController::PlayEffect(Sound);
}

}  // namespace Mining
