/*
 * Pushes the tank's amounts to the bar and its fraction to the pulse every frame. The tank is held
 * by a plain pointer and has to outlive the updates.
 */
#include "game/player/DivingAirTankUI.h"

#include "game/player/DiveLookup.h"
#include "game/player/DivingAirTank.h"

namespace Game {

void DivingAirTankUI::VisitFields(sq::FieldVisitor& v) {
    v("_progressBar", _progressBar);
    v("_scaleAndColorComponent", _scaleAndColorComponent);
}

void DivingAirTankUI::Init(DivingAirTank* divingAirTank) {
    _divingAirTank = divingAirTank;
    // Records the call rather than the pointer, so an Init with no tank also keeps Start from
    // looking one up.
    _initialized = true;
}

void DivingAirTankUI::Start() {
    if (!_initialized) Init(DiveLookup::AirTank());
    ProgressBar* bar = _progressBar.Get();
    // The pulse works on the bar's object, so it is set up only when both are present.
    if (ScaleAndColorComponent* pulse = _scaleAndColorComponent.Get(); pulse && bar)
        pulse->Init(&bar->gameObject(), bar);
}

void DivingAirTankUI::Update() {
    if (!_divingAirTank) return;
    if (ProgressBar* bar = _progressBar.Get())
        bar->UpdateProgressBar(_divingAirTank->CurrentCapacity(), _divingAirTank->MaxCapacity());
    if (ScaleAndColorComponent* pulse = _scaleAndColorComponent.Get())
        pulse->UpdateScale(_divingAirTank->GetProgress());
}

}  // namespace Game
