#pragma once
// The diver. Four motion states, each with its own logic: walking on the island (InGround),
// swimming in the sea (InWater), sinking after the air ran out (Sinking) and standing still
// on the boat to the next island (None). It owns its tool controller and upgrade handler and
// does nothing before Init.
//
//   player->Init(joystick, airTank, depthGauge, spawnPoint);      // once, by the controller
//   player->PrepareToMoveInLift(&lift, liftPoint, [this] { ... }); // lift: walk/swim in
//   player->EndMoveInLift();                                       // lift: arrived
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/mining/PlayerToolControllerData.h"
#include "game/player/PlayerMoveOnGroundLogic.h"
#include "game/player/PlayerSinkingLogic.h"
#include "game/player/PlayerSwimLogic.h"
#include "game/upgrades/PlayerUpgradeViewDatas.h"

namespace sq {
class Animator;
class CharacterController;
class FloatingJoystick;
}  // namespace sq

namespace Game {

class DivingAirTank;
class DivingDepthGauge;
class PlayerAnimator;
class PlayerToolController;
class PlayerUpgradesHandler;
class ReturnToFloorHandler;
class ResourceCounter;

class Player : public sq::Component {
    SQ_COMPONENT(Player, "Game.Scripts.Player.Player")
public:
    enum class PlayerMotionStateType : int32_t { None = 0, InGround = 1, InWater = 2, Sinking = 3 };

    Player();
    ~Player() override;

    // Raised after every change of motion state, with the new state.
    static sq::Event<PlayerMotionStateType>& OnMotionChanged();

    // Once, by the gameplay controller. `spawnPoint` may be none (the diver stays put).
    void Init(sq::FloatingJoystick* joystick, DivingAirTank* divingAirTank,
              DivingDepthGauge* divingDepthGauge, sq::Transform* spawnPoint);

    // The lift: walk or swim to `liftPoint` as a child of `liftTransform`; on arrival the mover
    // is switched off and `onEndPrepare` runs once.
    void PrepareToMoveInLift(sq::Transform* liftTransform, sq::Vector3 liftPoint,
                             std::function<void()> onEndPrepare);
    // The lift has arrived: detach, mover on, walk on floor 0 or less, else swim.
    void EndMoveInLift();

    // The sinking flow.
    void StartSinking();
    void ResetToReturnToFloor();
    void Respawn();
    // The boat ride: stand at `dummy` as its child.
    void MoveToNextLevel(sq::Transform* dummy);

    // The tool controller: play a tool's swing; the swing animation's two events.
    void StartAttackMiningObject(std::string_view stateName);
    void StartAttack();
    void EndAttack();

    void ChangeMotion(PlayerMotionStateType newState);

    PlayerMotionStateType MotionState() const { return _motionState; }
    bool IsInitialized() const { return _initialized; }
    ResourceCounter* GetResourceCounter() const { return _resourceCounter.Get(); }
    sq::Vector3 WorldPosition() const { return transform().position(); }
    // Where collected items fly to.
    sq::Transform* DummyPickUpItem() const;
    sq::Transform* RotationDummy() const { return _rotationDummy.Get(); }
    sq::CharacterController* CharacterController() const { return _characterController.Get(); }
    bool InWater() const { return _motionState == PlayerMotionStateType::InWater; }
    bool IsSinking() const { return _motionState == PlayerMotionStateType::Sinking; }
    // Throws std::out_of_range for a state outside the enumeration.
    float GetCurrentSpeed() const;
    float GetSwimSpeed() const { return _swimLogic.CurrentSpeed(); }

    // None until Init.
    PlayerToolController* GetPlayerToolController() const { return _playerToolController.get(); }
    PlayerAnimator* GetPlayerAnimator() const { return _playerAnimator.get(); }
    ReturnToFloorHandler* GetReturnToFloorHandler() const { return _returnToFloorHandler.get(); }
    PlayerUpgradesHandler* GetPlayerUpgradesHandler() const { return _playerUpgradesHandler.get(); }
    PlayerMoveOnGroundLogic& MoveOnGroundLogic() { return _moveOnGroundLogic; }
    PlayerSwimLogic& SwimLogic() { return _swimLogic; }
    PlayerSinkingLogic& SinkingLogic() { return _sinkingLogic; }

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;
    // The swing animation's events by name: "StartAttack", "EndAttack".
    void OnAnimationEvent(std::string_view name) override;

private:
    void StopState(PlayerMotionStateType state);
    void StartState(PlayerMotionStateType state);
    void ResetTools();
    void SetCanUseTools(bool canUse);
    // The depth gauge's floor; 0 without a gauge.
    int CurrentFloor() const;

    // Authored.
    sq::Ref<sq::Transform> _rotationDummy;
    sq::Ref<sq::Transform> _pickUpItemDummy;
    PlayerUpgradeViewDatas _upgradeViewDatas;
    sq::Ref<sq::CharacterController> _characterController;
    sq::Ref<sq::Animator> _animator;
    PlayerMoveOnGroundLogic _moveOnGroundLogic;
    PlayerSwimLogic _swimLogic;
    PlayerSinkingLogic _sinkingLogic;
    PlayerToolControllerData _playerToolControllerData;
    sq::Ref<ResourceCounter> _resourceCounter;

    // Run time.
    PlayerMotionStateType _motionState = PlayerMotionStateType::None;
    bool _initialized = false;
    sq::Ref<sq::FloatingJoystick> _joystick;
    sq::Ref<DivingDepthGauge> _divingDepthGauge;
    std::unique_ptr<PlayerAnimator> _playerAnimator;
    std::unique_ptr<ReturnToFloorHandler> _returnToFloorHandler;
    std::unique_ptr<PlayerToolController> _playerToolController;
    std::unique_ptr<PlayerUpgradesHandler> _playerUpgradesHandler;
};

}  // namespace Game
