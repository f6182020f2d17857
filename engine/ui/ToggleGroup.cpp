/*
 * Holds the toggles that have registered and enforces the limit on how many are on. A toggle
 * turning on calls NotifyToggleOn, which switches the others off through their own setters, and
 * these come back to ask AnyTogglesOn. Registration order decides which toggle counts as first.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/ui/Toggle.h"

namespace sq {

void ToggleGroup::RegisterToggle(Toggle* t) {
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return r == nullptr; });
    if (std::find(toggles_.begin(), toggles_.end(), Ref<Toggle>(t)) == toggles_.end())
        toggles_.emplace_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase_if(toggles_, [t](const Ref<Toggle>& r) { return r == nullptr || r.Get() == t; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool sendCallback) {
    // Iterates over a copy because callbacks may register or unregister toggles. `toggle` must
    // already be on and registered, or the last one switched off would turn itself on again.
    auto copy = toggles_;
    for (auto& r : copy) {
        Toggle* t = r.Get();
        if (!t || t == toggle) continue;
        if (sendCallback)
            t->SetIsOn(false);
        else
            t->SetIsOnWithoutNotify(false);
    }
}

bool ToggleGroup::AnyTogglesOn() const {
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) return true;
    return false;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (auto& r : toggles_)
        if (Toggle* t = r.Get(); t && t->isOn()) out.push_back(t);
    return out;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
    auto on = ActiveToggles();
    return on.empty() ? nullptr : on.front();
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
    bool keep = allowSwitchOff;
    // Lifted for the loop, since otherwise the last toggle would refuse to go off.
    allowSwitchOff = true;
    auto copy = toggles_;
    for (auto& r : copy)
        if (Toggle* t = r.Get()) sendCallback ? t->SetIsOn(false) : t->SetIsOnWithoutNotify(false);
    allowSwitchOff = keep;
}

void ToggleGroup::EnsureValidState() {
    // Dead references go first, as front() is dereferenced below.
    std::erase_if(toggles_, [](const Ref<Toggle>& r) { return r == nullptr; });
    if (!allowSwitchOff && !AnyTogglesOn() && !toggles_.empty()) toggles_.front()->SetIsOn(true);
    // The earliest registered toggle that is on wins: with off, on, on, the second stays and the
    // third goes off.
    if (Toggle* first = GetFirstActiveToggle()) NotifyToggleOn(first);
}

void ToggleGroup::Start() {
    EnsureValidState();
}

void ToggleGroup::VisitFields(FieldVisitor& v) {
    v("allowSwitchOff", allowSwitchOff);
}

}  // namespace sq
