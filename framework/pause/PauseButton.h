#pragma once
// Buttons of the pause: PauseButton sets the pause to its authored value, PauseToggleButton
// flips it.
#include "framework/ui/ToggleButton.h"

namespace ZUV::Pause {

class PauseButton : public UI::ButtonClickHandler {
    SQ_COMPONENT(PauseButton, "ZUV.PauseButton")
public:
    bool pause = true;
    void OnButtonClick() override;
    void VisitFields(sq::FieldVisitor& v) override;
};

class PauseToggleButton : public UI::ButtonClickHandler {
    SQ_COMPONENT(PauseToggleButton, "ZUV.PauseToggleButton")
public:
    void OnButtonClick() override;
};

}  // namespace ZUV::Pause
