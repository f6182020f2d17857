#pragma once
// An on/off switch. A click flips it while interactable; its graphic (the check mark) shows
// only while on. In a ToggleGroup, turning one on turns the others off, and without
// allowSwitchOff the last one on stays on. onValueChanged reports real changes only.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Selectable.h"

namespace sq {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
    SQ_COMPONENT(Toggle, "sq.Toggle")
public:
    Ref<Graphic> graphic;
    Event<bool> onValueChanged;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool on) { Set(on, true); }
    void SetIsOnWithoutNotify(bool on) { Set(on, false); }
    ToggleGroup* group() const { return group_.Get(); }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& e) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Set(bool on, bool notify);
    void ShowGraphic();

    bool isOn_ = true;
    Ref<ToggleGroup> group_;
};

}  // namespace sq
