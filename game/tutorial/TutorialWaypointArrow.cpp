/*
 * Switches the marker's whole game object on and off and keeps the wanted state in a flag.
 */
#include "game/tutorial/TutorialWaypointArrow.h"

#include "engine/core/GameObject.h"

namespace Tutorial {

void TutorialWaypointArrow::Awake() {
    // Show sets the flag before activating, so an Awake that runs later does not hide the marker
    // again.
    if (!_isActiveTutorial) gameObject().SetActive(false);
}

void TutorialWaypointArrow::Show() {
    _isActiveTutorial = true;
    gameObject().SetActive(true);
}

void TutorialWaypointArrow::Hide(bool /*isRemoveFromController*/) {
    _isActiveTutorial = false;
    gameObject().SetActive(false);
}

}  // namespace Tutorial
