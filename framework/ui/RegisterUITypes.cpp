/*
 * Requests the static type of each concrete UI component, so that it is known before content
 * refers to it by name. Call it before loading such content. PointerClickBase is absent because it
 * is abstract and declares no component name; SettingsPanel is listed beside its base because it
 * has a name of its own.
 */
#include "framework/ui/RegisterUITypes.h"

#include "framework/localization/LanguageTextKey.h"
#include "framework/ui/Alignment.h"
#include "framework/ui/CanvasBlocker.h"
#include "framework/ui/DialoguePanel.h"
#include "framework/ui/NoInternetPlug.h"
#include "framework/ui/OrderedSceneObject.h"
#include "framework/ui/PointerClickBase.h"
#include "framework/ui/ServiceMessage.h"
#include "framework/ui/SmartAspectRatio.h"
#include "framework/ui/WarningPanel.h"

namespace ZUV::UI {

void RegisterUITypes() {
    // The service templates' labels are localized texts.
    Localization::LanguageTextKey::StaticType();
    PointerClickHandler::StaticType();
    CanvasBlocker::StaticType();
    OrderedSceneObject::StaticType();
    DialoguePanel::StaticType();
    SettingsPanel::StaticType();
    WarningPanel::StaticType();
    ServiceMessage::StaticType();
    NoInternetPlug::StaticType();
    Alignment::StaticType();
    SmartAspectRatio::StaticType();
}

}  // namespace ZUV::UI
