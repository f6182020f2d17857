/*
 * Implements what ends each kind of step: a game event, a state checked per frame, or a closed
 * message. The usual path is a Start that subscribes, a handler or check that calls Complete, and
 * an End that drops the subscription before the base End raises OnEnd. Event handlers capture the
 * bare step pointer, so their connections must not outlive the step.
 */
#include "game/tutorial/TutorialStepKinds.h"

#include "engine/core/Log.h"
#include "engine/resources/Polymorphic.h"
#include "framework/localization/LocalizationManager.h"
#include "game/core/GameController.h"
#include "game/economy/ExchangerResources.h"
#include "game/economy/InventoryManager.h"
#include "game/level/LevelContainer.h"
#include "game/level/Lift.h"
#include "game/mining/TestMiningObject.h"
#include "game/player/PlayerChecker.h"
#include "game/progression/ConditionManager.h"
#include "game/tutorial/GoToTarget.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialStepSkipper.h"
#include "game/tutorial/TutorialWaypointArrow.h"
#include "game/tutorial/UITutorialControler.h"
#include "game/tutorial/UITutorialWindow.h"

namespace Tutorial {

namespace {

// Asks IsAwake before Instance, so the lookup does not create a controller. Without a controller
// or a level the result is null, and callers must test it.
Game::TestMiningObject* LevelMiningObject(TutorialMiningType type) {
    if (!Game::GameController::IsAwake()) return nullptr;
    Game::LevelContainer* level = Game::GameController::Instance()->GetLevelContainer();
    return level ? level->TutorialData().GetMiningObject(type) : nullptr;
}

}  // namespace

// ---------------------------------------------------------------- end of mining

void EndMiningStep::VisitFields(sq::FieldVisitor& v) {
    // The base call comes along in each override here; without it the name, arrow type and arrow
    // range would not be visited.
    TutorialStep::VisitFields(v);
    v("_type", _type);
}

void EndMiningStep::Start() {
    TutorialStep::Start();
    // The current state of the object is not examined, so it is the next end-of-mining event that
    // completes the step.
    if (Game::TestMiningObject* mine = LevelMiningObject(_type))
        _endMining = mine->OnEndMining().Connect([this](Game::IMining&) { Complete(); });
}

void EndMiningStep::End() {
    // Complete is called from this connection's own handler, so the disconnect happens while the
    // event is still being raised.
    _endMining.Disconnect();
    TutorialStep::End();
}

// ---------------------------------------------------------------- hands

void ShowHandTutorialStep::VisitFields(sq::FieldVisitor& v) {
    TutorialStep::VisitFields(v);
    v("_tutorialHandType", _tutorialHandType);
    sq::VisitPolymorphic(v, "_conditionData", _conditionData);
}

void ShowHandTutorialStep::Start() {
    TutorialStep::Start();
    UpdateTutorialHand(_tutorialHandType, true);
    Check();
    // Check may have ended the step already. Connecting after that would leave an ended step
    // subscribed, since its End has already run.
    if (!_isWaitEnd)
        _conditionUpdated = Conditions::ConditionManager::OnConditionUpdated().Connect([this] { Check(); });
}

void ShowHandTutorialStep::Update() {
    // The hand's button may have appeared since (the lift window opens later).
    UpdateTutorialHand(_tutorialHandType, true);
    // Comes last because completing hides the hand; showing it afterwards would leave it visible
    // on an ended step.
    Check();
}

void ShowHandTutorialStep::Check() {
    // With an empty slot the step ends inside its own Start: the hand is shown, this completes,
    // and End hides it again in the same call.
    if (Conditions::ConditionExtensions::IsSafeReady(_conditionData)) Complete();
}

void ShowHandTutorialStep::End() {
    _conditionUpdated.Disconnect();
    // Hidden before the base End raises OnEnd: a handler that starts the next step may show the
    // same hand, and a later hide would undo that.
    UpdateTutorialHand(_tutorialHandType, false);
    TutorialStep::End();
}

// ---------------------------------------------------------------- lift

void EnterToLiftStep::Start() {
    TutorialStep::Start();
    _liftWindowShown = Game::Lift::OnShowLiftWindow().Connect([this] { Complete(); });
}

void EnterToLiftStep::Update() {
    // An OnGround step ends once the diver is in the water, an InWater step while the diver is out
    // of it or absent. None and Any match neither case and wait for the window.
    if (TutorialStepSkipper::CanSkipByMode(_tutorialArrowType)) Complete();
}

void EnterToLiftStep::End() {
    _liftWindowShown.Disconnect();
    TutorialStep::End();
}

// ---------------------------------------------------------------- exchange

void ExchangeTutorialStep::Start() {
    TutorialStep::Start();
    _exchange = Game::ExchangerResources::OnExchange().Connect([this] { Complete(); });
}

void ExchangeTutorialStep::End() {
    _exchange.Disconnect();
    TutorialStep::End();
}

// ---------------------------------------------------------------- places

void GoToPlayerCheckerStep::VisitFields(sq::FieldVisitor& v) {
    TutorialStep::VisitFields(v);
    v("_playerChecker", _playerChecker);
    v("_arrowTarget", _arrowTarget);
}

void GoToPlayerCheckerStep::Update() {
    // Without a checker the step keeps waiting. A diver already inside ends it on the first
    // Update, as no entry event is needed.
    if (Game::PlayerChecker* checker = _playerChecker.Get(); checker && checker->HasPlayer()) Complete();
}

void GoToTargetTutorialStep::VisitFields(sq::FieldVisitor& v) {
    TutorialStep::VisitFields(v);
    v("_goToTargetId", _goToTargetId);
    v("IsCompleteByNearObject", IsCompleteByNearObject);
    sq::VisitPolymorphic(v, "_completeConditionData", _completeConditionData);
}

GoToTarget* GoToTargetTutorialStep::FindTarget() {
    TutorialController* controller =
        Game::GameController::IsAwake() ? Game::GameController::Instance()->GetTutorialController() : nullptr;
    // Stored even when null, so a place found by an earlier lookup is not kept after it has gone.
    _target = controller ? controller->TryGetGoToTarget(_goToTargetId) : nullptr;
    return _target.Get();
}

void GoToTargetTutorialStep::Start() {
    TutorialStep::Start();  // looks the place up through the arrow rule
    // Must follow the base Start: above it, this would use whatever place was found at Prepare, or
    // none.
    if (GoToTarget* place = _target.Get())
        if (TutorialWaypointArrow* marker = place->WaypointArrow()) marker->Show();
    // Runs after the marker is shown, so that a step ending at once has its marker hidden by End
    // and not shown again.
    Check();
    if (!_isWaitEnd)
        _conditionUpdated = Conditions::ConditionManager::OnConditionUpdated().Connect([this] { Check(); });
}

void GoToTargetTutorialStep::Check() {
    // The two modes exclude each other: with the flag set, the condition is not read even if it is
    // ready.
    if (IsCompleteByNearObject) {
        // Without its place the step neither fails nor ends by nearness.
        GoToTarget* place = _target.Get();
        Game::PlayerChecker* checker = place ? place->PlayerChecker() : nullptr;
        if (checker && checker->HasPlayer()) Complete();
        return;
    }
    if (Conditions::ConditionExtensions::IsSafeReady(_completeConditionData)) Complete();
}

void GoToTargetTutorialStep::End() {
    _conditionUpdated.Disconnect();
    // The marker goes before OnEnd is raised, since the next step may guide to the same place and
    // show it again.
    if (GoToTarget* place = _target.Get())
        if (TutorialWaypointArrow* marker = place->WaypointArrow()) marker->Hide(true);
    TutorialStep::End();
}

// ---------------------------------------------------------------- resources

void HasResourcesStep::VisitFields(sq::FieldVisitor& v) {
    TutorialStep::VisitFields(v);
    v("_items", _items);
}

void HasResourcesStep::Start() {
    TutorialStep::Start();
    _inventoryChanged =
        Game::InventoryManager::OnInventoryChanged().Connect([this](const std::string&, double) { Check(); });
    // The connection already exists here, so if the amounts are already held, End drops it and no
    // test of _isWaitEnd is needed.
    Check();
}

void HasResourcesStep::Check() {
    // The event's arguments are ignored and the whole list is tested again, so items may arrive in
    // any order. With 40 listed, holding 30 keeps the step waiting and reaching 40 ends it.
    if (Game::InventoryManager::HasEnough(_items)) Complete();
}

void HasResourcesStep::End() {
    _inventoryChanged.Disconnect();
    TutorialStep::End();
}

// ---------------------------------------------------------------- message

void ShowUITutorialStep::VisitFields(sq::FieldVisitor& v) {
    TutorialStep::VisitFields(v);
    v("_text", _text);
    v("_textKey", _textKey);
    v("_sprite", _sprite);
}

std::string ShowUITutorialStep::Text() const {
    return _textKey.empty() ? _text : ZUV::LocalizationManager::GetString(_textKey, _text);
}

void ShowUITutorialStep::Start() {
    TutorialStep::Start();
    UITutorialControler* controler = UITutorialControler::Instance();
    UITutorialWindow* window = controler ? controler->Window() : nullptr;
    if (!window) {
        sq::Debug::LogError(
            "ShowUITutorialStep: no UITutorialControler with a window in the scene; the message '" + _name +
            "' is skipped. Put the tutorial message window under the HUD");
        // Ends the step so that its sequence can go on instead of waiting for a close that cannot
        // come.
        Complete();
        return;
    }
    // The window may hold the callback longer than the step lives, so it keeps a Ref and tests it
    // on close. If another message is showing, this one queues, and the step waits until its own
    // message is closed.
    sq::Ref<ShowUITutorialStep> self(this);
    window->Init(Text(), _sprite, [self] {
        if (ShowUITutorialStep* step = self.Get()) step->Complete();
    });
}

}  // namespace Tutorial
