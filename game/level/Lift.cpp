/*
 * Runs the cabin as a state machine in which ChangeStatus stores the status and triggers its door,
 * window or event effect. A click in the lift window reaches StartMove, which sends the diver to
 * the lift point; the diver's callback leads through OnEndPrepare and a delayed call to
 * StartMoving, and Update then moves the cabin until Arrive. The steps up to Update check the
 * status first, so one that fires while the lift is waiting does nothing. Init must come first,
 * since floors and speed are read through the controller.
 */
#include "game/level/Lift.h"

#include <cmath>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/TextMesh.h"
#include "game/core/CameraController.h"
#include "game/core/GameController.h"
#include "game/level/LiftController.h"
#include "game/level/LiftWindow.h"
#include "game/level/WellDonePanel.h"
#include "game/player/CameraFollow.h"
#include "game/player/Player.h"
#include "game/player/PlayerChecker.h"
#include "game/progression/ConditionManager.h"
#include "game/upgrades/GameFactoryUI.h"

namespace Game {

namespace {
// Within this distance of the floor's dummy the lift has arrived.
constexpr float kArriveDistance = 0.1f;
// The wait between the diver in place and the ride below the island.
constexpr float kWaitInWater = 1.0f;
}  // namespace

// One event shared by all lifts and created on first use; it carries no argument, so a listener is
// not told which lift fired it.
sq::Event<>& Lift::OnStartMoving() {
    static sq::Event<> e;
    return e;
}
sq::Event<>& Lift::OnEndMoving() {
    static sq::Event<> e;
    return e;
}
sq::Event<>& Lift::OnShowLiftWindow() {
    static sq::Event<> e;
    return e;
}

void Lift::VisitFields(sq::FieldVisitor& v) {
    v("_animator", _animator);
    v("_playerChecker", _playerChecker);
    v("_floorNumberText", _floorNumberText);
    v("_liftPoint", _liftPoint);
    v("_tutorialArrowTarget", _tutorialArrowTarget);
    v("_wellDonePanel", _wellDonePanel);
}

void Lift::Init(LiftController* liftController, GameFactoryUI* factory) {
    _liftController = liftController;
    _factory = factory;
    // Without floors the status stays None, in which StartMove and Update do nothing, and the
    // cabin's enter and exit events stay unconnected.
    if (!_liftController || _liftController->FloorCount() == 0) {
        sq::Debug::LogError("Lift " + gameObject().name() + ": FloorDatas is empty");
        return;
    }
    float speed = _liftController->GetLiftData().Speed;
    // Written as a negation so that NaN is reported as well as zero and negative speeds.
    if (!(speed > 0))
        sq::Debug::LogWarning("Lift " + gameObject().name() + ": Speed " + std::to_string(speed) +
                              " is not positive; the lift travels at " + std::to_string(TravelSpeed()));
    PlaceAtFloor(0);
    if (PlayerChecker* checker = _playerChecker.Get()) {
        _playerEnter = checker->OnPlayerEnter().Connect([this] { OnPlayerEnter(); });
        _playerExit = checker->OnPlayerExit().Connect([this] { OnPlayerExit(); });
    }
    // Comes after placing and connecting: if the diver already stands in the cabin, this opens the
    // window at once instead of waiting for an enter event.
    ChangeStatus(LiftStatusType::WaitStartMove);
    ShowFloorNumber();
}

bool Lift::CanMoveUp() const {
    // Up means a smaller index: from floor 2 the target is 1. At floor 0 the target is -1, which
    // the controller refuses.
    return _liftController && _liftController->CanMoveToFloor(_currentFloorIndex - 1);
}

bool Lift::CanMoveDown() const {
    return _liftController && _liftController->CanMoveToFloor(_currentFloorIndex + 1);
}

void Lift::StartMoveUp() {
    StartMove(-1);
}

void Lift::StartMoveDown() {
    StartMove(+1);
}

void Lift::StartMove(int direction) {
    if (_status != LiftStatusType::WaitStartMove) return;
    // HasPlayer is true only with a checker set, which the unguarded use of _playerChecker below
    // relies on.
    if (!(direction < 0 ? CanMoveUp() : CanMoveDown()) || !HasPlayer()) return;
    _nextFloorIndex = _currentFloorIndex + direction;
    ChangeStatus(LiftStatusType::PrepareToMove);
    // Only the step from floor 0 to floor 1 starts a dive; going from 1 to 2 is part of the same
    // one.
    if (direction > 0 && _currentFloorIndex == 0) GameController::NotifyStartDiving();
    _rider = _playerChecker->PlayerNeaby();
    sq::Vector3 point = _liftPoint ? _liftPoint->position() : transform().position();
    // The diver may outlive the lift (scene teardown order), so the callback checks it.
    sq::Ref<Lift> self(this);
    if (Player* rider = _rider.Get())
        rider->PrepareToMoveInLift(&transform(), point, [self] {
            if (Lift* lift = self.Get()) lift->OnEndPrepare();
        });
    CloseLiftWindow();
}

void Lift::OnEndPrepare() {
    if (_status != LiftStatusType::PrepareToMove) return;
    float wait = kWaitInWater;
    // At floor 0 the wait lasts as long as the camera takes to change its offset; at deeper
    // floors, or without a camera follower, it is the fixed second.
    if (_currentFloorIndex <= 0) {
        CameraFollow* follow = CameraController::Instance()->CameraFollow();
        wait = follow ? follow->TimeChangeOffset() : kWaitInWater;
    }
    // Kills an earlier pending start, so at most one is scheduled.
    _startMoveCall.Kill();
    _startMoveCall = sq::Tween::DelayedCall(wait, [this] { StartMoving(); }).SetTarget(this);
}

void Lift::StartMoving() {
    if (_status != LiftStatusType::PrepareToMove) return;
    ChangeStatus(LiftStatusType::Moving);
}

void Lift::Update() {
    if (_status != LiftStatusType::Moving) return;
    sq::Transform* dummy = _liftController->GetLiftData().FloorDatas[_nextFloorIndex].Dummy.Get();
    // A floor without a dummy takes the cabin's own position as target: the distance is 0 and the
    // lift arrives without moving.
    sq::Vector3 target = dummy ? dummy->position() : transform().position();
    sq::Vector3 position = transform().position();
    if (sq::Vector3::Distance(position, target) <= kArriveDistance) {
        Arrive();
        return;
    }
    // MoveTowards does not overshoot. At speed 10 and a frame of 0.02 s the step is 0.2 units; a
    // longer frame ends on the target and the arrival is noticed on the next update.
    transform().SetPosition(
        sq::Vector3::MoveTowards(position, target, TravelSpeed() * sq::Time::deltaTime()));
}

void Lift::Arrive() {
    // Must precede the change to WaitStartMove, because the window opened there reads the current
    // floor and the directions allowed from it.
    _currentFloorIndex = _nextFloorIndex;
    ShowFloorNumber();
    if (Player* rider = _rider.Get()) rider->EndMoveInLift();
    _rider.Reset();
    OnEndMoving().Invoke();
    ChangeStatus(LiftStatusType::WaitStartMove);
    if (_currentFloorIndex == 0) {
        if (WellDonePanel* panel = _wellDonePanel.Get()) panel->Show();
        GameController::NotifyEndDiving();
    }
    Conditions::ConditionManager::UpdateCondition();
}

void Lift::ResetToDefault() {
    // Without this a ride scheduled before the reset could still fire and find the lift preparing
    // for a new one.
    _startMoveCall.Kill();
    _rider.Reset();
    PlaceAtFloor(0);
    _currentFloorIndex = 0;
    _nextFloorIndex = 0;
    ShowFloorNumber();
    ChangeStatus(LiftStatusType::WaitStartMove);
    // The change to WaitStartMove can open a window while the checker still holds the diver, so
    // closing and clearing come after it.
    CloseLiftWindow();
    if (PlayerChecker* checker = _playerChecker.Get()) checker->Clear();
}

void Lift::ChangeStatus(LiftStatusType status) {
    // Stored before the effects, so listeners of OnStartMoving already see IsMoving as true.
    _status = status;
    switch (status) {
        case LiftStatusType::Moving:
            OnStartMoving().Invoke();
            break;
        case LiftStatusType::PrepareToMove:
            if (sq::Animator* animator = _animator.Get()) animator->SetBool("IsOpen", false);
            break;
        case LiftStatusType::WaitStartMove:
            if (sq::Animator* animator = _animator.Get()) animator->SetBool("IsOpen", true);
            if (HasPlayer()) TryShowLiftWindow();
            break;
        case LiftStatusType::None:
            break;
    }
}

void Lift::ShowFloorNumber() {
    if (sq::TextMesh* text = _floorNumberText.Get()) text->text = std::to_string(_currentFloorIndex);
}

void Lift::PlaceAtFloor(int index) {
    // A bad index or a floor without a dummy leaves the cabin where it is; the floor indices are
    // the caller's to set.
    if (!_liftController || index < 0 || index >= _liftController->FloorCount()) return;
    if (sq::Transform* dummy = _liftController->GetLiftData().FloorDatas[index].Dummy.Get())
        transform().SetPosition(dummy->position());
}

void Lift::TryShowLiftWindow() {
    // One window at a time: entering again or arriving with a window open does not create a
    // second.
    if (_liftWindow) return;
    GameFactoryUI* factory = _factory;
    if (!factory) factory = GameController::Instance()->GetGameFactoryUI();
    LiftWindow* window = factory ? factory->CreateLiftWindow() : nullptr;
    if (!window) return;
    _liftWindow = window;
    sq::Ref<Lift> self(this);
    // Closing by the button just forgets the window, so the next entry into the cabin can open a
    // new one.
    _windowClosed = window->OnCloseButtonClick.Connect([self](PopupWindow*) {
        if (Lift* lift = self.Get()) lift->_liftWindow.Reset();
    });
    window->SetContent(this);
    OnShowLiftWindow().Invoke();
}

void Lift::CloseLiftWindow() {
    LiftWindow* window = _liftWindow.Get();
    // Reference and connection are dropped before Close, so whatever Close sets off finds no open
    // window recorded here.
    _liftWindow.Reset();
    _windowClosed.Disconnect();
    if (window) window->Close();
}

void Lift::OnPlayerEnter() {
    // Entries during preparation or travel are ignored; Arrive makes up for them, since
    // WaitStartMove checks the cabin itself.
    if (_status == LiftStatusType::WaitStartMove) TryShowLiftWindow();
}

void Lift::OnPlayerExit() {
    if (_status == LiftStatusType::WaitStartMove) CloseLiftWindow();
}

bool Lift::HasPlayer() const {
    PlayerChecker* checker = _playerChecker.Get();
    return checker && checker->HasPlayer();
}

float Lift::TravelSpeed() const {
    // A negative speed would move the lift away from its floor for ever.
    float speed = _liftController ? _liftController->GetLiftData().Speed : 0.0f;
    // A speed of -5 travels at 5; zero or NaN passes both tests and falls back to the LiftData
    // default of 10.
    if (speed < 0) return -speed;
    return speed > 0 ? speed : LiftData{}.Speed;
}

void Lift::OnDestroy() {
    // The delayed call holds a plain pointer to this lift, so it must not outlive it.
    _startMoveCall.Kill();
    _windowClosed.Disconnect();
    // A window going down with the scene is not closed again.
    LiftWindow* window = _liftWindow.Get();
    if (window && !window->gameObject().markedForDestroy()) window->Close();
}

}  // namespace Game
