/*
 * Turns the two direction buttons into move requests on the bound lift and shows which moves it
 * allows. Init connects the buttons, SetContent binds the lift, and Refresh draws from the lift's
 * answers. An accepted move makes the lift close this window, so the floor text is not updated
 * during the ride.
 */
#include "game/level/LiftWindow.h"

#include "framework/localization/LocalizationManager.h"
#include "game/level/Lift.h"

#include <string>

namespace Game {

void LiftWindow::VisitFields(sq::FieldVisitor& v) {
    PopupWindow::VisitFields(v);
    v("_moveUpButton", _moveUpButton);
    v("_moveDownButton", _moveDownButton);
    v("_blackoutMoveUpButton", _blackoutMoveUpButton);
    v("_blackoutMoveDownButton", _blackoutMoveDownButton);
    v("_floorText", _floorText);
    v("_floorPrefix", _floorPrefix);
}

void LiftWindow::Init() {
    PopupWindow::Init();
    if (sq::Button* up = _moveUpButton.Get()) _moveUpClick = up->onClick.Connect([this] { MoveUpClick(); });
    if (sq::Button* down = _moveDownButton.Get())
        _moveDownClick = down->onClick.Connect([this] { MoveDownClick(); });
}

void LiftWindow::SetContent(Lift* lift) {
    _lift = lift;
    Refresh();
}

void LiftWindow::Refresh() {
    Lift* lift = _lift.Get();
    // Without a lift both directions show as blocked and the floor text keeps its last value.
    ShowDirection(_moveUpButton.Get(), _blackoutMoveUpButton.Get(), lift && lift->CanMoveUp());
    ShowDirection(_moveDownButton.Get(), _blackoutMoveDownButton.Get(), lift && lift->CanMoveDown());
    if (sq::Text* t = _floorText.Get(); t && lift)
        t->text = _floorPrefix + std::to_string(lift->CurrentFloorIndex());
}

// Button and overlay are opposites: at floor 0 the up button is hidden and its overlay shown.
// Either may be missing.
void LiftWindow::ShowDirection(sq::Button* button, sq::GameObject* blackout, bool allowed) {
    if (button) {
        button->gameObject().SetActive(allowed);
        button->SetInteractable(allowed);
    }
    if (blackout) blackout->SetActive(!allowed);
}

void LiftWindow::MoveUpClick() {
    // The lift checks the move again itself, so a button drawn before the state changed cannot
    // force a refused move.
    if (Lift* lift = _lift.Get()) lift->StartMoveUp();
}

void LiftWindow::MoveDownClick() {
    if (Lift* lift = _lift.Get()) lift->StartMoveDown();
}

}  // namespace Game
