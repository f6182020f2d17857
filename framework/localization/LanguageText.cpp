/*
 * Fills the UI text on its object with the string whose key is the chosen alias, at once if the
 * texts are ready and again at each announcement while enabled.
 */
#include "framework/localization/LanguageText.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {

std::string_view LanguageText::AliasName(AliasNames a) {
    switch (a) {
        case AliasNames::play_btn:
            return "play_btn";
    }
    // Reached when the stored number matches no enumerator; such a value falls back to play_btn.
    return "play_btn";
}

void LanguageText::OnEnable() {
    if (LocalizationManager::IsTextReady()) Show(LocalizationManager::GetLanguage());
    LocalizationManager::AddOnLanguageLoaded(Utility::Delegate<void(Language)>(this, &LanguageText::Show));
}

void LanguageText::OnDisable() {
    LocalizationManager::RemoveOnLanguageLoaded(Utility::Delegate<void(Language)>(this, &LanguageText::Show));
}

void LanguageText::Show(Language) {
    // Without a UI text on the object nothing happens.
    if (auto* text = gameObject().GetComponent<sq::Text>())
        text->text = LocalizationManager::GetString(AliasName(alias));
}

void LanguageText::VisitFields(sq::FieldVisitor& v) {
    v("alias", alias);
}

}  // namespace ZUV::Localization
