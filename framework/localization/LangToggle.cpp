/*
 * Ties a toggle to one language in both directions. Switching it on goes through Languages to the
 * manager, and the manager's announcement comes back to ShowLanguage, which sets the toggle
 * without notifying, so the answer does not start another change. lang has to be set before Awake,
 * which checks it once.
 */
#include "framework/localization/LangToggle.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "framework/core/NextFrameCall.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {

void LangToggle::Awake() {
    toggle_ = sq::Ref<sq::Toggle>(gameObject().GetComponent<sq::Toggle>());
    if (!Languages::IsAvailable(lang)) {
        gameObject().SetActive(false);
        return;
    }
    sq::Toggle* t = toggle_.Get();
    if (!t) return;
    // The first state is set before the handler is connected and without notifying, so creating
    // the list does not select a language.
    if (lang == Languages::GetLanguage()) t->SetIsOnWithoutNotify(true);
    changed_ = t->onValueChanged.Connect([this](bool on) { OnValueChanged(on); });
}

void LangToggle::OnEnable() {
    if (LocalizationManager::storage()) ShowLanguage(LocalizationManager::GetLanguage());
    LocalizationManager::AddOnLanguageLoaded(
        Utility::Delegate<void(Language)>(this, &LangToggle::ShowLanguage));
}

void LangToggle::OnDisable() {
    LocalizationManager::RemoveOnLanguageLoaded(
        Utility::Delegate<void(Language)>(this, &LangToggle::ShowLanguage));
}

void LangToggle::ShowLanguage(Language ready) {
    if (sq::Toggle* t = toggle_.Get()) t->SetIsOnWithoutNotify(lang == ready);
}

void LangToggle::OnValueChanged(bool enabled) {
    if (enabled) {
        Languages::SetLanguage(lang);
        return;
    }
    // Switched off: by the group for another choice, or by a tap on the current language. The
    // list is put right after this frame's changes, once the choice is known.
    sq::Ref<LangToggle> self(this);
    // The reference is resolved again in the next frame because the toggle may be destroyed by
    // then.
    Utility::NextFrameCall::Add([self] {
        if (LangToggle* t = self.Get()) t->ShowLanguage(Languages::GetLanguage());
    });
}

void LangToggle::VisitFields(sq::FieldVisitor& v) {
    v("lang", lang);
}

}  // namespace ZUV::Localization
