/*
 * Tracks pointer and selection flags for a widget and turns them into a tint on its target
 * graphic. The event handlers change one flag and call UpdateTint, which asks currentState for the
 * state that wins. LateUpdate repeats this every frame, so the tint also follows changes that
 * raise no event here.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"

namespace sq {

void ColorBlock::Visit(FieldVisitor& v) {
    v("normalColor", normalColor);
    v("highlightedColor", highlightedColor);
    v("pressedColor", pressedColor);
    v("selectedColor", selectedColor);
    v("disabledColor", disabledColor);
    v("colorMultiplier", colorMultiplier);
}

bool Selectable::IsInteractable() const {
    return interactable && isActiveAndEnabled() && CanvasGroup::Evaluate(transform()).interactable;
}

// Turning it off also forgets a press, so the widget does not look pressed when turned on again.
// Selection is cleared only if this object holds it, leaving another widget's selection alone.
void Selectable::SetInteractable(bool on) {
    interactable = on;
    if (!on) {
        pointerDown_ = false;
        if (auto* es = EventSystem::current(); es && es->currentSelectedGameObject() == &gameObject())
            es->SetSelectedGameObject(nullptr);
    }
    UpdateTint();
}

// The order is the priority: disabled hides everything, and a press beats selection, which beats
// highlight. A held press that leaves the widget stops showing as pressed but shows again on
// return, because pointerDown_ stays set.
Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (pointerDown_ && pointerInside_) return State::Pressed;
    if (selected_) return State::Selected;
    if (pointerInside_) return State::Highlighted;
    return State::Normal;
}

void Selectable::UpdateTint() {
    Graphic* g = targetGraphic.Get();
    if (!g) return;
    // White replaces any state colour left from before when tinting is off or the widget is
    // inactive.
    if (transition != Transition::ColorTint || !isActiveAndEnabled()) {
        g->SetTint(Color::white());
        return;
    }
    Color c = colors.normalColor;
    switch (currentState()) {
        case State::Normal:
            break;
        case State::Highlighted:
            c = colors.highlightedColor;
            break;
        case State::Pressed:
            c = colors.pressedColor;
            break;
        case State::Selected:
            c = colors.selectedColor;
            break;
        case State::Disabled:
            c = colors.disabledColor;
            break;
    }
    float m = colors.colorMultiplier;
    // The multiplier scales alpha as well as the colour channels.
    g->SetTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    pointerDown_ = true;
    // Selecting comes before the tint update, so the tint reflects any selection change made here.
    if (auto* es = EventSystem::current()) es->SetSelectedGameObject(&gameObject());
    UpdateTint();
}

void Selectable::OnPointerUp(PointerEventData& e) {
    // Interactability is not checked, so a release clears the press even if the widget was
    // disabled meanwhile.
    if (e.button != PointerEventData::InputButton::Left) return;
    pointerDown_ = false;
    UpdateTint();
}

void Selectable::OnPointerEnter(PointerEventData&) {
    pointerInside_ = true;
    UpdateTint();
}

void Selectable::OnPointerExit(PointerEventData&) {
    pointerInside_ = false;
    UpdateTint();
}

void Selectable::OnSelect(BaseEventData&) {
    selected_ = true;
    UpdateTint();
}

void Selectable::OnDeselect(BaseEventData&) {
    selected_ = false;
    UpdateTint();
}

void Selectable::Awake() {
    // A graphic that was assigned explicitly takes precedence.
    if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    UpdateTint();
}

void Selectable::OnDisable() {
    // Cleared together, so that the widget starts from a neutral state when enabled again.
    pointerDown_ = pointerInside_ = selected_ = false;
    UpdateTint();
}

// Canvas groups above may change interactable at any time.
void Selectable::LateUpdate() {
    UpdateTint();
}

void Selectable::VisitFields(FieldVisitor& v) {
    v("interactable", interactable);
    v("transition", transition);
    v("colors", colors);
    v("targetGraphic", targetGraphic);
}

}  // namespace sq
