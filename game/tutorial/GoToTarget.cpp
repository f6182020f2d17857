/*
 * Enters a place in the level into the tutorial controller's registry under its id when it is
 * created, and takes it out when it is destroyed; both do nothing when no controller can be found.
 */
#include "game/tutorial/GoToTarget.h"

#include "game/player/PlayerChecker.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialWaypointArrow.h"

namespace Tutorial {

void GoToTarget::VisitFields(sq::FieldVisitor& v) {
    v("_id", _id);
    v("_playerChecker", _playerChecker);
    v("_tutorialArrowTarget", _tutorialArrowTarget);
    v("_waypointArrow", _waypointArrow);
}

void GoToTarget::Awake() {
    if (TutorialController* controller = TutorialController::Current()) controller->AddGoToTarget(this);
}

void GoToTarget::OnDestroy() {
    if (TutorialController* controller = TutorialController::Current()) controller->RemoveGoToTarget(this);
}

}  // namespace Tutorial
