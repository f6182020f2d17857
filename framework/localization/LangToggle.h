#pragma once
// One choice in the language list. A toggle of a language the build does not offer
// deactivates its object at creation; the toggle of the current language starts on, and
// switching a toggle on sets its language. It follows the language made ready, so the list
// stays true when the language changes elsewhere, and the current language's toggle cannot be
// switched off.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Toggle.h"
#include "framework/core/Language.h"

namespace ZUV::Localization {

class LangToggle : public sq::Component {
    SQ_COMPONENT(LangToggle, "ZUV.Localization.LangToggle")
public:
    Language lang = Language::None;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnValueChanged(bool enabled);
    // Shows on exactly for the language made ready (without raising its change).
    void ShowLanguage(Language ready);
    sq::Toggle* toggle() const { return toggle_.Get(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::Ref<sq::Toggle> toggle_;
    sq::ScopedConnection changed_;
};

}  // namespace ZUV::Localization
