#pragma once
// Ad kinds as bit flags, the ad kinds as the mediation layer names them, and banner positions.
#include <cstdint>
#include <string_view>

namespace ZUV::ADS {

enum class AdTypeFlags : int32_t { None = 0, Small = 1, Interstitial = 2, Rewarded = 4, Everything = 7 };

constexpr AdTypeFlags operator|(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
constexpr AdTypeFlags operator&(AdTypeFlags a, AdTypeFlags b) {
    return static_cast<AdTypeFlags>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
}

enum class AdKind : int32_t { Banner = 0, Interstitial = 1, Rewarded = 2 };

// The name log lines and preference keys use.
constexpr std::string_view ToString(AdKind kind) {
    switch (kind) {
        case AdKind::Banner:
            return "Banner";
        case AdKind::Interstitial:
            return "Interstitial";
        case AdKind::Rewarded:
            return "Rewarded";
    }
    return "Unknown";
}

enum class BannerPosition : int32_t {
    TopCenter = 0,
    TopLeft = 1,
    TopRight = 2,
    BottomCenter = 3,
    BottomLeft = 4,
    BottomRight = 5,
    Undefined = 7,
};

}  // namespace ZUV::ADS
