/*
 * Runs the life shared by the step kinds: Prepare stores the arrow and resolves the target, Start
 * resolves it again and hands it over, End clears the arrow and then raises OnEnd. Completion goes
 * through Complete, which calls the virtual End, so a kind's own cleanup runs before the base one.
 */
#include "game/tutorial/TutorialStep.h"

#include "game/core/GameController.h"
#include "game/tutorial/TutorialArrow.h"
#include "game/tutorial/TutorialArrowTargetHolder.h"
#include "game/tutorial/TutorialController.h"

namespace Tutorial {

void TutorialStep::VisitFields(sq::FieldVisitor& v) {
    v("_name", _name);
    v("_tutorialArrowType", _tutorialArrowType);
    v("_tutorialArrowRange", _tutorialArrowRange);
}

void TutorialStep::Prepare(TutorialArrow* tutorialArrow) {
    _tutorialArrow = tutorialArrow;
    UpdateTutorialArrowTarget();
}

void TutorialStep::UpdateTutorialArrowTarget() {
    _tutorialArrowTarget = TutorialArrowTargetHolder::TryGetTarget(*this);
}

void TutorialStep::Start() {
    // The target may have appeared or gone since Prepare.
    UpdateTutorialArrowTarget();
    sq::Transform* target = _tutorialArrowTarget.Get();
    if (TutorialArrow* arrow = _tutorialArrow.Get(); arrow && target)
        arrow->SetContent(target, _tutorialArrowType, _tutorialArrowRange);
}

void TutorialStep::End() {
    if (TutorialArrow* arrow = _tutorialArrow.Get(); arrow && _tutorialArrowTarget) arrow->Clear();
    _onEnd.Invoke();
}

void TutorialStep::Complete() {
    if (_isWaitEnd) return;
    // Set before End, because OnEnd handlers may cause another completion check, which must then
    // return above.
    _isWaitEnd = true;
    End();
}

void TutorialStep::UpdateTutorialHand(TutorialHandType type, bool isActive) {
    if (!Game::GameController::IsAwake()) return;
    if (TutorialController* controller = Game::GameController::Instance()->GetTutorialController())
        controller->UpdateHandVisibility(type, isActive);
}

}  // namespace Tutorial
