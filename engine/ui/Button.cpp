/*
 * Left clicks and calls from code share Press, which invokes onClick only when IsInteractable() is
 * true.
 */
#include "engine/ui/Button.h"

#include "engine/ui/PointerEventData.h"

namespace sq {

void Button::Press() {
    if (!IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    Press();
}

}  // namespace sq
