#pragma once
// The popup window in the lift cabin: one button per direction, shown only where the lift may
// go; a disabled direction shows its blackout overlay instead. The floor display shows the
// floor the cabin is at.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/upgrades/PopupWindow.h"

namespace Game {

class Lift;

class LiftWindow : public PopupWindow {
    SQ_COMPONENT(LiftWindow, "Game.Scripts.Level.LiftWindow")
public:
    void Init() override;
    // Binds the window to the lift it drives and shows the allowed directions.
    void SetContent(Lift* lift);
    // Re-reads which directions the lift allows.
    void Refresh();
    Lift* GetLift() const { return _lift.Get(); }

    void VisitFields(sq::FieldVisitor& v) override;

private:
    void MoveUpClick();
    void MoveDownClick();
    static void ShowDirection(sq::Button* button, sq::GameObject* blackout, bool allowed);

    sq::Ref<sq::Button> _moveUpButton;
    sq::Ref<sq::Button> _moveDownButton;
    sq::Ref<sq::GameObject> _blackoutMoveUpButton;
    sq::Ref<sq::GameObject> _blackoutMoveDownButton;
    sq::Ref<sq::Text> _floorText;
    std::string _floorPrefix;
    sq::Ref<Lift> _lift;
    sq::ScopedConnection _moveUpClick;
    sq::ScopedConnection _moveDownClick;
};

}  // namespace Game
