/*
 * Two start-up entry points: one calls StaticType() on the five localization components, the other
 * registers InitLocalization::Init for the AfterFirstScene stage, so nothing here initializes
 * localization at the moment of the call.
 */
#include "framework/localization/RegisterLocalizationTypes.h"

#include "framework/core/AwakeStatic.h"
#include "framework/localization/InitLocalization.h"
#include "framework/localization/LangButton.h"
#include "framework/localization/LangToggle.h"
#include "framework/localization/LanguageText.h"
#include "framework/localization/LanguageTextKey.h"
#include "framework/localization/SlidingPanel.h"

namespace ZUV::Localization {

void RegisterLocalizationTypes() {
    LanguageTextKey::StaticType();
    LangButton::StaticType();
    LangToggle::StaticType();
    SlidingPanel::StaticType();
    LanguageText::StaticType();
}

void RegisterLocalizationHooks() {
    AwakeStatic::Register(StartupStage::AfterFirstScene, "InitLocalization.Init", &InitLocalization::Init);
}

}  // namespace ZUV::Localization
