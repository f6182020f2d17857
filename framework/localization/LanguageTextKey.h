#pragma once
// Shows the localized text of `text_key` in the UI text on its object, and follows every
// language change while enabled. The text authored on the element is the default.
#include <string>

#include "engine/core/Component.h"
#include "framework/core/Language.h"

namespace ZUV::Localization {

class LanguageTextKey : public sq::Component {
    SQ_COMPONENT(LanguageTextKey, "ZUV.Localization.LanguageTextKey")
public:
    std::string text_key;
    std::string defaultValue;

    void OnEnable() override;
    void OnDisable() override;
    void Refresh(Language language);
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV::Localization
