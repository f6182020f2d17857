/*
 * A small state machine driven by the tank's fraction: None, a limited First pulse, and an endless
 * Second pulse. Each change of state goes through Clear, so at most one tween runs on the icon. A
 * flag outside the state remembers that the first warning was given, and only air above the first
 * threshold resets it.
 */
#include "game/player/LittleAirIndicatorUI.h"

#include <algorithm>

#include "game/core/GameStateManager.h"
#include "game/player/DiveLookup.h"
#include "game/player/DivingAirTank.h"
#include "game/player/Player.h"

namespace Game {

void LittleAirIndicatorUI::VisitFields(sq::FieldVisitor& v) {
    v("_scaleTime", _scaleTime);
    v("_firstShowProgress", _firstShowProgress);
    v("_firstShowTime", _firstShowTime);
    v("_secondShowProgress", _secondShowProgress);
    v("_iconGO", _iconGO);
    v("_showDieCount", _showDieCount);
    v("_defaultSize", _defaultSize);
    v("_maxSize", _maxSize);
    v("_scaleCurve", _scaleCurve);
}

void LittleAirIndicatorUI::Init(SaveManagerPackage::StatisticState* statisticState,
                                DivingAirTank* divingAirTank, Player* player) {
    _statisticState = statisticState;
    _divingAirTank = divingAirTank;
    _player = player;
    _initialized = true;
}

void LittleAirIndicatorUI::Awake() {
    _endAir = DivingAirTank::OnEndAir().Connect([this] { Clear(); });
    Clear();
}

void LittleAirIndicatorUI::OnDestroy() {
    _tween.Kill();
    _endAir.Disconnect();
}

void LittleAirIndicatorUI::Update() {
    // Done at the first frame rather than in Awake, when the gameplay controller may not be awake
    // yet.
    if (!_initialized)
        Init(&SaveManagerPackage::GameStateManager::GameState().StatisticState, DiveLookup::AirTank(),
             DiveLookup::GetPlayer());
    if (!_statisticState || !_divingAirTank) return;
    // With the default of 3, counts 0 to 3 still get the warning and 4 does not.
    if (_statisticState->PlayerDieCount > _showDieCount) return;
    float p = _divingAirTank->GetProgress();
    if (p > _firstShowProgress) {
        // Rising above the first threshold re-arms the first warning for the next drop.
        _wasFirstShow = false;
        if (_state != LittleAirIndicatorState::None) Clear();
        return;
    }
    const Player* player = _player.Get();
    if (!player || !player->InWater()) return;
    if (_state != LittleAirIndicatorState::First) {
        // With the defaults this is the band above 0.1 up to 0.3; a fall from 0.35 straight to
        // 0.05 skips it and goes to the second warning.
        if (!_wasFirstShow && _secondShowProgress < p && p <= _firstShowProgress) {
            ShowFirst();
            return;
        }
        // Keeps the endless pulse going; calling ShowSecond again would restart it every frame.
        if (_state == LittleAirIndicatorState::Second) return;
    }
    // Also reached during the first warning, which the second then replaces.
    if (p <= _secondShowProgress) ShowSecond();
}

void LittleAirIndicatorUI::ShowFirst() {
    Clear();
    // The cast drops the fraction: 3 over 1 gives 3 loops, 2.5 over 1 gives 2. A result of 0 is
    // raised to 1 below.
    int loops = _scaleTime > 0 ? static_cast<int>(_firstShowTime / _scaleTime) : 1;
    _tween = StartPulse(std::max(1, loops));
    _tween.OnComplete([this] { Clear(); });
    // Set after Clear, which puts the state back to None.
    _state = LittleAirIndicatorState::First;
    _wasFirstShow = true;
}

void LittleAirIndicatorUI::ShowSecond() {
    Clear();
    _tween = StartPulse(-1);
    _state = LittleAirIndicatorState::Second;
}

sq::Tween LittleAirIndicatorUI::StartPulse(int loops) {
    sq::GameObject* icon = _iconGO.Get();
    if (!icon) return {};
    icon->SetActive(true);
    return sq::Tween::Scale(&icon->transform(), _maxSize, _scaleTime).SetEase(_scaleCurve).SetLoops(loops);
}

void LittleAirIndicatorUI::Clear() {
    // Stopped before the size is reset, or the tween could overwrite the default scale.
    _tween.Kill();
    if (sq::GameObject* icon = _iconGO.Get()) {
        icon->transform().SetLocalScale(_defaultSize);
        icon->SetActive(false);
    }
    _state = LittleAirIndicatorState::None;
}

}  // namespace Game
