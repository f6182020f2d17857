#pragma once
// The language button: the current language's flag on the button's image and its caption
// written in that language ("Язык: Русский"). It follows every language change while
// enabled, and hides the language setting when the build offers at most one language.
// Flag sprites are named after the languages ("Sprites/Flags/English"; the last segment is
// matched ignoring case).
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/resources/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/core/Language.h"

namespace ZUV::Localization {

class LangButton : public sq::Component {
    SQ_COMPONENT(LangButton, "ZUV.Localization.LangButton")
public:
    std::map<Language, int> lang_icons;
    std::vector<std::string> lang_array;
    sq::Ref<sq::GameObject> parentSettings;
    sq::Ref<sq::Transform> toggles_parrent;
    sq::Ref<sq::Template> toggle_prefab;
    sq::Ref<sq::Text> language_text;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSprite(Language lang);
    // The sprite's resource name, or empty (with an error line) when the language has none.
    std::string GetLangSprite(Language lang);
    sq::Image* GetButtonImage() const { return img_.Get(); }
    static std::string GetLangText(Language lang);
    // Rebuilds the toggle list under toggles_parrent: one toggle per language with a flag.
    void SpawnToggles();
    void ParseIcons();

    void VisitFields(sq::FieldVisitor& v) override;

private:
    sq::Ref<sq::Image> img_;
};

}  // namespace ZUV::Localization
