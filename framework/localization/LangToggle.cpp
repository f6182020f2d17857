#include "framework/localization/LangToggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/localization/Languages.h"

namespace ZUV::Localization {

void LangToggle::Awake() {
    toggle_ = sq::Ref<sq::Toggle>(gameObject().GetComponent<sq::Toggle>());
    if (!Languages::IsAvailable(lang)) {
        gameObject().SetActive(false);
        return;
    }
    sq::Toggle* t = toggle_.Get();
    if (!t) return;
    if (lang == Languages::GetLanguage()) t->SetIsOnWithoutNotify(true);
    changed_ = t->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void LangToggle::OnValueChanged(bool enabled) {
    if (enabled) Languages::SetLanguage(lang);
}

void LangToggle::VisitFields(sq::FieldVisitor& v) {
    v("lang", lang);
}

}  // namespace ZUV::Localization
