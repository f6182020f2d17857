#pragma once
// The low-air warning for beginners (at most _showDieCount abandoned dives): a few pulses when
// the air first falls to _firstShowProgress, then an endless pulse below _secondShowProgress
// until the air rises again or runs out.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Vector.h"
#include "engine/tween/Tween.h"
#include "game/core/GameState.h"

namespace Game {

class DivingAirTank;
class Player;

class LittleAirIndicatorUI : public sq::Component {
    SQ_COMPONENT(LittleAirIndicatorUI, "Game.Scripts.Player.LittleAirIndicatorUI")
public:
    enum class LittleAirIndicatorState : int32_t { None = 0, First = 1, Second = 2 };

    // What the warning watches; without this call the saved statistics and the gameplay
    // controller's tank and diver, read at the first frame.
    void Init(SaveManagerPackage::StatisticState* statisticState, DivingAirTank* divingAirTank,
              Player* player);

    LittleAirIndicatorState State() const { return _state; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void ShowFirst();
    void ShowSecond();
    sq::Tween StartPulse(int loops);
    void Clear();

    float _scaleTime = 1;
    float _firstShowProgress = 0.3f;
    float _firstShowTime = 3;
    float _secondShowProgress = 0.1f;
    sq::Ref<sq::GameObject> _iconGO;
    int32_t _showDieCount = 3;
    sq::Vector3 _defaultSize = sq::Vector3::one();
    sq::Vector3 _maxSize = sq::Vector3::one();
    sq::AnimationCurve _scaleCurve;

    SaveManagerPackage::StatisticState* _statisticState = nullptr;
    DivingAirTank* _divingAirTank = nullptr;
    sq::Ref<Player> _player;
    bool _initialized = false;
    LittleAirIndicatorState _state = LittleAirIndicatorState::None;
    bool _wasFirstShow = false;
    sq::Tween _tween;
    sq::ScopedConnection _endAir;
};

}  // namespace Game
