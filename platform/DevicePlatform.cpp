/*
 * Holds the simulated platform in one atomic value and converts platforms to and from their names.
 * Parse compares against Name for each platform, so both directions share one spelling.
 */
#include "platform/DevicePlatform.h"

#include <atomic>
#include <cctype>

namespace sq::platform {

namespace {

// Atomic, so threads may read the platform while another sets it.
std::atomic<DevicePlatform> g_platform{DevicePlatform::Android};

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

}  // namespace

DevicePlatform Device::Platform() {
    return g_platform.load();
}
void Device::SetPlatform(DevicePlatform platform) {
    g_platform = platform;
}

std::string_view Device::Name(DevicePlatform platform) {
    switch (platform) {
        case DevicePlatform::Desktop:
            return "Desktop";
        case DevicePlatform::Android:
            return "Android";
        case DevicePlatform::IOS:
            return "iOS";
    }
    // Reached only by a value outside the enum, such as a cast integer.
    return "Desktop";
}

// Leaves out untouched when no name matches, so a caller's default survives.
bool Device::Parse(std::string_view name, DevicePlatform& out) {
    for (DevicePlatform p : {DevicePlatform::Desktop, DevicePlatform::Android, DevicePlatform::IOS}) {
        if (EqualsNoCase(name, Name(p))) {
            out = p;
            return true;
        }
    }
    return false;
}

}  // namespace sq::platform
