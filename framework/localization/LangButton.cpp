/*
 * Keeps a flag image and a caption in step with the current language and can fill a list with
 * toggles for the languages that have a flag. Awake turns the authored sprite names into
 * lang_icons, a map from language to index in lang_array; the sprite lookup and the toggle list
 * both read that map. While enabled, the button listens to LocalizationManager, whose
 * announcements arrive at SetSprite. A later change of lang_array needs ParseIcons again, since
 * the stored indexes point into it.
 */
#include "framework/localization/LangButton.h"

#include <array>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "framework/core/ZUVDebug.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/Languages.h"
#include "framework/localization/LocalizationManager.h"

namespace ZUV::Localization {
namespace {

// A name without a slash is returned whole; one that ends in a slash gives an empty string, which
// ParseIcons then reports as no language.
std::string SpriteName(const std::string& resource) {
    size_t slash = resource.find_last_of('/');
    return slash == std::string::npos ? resource : resource.substr(slash + 1);
}

using Listener = Utility::Delegate<void(Language)>;

}  // namespace

void LangButton::Awake() {
    if (parentSettings && Languages::available_languages().size() <= 1) parentSettings->SetActive(false);
    img_ = sq::Ref<sq::Image>(gameObject().GetComponent<sq::Image>());
    ParseIcons();
}

void LangButton::OnEnable() {
    // Before localization starts there is no language yet; its announcement sets the flag.
    if (LocalizationManager::storage()) SetSprite(LocalizationManager::GetLanguage());
    LocalizationManager::AddOnLanguageLoaded(Listener(this, &LangButton::SetSprite));
}

void LangButton::OnDisable() {
    // This fresh delegate has to name the same object and method as the one added in OnEnable, or
    // the listener would not be found.
    LocalizationManager::RemoveOnLanguageLoaded(Listener(this, &LangButton::SetSprite));
}

void LangButton::ParseIcons() {
    lang_icons.clear();
    for (size_t i = 0; i < lang_array.size(); ++i) {
        // Empty slots are skipped but still counted, so i stays the true index into lang_array.
        if (lang_array[i].empty()) continue;
        std::string name = SpriteName(lang_array[i]);
        std::optional<Language> lang = ParseLanguage(name, true);
        // If two sprites carry the same language name, the later index replaces the earlier one.
        if (lang && *lang != Language::None)
            lang_icons[*lang] = int(i);
        else
            ZUVDebugExtensions::Error(ZUVDebug::Localization,
                                      "Icon Key should be language name, but is: " + name);
    }
}

void LangButton::SetSprite(Language lang) {
    std::string sprite = GetLangSprite(lang);
    // With no flag found the old sprite stays, while the caption still changes.
    if (sq::Image* image = img_.Get(); image && !sprite.empty()) image->sprite = sprite;
    if (sq::Text* caption = language_text.Get()) caption->text = GetLangText(lang);
}

std::string LangButton::GetLangSprite(Language lang) {
    auto it = lang_icons.find(lang);
    if (it == lang_icons.end()) {
        ZUVDebugExtensions::Error(ZUVDebug::Localization,
                                  "Language icon not found for name: " + LanguageName(lang));
        return {};
    }
    return lang_array[size_t(it->second)];
}

std::string LangButton::GetLangText(Language lang) {
    // A language absent from this table, such as English, gets the fallback below: "Language:
    // English".
    static constexpr std::array<std::pair<Language, std::string_view>, 24> kCaptions{{
        {Language::Belarusian, "Мова: Беларуская"},
        {Language::Catalan, "Idioma: català"},
        {Language::Chinese, "语言中文"},
        {Language::Czech, "Jazyk: čeština"},
        {Language::Danish, "Sprog: dansk"},
        {Language::Dutch, "Taal: Nederlands"},
        {Language::Finnish, "Suomalainen"},
        {Language::French, "Langue: Française"},
        {Language::German, "Sprache: Deutsche"},
        {Language::Greek, "ελληνική γλώσσα"},
        {Language::Indonesian, "Bahasa: Indonesia"},
        {Language::Italian, "lingua italiana"},
        {Language::Japanese, "日本語"},
        {Language::Korean, "언어 한국어"},
        {Language::Norwegian, "Norsk språk"},
        {Language::Polish, "Język: Polski"},
        {Language::Portuguese, "Idioma: Portugues"},
        {Language::Romanian, "limba română"},
        {Language::Russian, "Язык: Русский"},
        {Language::Spanish, "Lengua: Española"},
        {Language::Turkish, "Dil Türkçe"},
        {Language::Ukrainian, "Мова: Українська"},
        {Language::Vietnamese, "Tiếng việt"},
        {Language::Hindi, "भाषा हिंदी"},
    }};
    for (auto& [l, caption] : kCaptions)
        if (l == lang) return std::string(caption);
    return "Language: " + LanguageName(lang);
}

void LangButton::SpawnToggles() {
    sq::Transform* parent = toggles_parrent.Get();
    const sq::Template* prefab = toggle_prefab.Get();
    if (!parent || !prefab) return;
    if (lang_icons.empty()) ParseIcons();
    // The children are collected first because destroying one at once changes the list being
    // walked.
    std::vector<sq::GameObject*> old;
    for (sq::Transform* child : parent->children())
        old.push_back(&child->gameObject());
    for (sq::GameObject* go : old)
        sq::Engine::DestroyImmediate(go);
    auto* group = parent->gameObject().GetComponent<sq::ToggleGroup>();
    // The copies wake when the scope closes, with their language already set.
    sq::Engine::ConstructionScope scope;
    // The map is ordered by enumerator value, so the toggles are created in that order and not in
    // the order of lang_array.
    for (auto& [lang, index] : lang_icons) {
        sq::GameObject* copy = sq::Resources::Instantiate(prefab, parent);
        if (!copy) continue;
        copy->SetName(LanguageName(lang));
        copy->transform().SetLocalScale({1, 1, 1});
        auto* toggle = copy->GetComponent<sq::Toggle>();
        if (!toggle) continue;
        if (auto* image = dynamic_cast<sq::Image*>(toggle->targetGraphic.Get()))
            image->sprite = lang_array[size_t(index)];
        // LangToggle::Awake reads lang for its availability check and its first state, so a later
        // assignment would come too late.
        if (auto* langToggle = copy->GetComponent<LangToggle>()) langToggle->lang = lang;
        if (group) toggle->SetGroup(group);
    }
}

// lang_icons is left out because ParseIcons derives it from lang_array.
void LangButton::VisitFields(sq::FieldVisitor& v) {
    v("lang_array", lang_array);
    v("parentSettings", parentSettings);
    v("toggles_parrent", toggles_parrent);
    v("toggle_prefab", toggle_prefab);
    v("language_text", language_text);
}

}  // namespace ZUV::Localization
