#pragma once
// One of a fixed set of aliased texts (the key is the alias name), following every language
// change while enabled.
#include <string_view>

#include "engine/core/Component.h"
#include "framework/core/Language.h"

namespace ZUV::Localization {

class LanguageText : public sq::Component {
    SQ_COMPONENT(LanguageText, "ZUV.Localization.LanguageText")
public:
    enum class AliasNames : int32_t { play_btn = 0 };
    AliasNames alias = AliasNames::play_btn;

    static std::string_view AliasName(AliasNames a);
    void OnEnable() override;
    void OnDisable() override;
    void Show(Language lang);
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV::Localization
