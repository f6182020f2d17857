#pragma once
// The lift between the island (floor 0) and the sea floors. It stands with open doors until
// the diver in the cabin picks a direction in the lift window, closes the doors while the
// diver walks or swims to the lift point, travels one floor and opens again. Leaving floor 0
// starts a dive and arriving back there ends it (GameController's dive events).
//
// Status cycle: None -(Init)-> WaitStartMove -(StartMoveUp/Down)-> PrepareToMove
//   -(diver in place, then a short wait)-> Moving -(arrival)-> WaitStartMove;
//   ResetToDefault returns to WaitStartMove at floor 0 from any status.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

namespace sq {
class Animator;
class TextMesh;
}  // namespace sq

namespace Game {

class LiftController;
class LiftWindow;
class GameFactoryUI;
class PlayerChecker;
class Player;
class WellDonePanel;

class Lift : public sq::Component {
    SQ_COMPONENT(Lift, "Game.Scripts.Level.Lift")
public:
    enum class LiftStatusType : int32_t { None = 0, WaitStartMove = 1, PrepareToMove = 2, Moving = 3 };

    // The lift starts travelling / has arrived / opened a lift window.
    static sq::Event<>& OnStartMoving();
    static sq::Event<>& OnEndMoving();
    static sq::Event<>& OnShowLiftWindow();

    // Called once by the gameplay controller; the controller outlives the lift's use of it.
    // `factory` makes the lift windows; none means the gameplay controller's.
    void Init(LiftController* liftController, GameFactoryUI* factory = nullptr);

    bool CanMoveUp() const;
    bool CanMoveDown() const;
    // Ignored unless the move is allowed and a diver stands in the cabin.
    void StartMoveUp();
    void StartMoveDown();
    // After a sinking: back at floor 0, doors open, window closed, the cabin forgets the diver.
    void ResetToDefault();

    LiftStatusType Status() const { return _status; }
    bool IsMoving() const { return _status == LiftStatusType::Moving; }
    bool IsPrepare() const { return _status == LiftStatusType::PrepareToMove; }
    bool IsWaiting() const { return _status == LiftStatusType::WaitStartMove; }
    int CurrentFloorIndex() const { return _currentFloorIndex; }
    LiftController* GetLiftController() const { return _liftController; }
    // The open lift window, or none.
    LiftWindow* GetLiftWindow() const { return _liftWindow.Get(); }
    sq::Transform* TutorialArrowTarget() const { return _tutorialArrowTarget.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;
    void Update() override;
    void OnDestroy() override;

private:
    void StartMove(int direction);
    void OnEndPrepare();
    void StartMoving();
    void Arrive();
    void ChangeStatus(LiftStatusType status);
    void ShowFloorNumber();
    void PlaceAtFloor(int index);
    void TryShowLiftWindow();
    void CloseLiftWindow();
    void OnPlayerEnter();
    void OnPlayerExit();
    bool HasPlayer() const;
    float TravelSpeed() const;

    sq::Ref<sq::Animator> _animator;
    sq::Ref<PlayerChecker> _playerChecker;
    sq::Ref<sq::TextMesh> _floorNumberText;
    sq::Ref<sq::Transform> _liftPoint;
    sq::Ref<sq::Transform> _tutorialArrowTarget;
    sq::Ref<WellDonePanel> _wellDonePanel;

    LiftController* _liftController = nullptr;
    GameFactoryUI* _factory = nullptr;
    LiftStatusType _status = LiftStatusType::None;
    int _nextFloorIndex = 0;
    int _currentFloorIndex = 0;
    sq::Ref<LiftWindow> _liftWindow;
    sq::Ref<Player> _rider;
    // The delayed start of the ride, killed by a reset.
    sq::Tween _startMoveCall;
    sq::ScopedConnection _playerEnter;
    sq::ScopedConnection _playerExit;
    sq::ScopedConnection _windowClosed;
};

}  // namespace Game
