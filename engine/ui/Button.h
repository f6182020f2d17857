#pragma once
// A click target: onClick runs when a press and release land on the button (see EventSystem)
// while it is interactable.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace sq {

class Button : public Selectable, public IPointerClickHandler {
    SQ_COMPONENT(Button, "sq.Button")
public:
    Event<> onClick;

    // Clicks from code (keyboard submit, tools), under the same conditions as a tap.
    void Press();

    void OnPointerClick(PointerEventData& e) override;
};

}  // namespace sq
