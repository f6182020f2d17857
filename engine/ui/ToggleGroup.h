#pragma once
// Keeps at most one of its toggles on (exactly one, unless allowSwitchOff).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {

class Toggle;

class ToggleGroup : public Component {
    SQ_COMPONENT(ToggleGroup, "sq.ToggleGroup")
public:
    bool allowSwitchOff = false;

    // Turns every other toggle of the group off.
    void NotifyToggleOn(Toggle* toggle, bool sendCallback = true);
    void RegisterToggle(Toggle* toggle);
    void UnregisterToggle(Toggle* toggle);
    bool AnyTogglesOn() const;
    std::vector<Toggle*> ActiveToggles() const;
    Toggle* GetFirstActiveToggle() const;
    void SetAllTogglesOff(bool sendCallback = true);
    // Without allowSwitchOff: one toggle on (the first when none is), the others off.
    void EnsureValidState();

    void Start() override;
    void VisitFields(FieldVisitor& v) override;

private:
    std::vector<Ref<Toggle>> toggles_;
};

}  // namespace sq
