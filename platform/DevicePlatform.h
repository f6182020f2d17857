#pragma once
// Which device the running build is. The desktop build runs as a simulated mobile device
// (Android unless a setting or --platform says otherwise), so the mobile-only paths (banners,
// analytics, the consent check) run and are tested here.
#include <string_view>

namespace sq::platform {

enum class DevicePlatform { Desktop = 0, Android = 1, IOS = 2 };

class Device {
public:
    static DevicePlatform Platform();
    static void SetPlatform(DevicePlatform platform);
    static bool IsMobile() { return Platform() != DevicePlatform::Desktop; }

    // "Desktop", "Android", "iOS".
    static std::string_view Name(DevicePlatform platform);
    // Case-insensitive; false for an unknown name.
    static bool Parse(std::string_view name, DevicePlatform& out);
};

}  // namespace sq::platform
