#pragma once
// The bubbles around the diver: on while swimming or sinking, off on the island and the boat.
#include "engine/anim/ParticleSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "game/player/Player.h"

namespace Game {

class UnderWaterEffect : public sq::Component {
    SQ_COMPONENT(UnderWaterEffect, "Game.Scripts.Player.UnderWaterEffect")
public:
    // Throws std::out_of_range naming "type" for a value outside the enumeration.
    void OnMotionChanged(Player::PlayerMotionStateType type);

    void VisitFields(sq::FieldVisitor& v) override { v("_underWaterEffect", _underWaterEffect); }
    void Awake() override;
    void OnDestroy() override;

private:
    sq::Ref<sq::ParticleSystem> _underWaterEffect;
    sq::ScopedConnection _motionChanged;
};

}  // namespace Game
