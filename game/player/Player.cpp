/*
 * Runs the diver as a state machine: Update passes the frame to the logic of the current motion
 * state, and ChangeMotion moves between states by stopping the old one, starting the new one and
 * then raising a static event. Init builds the helpers the states rely on, and Update does nothing
 * before it. A lift ride is a pair of calls, PrepareToMoveInLift and EndMoveInLift, with the
 * character controller off in between. Tools are driven apart from motion and are blocked or reset
 * by the methods that change the diver's situation.
 */
#include "game/player/Player.h"

#include <stdexcept>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/physics/CharacterController.h"
#include "game/economy/ResourceCounter.h"
#include "game/mining/PlayerToolController.h"
#include "game/player/DivingDepthGauge.h"
#include "game/player/PlayerAnimator.h"
#include "game/player/ReturnToFloorHandler.h"
#include "game/upgrades/PlayerUpgradesHandler.h"

namespace Game {

namespace {
constexpr float FacingCameraYaw = 180.0f;
}

Player::Player() = default;

// Defined here, where the helper types held by unique_ptr are complete, as deleting them requires.
Player::~Player() = default;

// One event for all divers, so listeners can connect before a diver exists.
sq::Event<Player::PlayerMotionStateType>& Player::OnMotionChanged() {
    static sq::Event<PlayerMotionStateType> event;
    return event;
}

void Player::VisitFields(sq::FieldVisitor& v) {
    v("_rotationDummy", _rotationDummy);
    v("_pickUpItemDummy", _pickUpItemDummy);
    v("_upgradeViewDatas", _upgradeViewDatas);
    v("_characterController", _characterController);
    v("_animator", _animator);
    v("_moveOnGroundLogic", _moveOnGroundLogic);
    v("_swimLogic", _swimLogic);
    v("_sinkingLogic", _sinkingLogic);
    v("_playerToolControllerData", _playerToolControllerData);
    v("_resourceCounter", _resourceCounter);
}

void Player::Init(sq::FloatingJoystick* joystick, DivingAirTank* divingAirTank,
                  DivingDepthGauge* divingDepthGauge, sq::Transform* spawnPoint) {
    // A second run would replace the animator and tool controller that the motion logics already
    // point to.
    if (_initialized) {
        sq::Debug::LogWarning("Player: Init was called twice; the second call is ignored");
        return;
    }
    _joystick = joystick;
    _divingDepthGauge = divingDepthGauge;
    _playerAnimator = std::make_unique<PlayerAnimator>(_animator);
    // Takes the position before the move to the spawn point below, so the handler is given the
    // place where the diver stood at Init.
    _returnToFloorHandler =
        std::make_unique<ReturnToFloorHandler>(sq::Ref<Player>(this), transform().position());
    _playerToolController = std::make_unique<PlayerToolController>(_playerToolControllerData, this);
    sq::Transform* model = _rotationDummy.Get();
    if (!model) {
        sq::Debug::LogError("Player: _rotationDummy is not set; the diver's own transform is turned instead");
        model = &transform();
    }
    // The casts give the braced list a single element type, which the loop needs to deduce it.
    for (PlayerMotionLogic* logic :
         {static_cast<PlayerMotionLogic*>(&_moveOnGroundLogic), static_cast<PlayerMotionLogic*>(&_swimLogic),
          static_cast<PlayerMotionLogic*>(&_sinkingLogic)})
        logic->Init(&transform(), model, _playerAnimator.get(), _characterController.Get(), joystick);
    _swimLogic.SetToolController(_playerToolController.get());
    // Reset before the upgrades handler receives the swim logic, so the reset cannot undo a speed
    // the handler sets.
    _swimLogic.ResetSpeed();
    _playerUpgradesHandler = std::make_unique<PlayerUpgradesHandler>(
        _upgradeViewDatas, &_swimLogic, divingAirTank, _playerToolController.get());
    // Needs the animator and the logics ready, because starting the ground state uses both.
    ChangeMotion(PlayerMotionStateType::InGround);
    if (spawnPoint) transform().SetPosition(spawnPoint->position());
    _initialized = true;
}

void Player::Update() {
    if (!_initialized) return;
    float delta = sq::Time::deltaTime();
    switch (_motionState) {
        case PlayerMotionStateType::Sinking:
            _sinkingLogic.DoUpdate(delta);
            break;
        case PlayerMotionStateType::InWater:
            _swimLogic.DoUpdate(delta);
            break;
        case PlayerMotionStateType::InGround:
            _moveOnGroundLogic.DoUpdate(delta);
            break;
        case PlayerMotionStateType::None:
            break;
    }
    // Ticks in every motion state, None included; use is held back through SetCanUseTools instead.
    if (_playerToolController) _playerToolController->DoUpdate(delta);
}

void Player::OnDestroy() {
    // The check covers a diver destroyed before Init.
    if (_playerUpgradesHandler) _playerUpgradesHandler->Destroy();
}

void Player::ChangeMotion(PlayerMotionStateType newState) {
    // Asking for the current state does nothing: effects are not restarted and no event is raised.
    if (newState == _motionState) return;
    StopState(_motionState);
    // Stored before the start step and the event, so a listener that asks the diver sees the new
    // state.
    _motionState = newState;
    StartState(newState);
    OnMotionChanged().Invoke(newState);
}

void Player::StopState(PlayerMotionStateType state) {
    switch (state) {
        case PlayerMotionStateType::Sinking:
            _sinkingLogic.StopEffect();
            break;
        case PlayerMotionStateType::InWater:
            _swimLogic.SetIsMoving(false);
            // Puts the model back on the diver's origin, so an offset gained while swimming does
            // not carry over into the next state.
            if (sq::Transform* model = _rotationDummy.Get()) model->SetLocalPosition(sq::Vector3::zero());
            break;
        case PlayerMotionStateType::InGround:
        case PlayerMotionStateType::None:
            break;
    }
}

void Player::StartState(PlayerMotionStateType state) {
    sq::CharacterController* mover = _characterController.Get();
    switch (state) {
        case PlayerMotionStateType::Sinking:
            if (_playerAnimator) _playerAnimator->SetBool(PlayerAnimator::SinkingPlayerAnimTrigger);
            _sinkingLogic.PlayEffect();
            break;
        case PlayerMotionStateType::InWater:
            _swimLogic.SetIsMoving(false);
            _swimLogic.ResetIdleTimer();
            // Swimming and walking each set their own radius. Sinking sets none and keeps the one
            // from the state before.
            if (mover) mover->SetRadius(_swimLogic.RadiusCharacterController());
            break;
        case PlayerMotionStateType::InGround:
            if (mover) mover->SetRadius(_moveOnGroundLogic.RadiusCharacterController());
            _moveOnGroundLogic.SetIsMoving(false);
            if (_playerAnimator) _playerAnimator->SetBool(PlayerAnimator::IdlePlayerAnimTrigger);
            break;
        case PlayerMotionStateType::None:
            break;
    }
}

// Attaches the diver to the lift and sends it to the lift point; the rest happens on arrival. Only
// the swimming and ground states start such a move, so in Sinking or None onEndPrepare is not
// called.
void Player::PrepareToMoveInLift(sq::Transform* liftTransform, sq::Vector3 liftPoint,
                                 std::function<void()> onEndPrepare) {
    transform().SetParent(liftTransform);
    // Arrival comes later, so the diver is held by a checked reference and the target by value.
    auto onArrived = [self = sq::Ref<Player>(this), liftPoint, onEndPrepare = std::move(onEndPrepare)] {
        Player* player = self.Get();
        if (!player) return;
        // Off during the ride, so that the lift's transform alone carries the diver.
        if (sq::CharacterController* mover = player->CharacterController()) mover->SetEnabled(false);
        // Reached counts from the capsule's surface, so a diver swimming up from below the cabin
        // would ride with its feet under the cabin floor and arrive inside the island's ground.
        sq::Vector3 at = player->transform().position();
        // Only raises: with the point at -4, a diver at -4.6 is lifted to -4 and one at -3.5
        // stays.
        if (at.y < liftPoint.y) player->transform().SetPosition({at.x, liftPoint.y, at.z});
        if (onEndPrepare) onEndPrepare();
    };
    if (_motionState == PlayerMotionStateType::InWater) {
        _swimLogic.StartMoveToTarget(liftPoint, std::move(onArrived));
    } else if (_motionState == PlayerMotionStateType::InGround) {
        _moveOnGroundLogic.StartMoveToTarget(liftPoint, std::move(onArrived));
    }
}

void Player::EndMoveInLift() {
    transform().SetParent(nullptr);
    if (sq::CharacterController* mover = _characterController.Get()) mover->SetEnabled(true);
    // Both checks look at the state from before the ride, so they have to come ahead of
    // ChangeMotion.
    if (_motionState == PlayerMotionStateType::InWater) _swimLogic.EndMoveToTarget();
    if (_motionState == PlayerMotionStateType::InGround) _moveOnGroundLogic.EndMoveToTarget();
    // The floor decides the state: 0 gives ground, 1 or more gives water. A ride between two
    // underwater floors keeps InWater and raises no event.
    ChangeMotion(CurrentFloor() <= 0 ? PlayerMotionStateType::InGround : PlayerMotionStateType::InWater);
}

// Without a gauge the floor counts as 0, so a ride then ends in the ground state.
int Player::CurrentFloor() const {
    if (DivingDepthGauge* gauge = _divingDepthGauge.Get()) return gauge->CurrentFloor();
    return 0;
}

void Player::StartSinking() {
    ChangeMotion(PlayerMotionStateType::Sinking);
    // Blocked on every call, even when the diver is already sinking and the state does not change.
    SetCanUseTools(false);
}

void Player::Respawn() {
    ChangeMotion(PlayerMotionStateType::InWater);
    // Starting the water state sets no animation by itself, so the sinking one is replaced here.
    if (_playerAnimator) _playerAnimator->SetBool(PlayerAnimator::SwimIdlePlayerAnimTrigger);
    ResetTools();
}

void Player::ResetToReturnToFloor() {
    ChangeMotion(PlayerMotionStateType::InGround);
    // Detached before the position is restored, so the diver no longer follows a lift or other
    // parent.
    transform().SetParent(nullptr);
    // A world rotation, so the model faces the same way however the diver itself is turned.
    if (sq::Transform* model = _rotationDummy.Get())
        model->SetRotation(sq::Quaternion::Euler(0, FacingCameraYaw, 0));
    if (_returnToFloorHandler) _returnToFloorHandler->SetPosition();
    ResetTools();
}

void Player::MoveToNextLevel(sq::Transform* dummy) {
    // In None no motion logic runs, so nothing steers the diver away from the dummy it is attached
    // to.
    ChangeMotion(PlayerMotionStateType::None);
    SetCanUseTools(false);
    // Turned off before the diver is placed, and left off when this method ends.
    if (sq::CharacterController* mover = _characterController.Get()) mover->SetEnabled(false);
    if (dummy) {
        transform().SetParent(dummy);
        // World values, so the diver sits exactly on its new parent.
        transform().SetPositionAndRotation(dummy->position(), dummy->rotation());
    }
    // Clears the model's own turn, leaving it aligned with the rotation just taken from the dummy.
    if (sq::Transform* model = _rotationDummy.Get()) model->SetLocalRotation(sq::Quaternion::identity());
}

void Player::StartAttackMiningObject(std::string_view stateName) {
    if (_playerAnimator) _playerAnimator->StartAttackMiningObject(stateName);
}

void Player::StartAttack() {
    if (_playerToolController) _playerToolController->StartAttack();
}

void Player::EndAttack() {
    if (_playerToolController) _playerToolController->EndAttack();
}

// Links the attack animation's timing to the tool controller; other event names are ignored.
void Player::OnAnimationEvent(std::string_view name) {
    if (name == "StartAttack") StartAttack();
    if (name == "EndAttack") EndAttack();
}

void Player::ResetTools() {
    if (_playerToolController) _playerToolController->Reset();
}

void Player::SetCanUseTools(bool canUse) {
    if (_playerToolController) _playerToolController->SetCanUseTools(canUse);
}

// Falls back to the diver itself, so callers get a usable transform without a dummy.
sq::Transform* Player::DummyPickUpItem() const {
    if (sq::Transform* dummy = _pickUpItemDummy.Get()) return dummy;
    return &transform();
}

// Ground and sinking report their configured speeds, while swimming reports the logic's current
// one, which can change during play.
float Player::GetCurrentSpeed() const {
    switch (_motionState) {
        case PlayerMotionStateType::None:
            return 0.0f;
        case PlayerMotionStateType::InGround:
            return _moveOnGroundLogic._startSpeed;
        case PlayerMotionStateType::InWater:
            return _swimLogic.CurrentSpeed();
        case PlayerMotionStateType::Sinking:
            return _sinkingLogic._speed;
    }
    // Reached only when the stored value matches none of the cases, since each of them returns.
    throw std::out_of_range("Player: motion state " + std::to_string(static_cast<int>(_motionState)) +
                            " is outside PlayerMotionStateType");
}

}  // namespace Game
