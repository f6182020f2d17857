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

class DivingAirTank;

class Aqualung : public sq::Component {
    SQ_COMPONENT(Aqualung, "Game.Scripts.Player.Aqualung")
public:
    // The tank to follow; without this call the gameplay controller's, once it exists.
    void Init(DivingAirTank* divingAirTank);

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    sq::Ref<ScaleAndColorComponent> _scaleAndColorComponent;
    sq::Ref<sq::MeshRenderer> _renderer;
    std::unique_ptr<ColorRendererHolder> _colorHolder;
    DivingAirTank* _divingAirTank = nullptr;
    bool _initialized = false;
};

}  // namespace Game
