#pragma once
// The ad network on screen: ticks the network each frame (unscaled time, so a paused game
// still finishes its ad) and draws what it shows on the service canvas: a full-screen
// placeholder with its countdown and close button (the house ad's headline and text when the
// network shows its last page), and the banner strip at its position.
// It hears the scene-change fades for the banner lifecycle.
// The strip takes the taps on it, so they never reach the joystick below.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "framework/scenes/IFadeCallbackReceiver.h"

namespace sq {
class GameObject;
class Text;
class Image;
class RectTransform;
}  // namespace sq

namespace ZUV::ADS {

class AdScreen : public sq::Component, public SceneManagement::IFadeCallbackReceiver {
    SQ_COMPONENT(AdScreen, "ZUV.ADS.AdScreen")
public:
    // The one screen, on the service container.
    static AdScreen* Ensure();
    void Update() override;
    // Scene-change fades reach the current banner lifecycle through here.
    void OnScreenBeganToGetDark() override;
    void OnScreenBecameFullyVisible() override;

    sq::GameObject* fullscreen() const { return fullscreen_.Get(); }
    sq::GameObject* banner() const { return banner_.Get(); }

private:
    void Build();
    void Sync();

    sq::Ref<sq::GameObject> root_, fullscreen_, banner_;
    sq::Ref<sq::Text> countdown_, title_, body_;
    sq::Ref<sq::Image> backdrop_;
    sq::Ref<sq::RectTransform> bannerRect_;
};

}  // namespace ZUV::ADS
