#pragma once
// The tank model on the diver's back: pulses in danger colours like the air bar.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/render/MeshRenderer.h"
#include "game/upgrades/ColorRendererHolder.h"
#include "game/upgrades/ScaleAndColorComponent.h"

namespace Game {

class Aqualung : public sq::Component {
    SQ_COMPONENT(Aqualung, "Game.Scripts.Player.Aqualung")
public:
    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    sq::Ref<ScaleAndColorComponent> _scaleAndColorComponent;
    sq::Ref<sq::MeshRenderer> _renderer;
    std::unique_ptr<ColorRendererHolder> _colorHolder;
};

}  // namespace Game
