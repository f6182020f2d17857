#pragma once
// One choice in the language list. A toggle of a language the build does not offer
// deactivates its object at creation; the toggle of the current language starts on, and
// switching a toggle on sets its language.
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
    void OnValueChanged(bool enabled);
    sq::Toggle* toggle() const { return toggle_.Get(); }
    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::Ref<sq::Toggle> toggle_;
    sq::ScopedConnection changed_;
};

}  // namespace ZUV::Localization
