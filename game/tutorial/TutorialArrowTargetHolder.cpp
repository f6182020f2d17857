/*
 * Finds the transform the guide arrow should point at by testing the step's concrete class. Lift
 * and mining targets are reached through the game controller, the others through the step itself
 * or a static reference of the exchanger. Nothing is cached, so the answer holds for the moment of
 * the call, and a missing link on the way gives null.
 */
#include "game/tutorial/TutorialArrowTargetHolder.h"

#include "game/core/GameController.h"
#include "game/economy/ExchangerResources.h"
#include "game/level/LevelContainer.h"
#include "game/level/Lift.h"
#include "game/mining/TestMiningObject.h"
#include "game/tutorial/GoToTarget.h"
#include "game/tutorial/TutorialStepKinds.h"

namespace Tutorial {

namespace {

Game::GameController* Controller() {
    // Never creates one: a scene without a controller has no lift or level to point at.
    return Game::GameController::IsAwake() ? Game::GameController::Instance() : nullptr;
}

sq::Transform* LiftTarget() {
    Game::GameController* gc = Controller();
    Game::Lift* lift = gc ? gc->GetLift() : nullptr;
    return lift ? lift->TutorialArrowTarget() : nullptr;
}

// GetMiningObject logs an error when the level has no object for the type and throws for an
// unlisted type, so only the first case ends here as a null target.
sq::Transform* MiningTarget(TutorialMiningType type) {
    Game::GameController* gc = Controller();
    Game::LevelContainer* level = gc ? gc->GetLevelContainer() : nullptr;
    Game::TestMiningObject* mine = level ? level->TutorialData().GetMiningObject(type) : nullptr;
    return mine ? mine->TutorialArrowTarget() : nullptr;
}

}  // namespace

sq::Transform* TutorialArrowTargetHolder::TryGetTarget(TutorialStep& step) {
    if (dynamic_cast<EnterToLiftAndShowHandStep*>(&step) || dynamic_cast<EnterToLiftStep*>(&step))
        return LiftTarget();
    if (dynamic_cast<ExchangeTutorialStep*>(&step))
        return Game::ExchangerResources::TutorialArrowTarget().Get();
    if (auto* s = dynamic_cast<GoToPlayerCheckerStep*>(&step)) return s->_arrowTarget.Get();
    if (auto* s = dynamic_cast<EndMiningStep*>(&step)) return MiningTarget(s->_type);
    // The place and its arrow point are separate references, so either may be missing.
    if (auto* s = dynamic_cast<GoToTargetTutorialStep*>(&step)) {
        GoToTarget* place = s->FindTarget();
        return place ? place->TutorialArrowTarget() : nullptr;
    }
    return nullptr;  // dummy, message, hand and resources kinds
}

}  // namespace Tutorial
