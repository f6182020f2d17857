#pragma once
// Bases of the framework's small UI controls. A ToggleButton reacts to its toggle's changes
// (OnValueChanged), a ButtonClickHandler to its button's clicks (OnButtonClick). Both take
// the control on their own object, let an animator there run in unscaled time (they work
// while the game is paused) and centre their pivot unless told not to.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"

namespace ZUV::UI {

class ToggleButton : public sq::Component {
public:
    sq::Ref<sq::Toggle> toggle;
    sq::Ref<sq::RectTransform> rectTransform;
    bool center_pivot = true;

    void Awake() override;
    virtual void OnValueChanged(bool value) = 0;
    // Sets the toggle (which raises OnValueChanged when the value changes).
    void SetToggle(bool value);
    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::ScopedConnection changed_;
};

class ButtonClickHandler : public sq::Component {
public:
    bool center_pivot = true;
    sq::Ref<sq::Button> button;
    sq::Ref<sq::RectTransform> rectTransform;

    void Awake() override;
    virtual void OnButtonClick() = 0;
    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::ScopedConnection clicked_;
};

}  // namespace ZUV::UI
