/*
 * Wires a toggle or a button on the component's own object to a virtual handler that the derived
 * class supplies. Each Awake finds the control, connects the handler and then calls Prepare for
 * the set-up both classes share. A derived class that overrides Awake or VisitFields must call the
 * base version, or it loses the connection or the center_pivot field.
 */
#include "framework/ui/ToggleButton.h"

#include "engine/anim/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/ui/RectTransformUtils.h"

namespace ZUV::UI {
namespace {
void Prepare(sq::GameObject& go, sq::Ref<sq::RectTransform>& rect, bool center) {
    rect = sq::Ref<sq::RectTransform>(go.GetComponent<sq::RectTransform>());
    if (auto* animator = go.GetComponent<sq::Animator>())
        animator->SetUpdateMode(sq::AnimatorUpdateMode::UnscaledTime);
    if (center) RectTransformUtils::CenterPivot(rect.Get());
}
}  // namespace

void ToggleButton::Awake() {
    toggle = sq::Ref<sq::Toggle>(gameObject().GetComponent<sq::Toggle>());
    if (sq::Toggle* t = toggle.Get())
        changed_ = t->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
    Prepare(gameObject(), rectTransform, center_pivot);
}

void ToggleButton::SetToggle(bool value) {
    // Before Awake, or on an object without a toggle, this does nothing.
    if (sq::Toggle* t = toggle.Get()) t->SetIsOn(value);
}

void ToggleButton::VisitFields(sq::FieldVisitor& v) {
    v("center_pivot", center_pivot);
}

void ButtonClickHandler::Awake() {
    button = sq::Ref<sq::Button>(gameObject().GetComponent<sq::Button>());
    if (sq::Button* b = button.Get()) clicked_ = b->onClick.Connect([this] { OnButtonClick(); });
    Prepare(gameObject(), rectTransform, center_pivot);
}

void ButtonClickHandler::VisitFields(sq::FieldVisitor& v) {
    v("center_pivot", center_pivot);
}

}  // namespace ZUV::UI
