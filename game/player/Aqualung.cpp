#include "game/player/Aqualung.h"

#include "game/player/DiveLookup.h"
#include "game/player/DivingAirTank.h"

namespace Game {

void Aqualung::VisitFields(sq::FieldVisitor& v) {
    v("_scaleAndColorComponent", _scaleAndColorComponent);
    v("_renderer", _renderer);
}

void Aqualung::Awake() {
    _colorHolder = std::make_unique<ColorRendererHolder>(_renderer);
    if (ScaleAndColorComponent* pulse = _scaleAndColorComponent.Get())
        pulse->Init(&gameObject(), _colorHolder.get());
}

void Aqualung::OnDestroy() {
    // The pulse colours through the holder that dies with this component.
    if (ScaleAndColorComponent* pulse = _scaleAndColorComponent.Get()) pulse->CancelScale();
}

void Aqualung::Init(DivingAirTank* divingAirTank) {
    _divingAirTank = divingAirTank;
    _initialized = true;
}

void Aqualung::Update() {
    // The diver is built before the tank exists, so the tank is looked up once it does.
    if (!_initialized) {
        if (DivingAirTank* tank = DiveLookup::AirTank()) Init(tank);
    }
    if (!_divingAirTank) return;
    if (ScaleAndColorComponent* pulse = _scaleAndColorComponent.Get())
        pulse->UpdateScale(_divingAirTank->GetProgress());
}

}  // namespace Game
