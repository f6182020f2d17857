#include "framework/core/RegisterCoreTypes.h"

#include "framework/core/CoroutineHandler.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVSettingsData.h"

namespace ZUV {

void RegisterFrameworkCoreTypes() {
    ZUVSettingsData::StaticType();
    Utility::CoroutineHandler::StaticType();
    Utility::ForThisScene::StaticType();
    Utility::NextFrameCall::StaticType();
}

}  // namespace ZUV
