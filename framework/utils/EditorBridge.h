#pragma once
// The seam to the authoring tool. In the built application there is none: nothing is
// handled and defaults are answered.
#include <string_view>

#include "framework/utils/Utils.h"

namespace ZUV::Utility {

struct EditorBridge {
    static constexpr bool isEditor = false;
    static constexpr bool isPlaying = true;
    static bool GetBoolEditorPrefs(std::string_view, bool defValue) { return defValue; }
    template <class... A>
    static bool DelayCallIfNotPlaying(A&&...) {
        return false;
    }
    template <class... A>
    static bool StartCoroutineIfNotPlaying(A&&...) {
        return false;
    }
    template <class... A>
    static bool DisplayDialog(A&&...) {
        return false;
    }
    template <class... A>
    static void SaveAsset(A&&...) {}
    static sq::platform::DevicePlatform GetTargetPlatform() { return Utils::GetTargetPlatform(); }
    static std::string GetApplicationBundle(sq::platform::DevicePlatform p) {
        return Utils::GetApplicationBundle(p);
    }
};

}  // namespace ZUV::Utility
