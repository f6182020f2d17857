/*
 * Registers a tutorial hand with the controller and switches its object on and off. A flag
 * remembers whether a step wants it shown, and Awake reads that flag before hiding it.
 */
#include "game/tutorial/TutorialHandUI.h"

#include "engine/core/GameObject.h"
#include "game/tutorial/TutorialController.h"

namespace Tutorial {

void TutorialHandUI::Awake() {
    if (TutorialController* controller = TutorialController::Current()) controller->AddHand(this);
    if (!_isActiveTutorial) Hide();
}

void TutorialHandUI::Show() {
    // Set before the activation, so that an Awake run by it does not hide the hand again.
    _isActiveTutorial = true;
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void TutorialHandUI::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void TutorialHandUI::HideAndClear() {
    _isActiveTutorial = false;
    Hide();
}

void TutorialHandUI::OnDestroy() {
    // Only the registered widget leaves; a rejected duplicate keeps the first in place.
    TutorialController* controller = TutorialController::Current();
    if (controller && controller->Hand(_tutorialHandType) == this) controller->RemoveHand(_tutorialHandType);
}

}  // namespace Tutorial
