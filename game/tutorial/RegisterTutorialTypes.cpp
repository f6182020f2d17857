/*
 * Calls StaticType() on the tutorial's components, then on its condition and step classes, so that
 * content can refer to them by name. The list is written by hand and nothing discovers classes by
 * itself, so a new class must be given its own line here.
 */
#include "game/tutorial/RegisterTutorialTypes.h"

#include "game/tutorial/GoToTarget.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialConditionData.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandUI.h"
#include "game/tutorial/TutorialSequence.h"
#include "game/tutorial/TutorialStepKinds.h"
#include "game/tutorial/TutorialWaypointArrow.h"
#include "game/tutorial/UITutorialControler.h"
#include "game/tutorial/UITutorialWindow.h"

namespace Game {

void RegisterTutorialTypes() {
    Tutorial::TutorialController::StaticType();
    Tutorial::TutorialSequence::StaticType();
    Tutorial::TutorialArrow::StaticType();
    Tutorial::TutorialHandUI::StaticType();
    Tutorial::TutorialWaypointArrow::StaticType();
    Tutorial::GoToTarget::StaticType();
    Tutorial::UITutorialControler::StaticType();
    Tutorial::UITutorialWindow::StaticType();
    // From here on come the condition and step classes, which a sequence holds in polymorphic
    // slots rather than as components; each base stands before the kinds derived from it.
    Tutorial::TutorialConditionData::StaticType();
    Tutorial::DummyTutorialConditionData::StaticType();
    Tutorial::TutorialStep::StaticType();
    Tutorial::DummyTutorialStep::StaticType();
    Tutorial::EndMiningStep::StaticType();
    Tutorial::EnterToLiftAndShowHandStep::StaticType();
    Tutorial::EnterToLiftStep::StaticType();
    Tutorial::ExchangeTutorialStep::StaticType();
    Tutorial::GoToPlayerCheckerStep::StaticType();
    Tutorial::GoToTargetTutorialStep::StaticType();
    Tutorial::HasResourcesStep::StaticType();
    Tutorial::ShowHandTutorialStep::StaticType();
    Tutorial::ShowUITutorialStep::StaticType();
}

}  // namespace Game
