#pragma once
// Told when the screen starts to darken under the service fade and when it is fully visible
// again (banners hide under the fade).
namespace ZUV::SceneManagement {

class IFadeCallbackReceiver {
public:
    virtual ~IFadeCallbackReceiver() = default;
    virtual void OnScreenBeganToGetDark() = 0;
    virtual void OnScreenBecameFullyVisible() = 0;
};

}  // namespace ZUV::SceneManagement
