/*
 * Starts the localization manager from built-in resources and hands it ownership of the new
 * resource loader.
 */
#include "framework/localization/InitLocalization.h"

#include <memory>

#include "framework/core/AwakeStatic.h"
#include "framework/core/ZUVSettings.h"
#include "framework/localization/LocalizationManager.h"
#include "framework/localization/LocalizationResources.h"

namespace ZUV::Localization {

void InitLocalization::Init() {
    // Comes before the early return, so it runs in both cases.
    AwakeStatic::Done<InitLocalization>();
    if (ZUVSettings::settings().asset_bundle_storage_enabled) return;
    LocalizationManager::Initialize(std::make_unique<LocalizationResources>(), Language::None);
}

}  // namespace ZUV::Localization
