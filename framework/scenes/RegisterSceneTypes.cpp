/*
 * Calls StaticType on the fade, progress view and consent window components; another component
 * type is touched here only through a line of its own.
 */
#include "framework/scenes/RegisterSceneTypes.h"

#include "framework/core/AwakeStatic.h"
#include "framework/loading/GDPRWindowUI.h"
#include "framework/scenes/LoadingProgressView.h"
#include "framework/scenes/SceneLoaderBase.h"
#include "framework/scenes/ServiceFade.h"

namespace ZUV {

void RegisterSceneTypes() {
    SceneManagement::ServiceFade::StaticType();
    SceneManagement::LoadingProgressView::StaticType();
    Utility::GDPRWindowUI::StaticType();
}

}  // namespace ZUV
