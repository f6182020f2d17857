#pragma once
// Sinking after the air ran out: straight down at a fixed speed, the model turning to face
// the camera, with a particle effect while it lasts.
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerMotionLogic.h"

namespace sq {
class ParticleSystem;
}

namespace Game {

class PlayerSinkingLogic : public PlayerMotionLogic {
public:
    void DoUpdate(float deltaTime) override;
    void PlayEffect();
    void StopEffect();

    float Speed() const { return _speed; }

    // Authored tuning, by field name.
    void Visit(sq::FieldVisitor& v);

    float _speed = 5;
    float _turnSmoothTime = 0.1f;
    sq::Ref<sq::ParticleSystem> _effect;
};

}  // namespace Game
