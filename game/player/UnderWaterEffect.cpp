/*
 * Starts or stops a particle system whenever the player's motion state changes, from Awake until
 * OnDestroy.
 */
#include "game/player/UnderWaterEffect.h"

#include <stdexcept>
#include <string>

namespace Game {

void UnderWaterEffect::Awake() {
    _motionChanged = Player::OnMotionChanged().Connect(
        [this](Player::PlayerMotionStateType type) { OnMotionChanged(type); });
    // Keeps the effect off until the first motion event arrives.
    if (sq::ParticleSystem* effect = _underWaterEffect.Get()) effect->Stop();
}

void UnderWaterEffect::OnDestroy() {
    _motionChanged.Disconnect();
}

void UnderWaterEffect::OnMotionChanged(Player::PlayerMotionStateType type) {
    sq::ParticleSystem* effect = _underWaterEffect.Get();
    switch (type) {
        case Player::PlayerMotionStateType::None:
        case Player::PlayerMotionStateType::InGround:
            if (effect) effect->Stop();
            return;
        case Player::PlayerMotionStateType::InWater:
        case Player::PlayerMotionStateType::Sinking:
            if (effect) effect->Play();
            return;
    }
    // Each case above returns, so only an unlisted value gets here, even when no effect is set. A
    // value of 9 would give "type: 9 is not a PlayerMotionStateType".
    throw std::out_of_range("type: " + std::to_string(static_cast<int>(type)) +
                            " is not a PlayerMotionStateType");
}

}  // namespace Game
