#pragma once
// The framework settings, loaded on first use from the data asset "ProjectSettings"; when the
// resource is missing, an asset with the code defaults is used. Loading copies
// static_awake_initialization into AwakeStatic::enabled(). An engine reset unloads them.
// Main thread only.
#include "framework/core/ZUVSettingsData.h"

namespace ZUV {

class ZUVSettings {
public:
    static constexpr const char* resource_name = "ProjectSettings";

    static ZUVSettingsData& settings();
    // Whether settings() has loaded them yet.
    static bool IsLoaded();
    // Forgets the loaded settings: the next settings() loads again, and AwakeStatic is
    // enabled again until then (tests, content reloads).
    static void Unload();
};

}  // namespace ZUV
