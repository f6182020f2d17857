#pragma once
// The ads section of the debug menu: a button or toggle per ad kind with its ready, status
// and last-network lines, the banner position controls, and the ad SDK line of the build
// information. Its status subscriptions end when the menu closes.
#include <string>

namespace sq {
class RectTransform;
}

namespace ZUV::Debug {

class HiddenMenuAdsExtension {
public:
    static constexpr const char* header = "- - - ADS - - -";
    static void AddAdsInfo(std::string& info);
    static float AddAdsBlock(sq::RectTransform* content, float height);
    static void OnMenuClosed();
    // The status line of a kind ("Visible", "Completed", ...); empty before any event.
    static const std::string& Status(int kind);
};

}  // namespace ZUV::Debug
