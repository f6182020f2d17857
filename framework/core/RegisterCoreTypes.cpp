#include "framework/core/RegisterCoreTypes.h"

#include "framework/core/CoroutineHandler.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVSettingsData.h"
#include "platform/HttpClient.h"

namespace ZUV {

void RegisterFrameworkCoreTypes() {
    ZUVSettingsData::StaticType();
    Utility::CoroutineHandler::StaticType();
    Utility::ForThisScene::StaticType();
    Utility::NextFrameCall::StaticType();
    // Web answers reach the main thread through the next-frame queue.
    sq::platform::HttpClient::SetMainThreadPoster(
        [](std::function<void()> call) { Utility::NextFrameCall::Add(std::move(call)); });
}

}  // namespace ZUV
