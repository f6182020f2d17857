#include "framework/localization/LanguageTextKey.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {
namespace {
// The shown text: a UI text, or a text in the world (labels over the island's places).
std::string* TextOf(sq::GameObject& go) {
    if (auto* t = go.GetComponent<sq::Text>()) return &t->text;
    if (auto* m = go.GetComponent<sq::TextMesh>()) return &m->text;
    return nullptr;
}
}  // namespace

void LanguageTextKey::OnEnable() {
    if (LocalizationManager::IsTextReady()) Refresh(LocalizationManager::GetLanguage());
    LocalizationManager::AddOnLanguageLoaded(
        Utility::Delegate<void(Language)>(this, &LanguageTextKey::Refresh));
}

void LanguageTextKey::OnDisable() {
    LocalizationManager::RemoveOnLanguageLoaded(
        Utility::Delegate<void(Language)>(this, &LanguageTextKey::Refresh));
}

void LanguageTextKey::Refresh(Language) {
    std::string* text = TextOf(gameObject());
    // Before the texts arrive the authored text stays; the load's announcement refreshes it.
    if (!text || !LocalizationManager::IsTextReady()) return;
    if (defaultValue.empty()) defaultValue = *text;
    *text = LocalizationManager::GetString(text_key, defaultValue);
}

void LanguageTextKey::VisitFields(sq::FieldVisitor& v) {
    v("text_key", text_key);
    v("defaultValue", defaultValue);
}

}  // namespace ZUV::Localization
