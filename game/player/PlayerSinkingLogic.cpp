/*
 * Moves the diver down through the mover each frame while turning the model; the effect is started
 * and stopped separately by the caller.
 */
#include "game/player/PlayerSinkingLogic.h"

#include "engine/anim/ParticleSystem.h"

namespace Game {

void PlayerSinkingLogic::Visit(sq::FieldVisitor& v) {
    v("_speed", _speed);
    v("_turnSmoothTime", _turnSmoothTime);
    v("_effect", _effect);
}

void PlayerSinkingLogic::DoUpdate(float deltaTime) {
    // Goes through Move, so the descent pauses while the mover is switched off.
    Move({0.0f, -_speed * deltaTime, 0.0f});
    TurnYaw(180.0f, _turnSmoothTime, deltaTime);
}

void PlayerSinkingLogic::PlayEffect() {
    if (sq::ParticleSystem* effect = _effect.Get()) effect->Play();
}

void PlayerSinkingLogic::StopEffect() {
    if (sq::ParticleSystem* effect = _effect.Get()) effect->Stop();
}

}  // namespace Game
