/*
 * Both click handlers go through PauseManager::SetPause, directly or by TogglePause, so a click
 * counts as a manual pause or resume.
 */
#include "framework/pause/PauseButton.h"

#include "engine/core/FieldVisitor.h"
#include "framework/pause/PauseManager.h"

namespace ZUV::Pause {

void PauseButton::OnButtonClick() {
    PauseManager::SetPause(pause);
}

void PauseButton::VisitFields(sq::FieldVisitor& v) {
    ButtonClickHandler::VisitFields(v);
    v("pause", pause);
}

void PauseToggleButton::OnButtonClick() {
    PauseManager::TogglePause();
}

}  // namespace ZUV::Pause
