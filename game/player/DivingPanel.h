#pragma once
// A full-screen panel over the dive (the lose panel, the well-done panel): showing it blocks
// the joystick, scales the panel in and dims the screen behind it; hiding gives the joystick
// back when the dimming has faded out.
#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/FloatingJoystick.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

namespace Game {

class DivingPanel : public sq::Component {
    SQ_COMPONENT(DivingPanel, "Game.Scripts.Player.DivingPanel")
public:
    static constexpr float ShowTime = 0.3f;
    static constexpr float FadeAlpha = 0.3f;

    // Joystick off (its drag ended), panel scaled to 1 and the fade to FadeAlpha over ShowTime.
    virtual void Show();
    // Panel scaled to 0 and the fade to 0 over ShowTime; then joystick on, fade image off.
    void Hide();
    // false: fade image on, joystick off; true: the reverse.
    void ChangeStatus(bool status);
    // The fade image is on from Show until the end of Hide.
    bool IsShown() const;

    void VisitFields(sq::FieldVisitor& v) override;
    void OnDestroy() override;

protected:
    sq::Ref<sq::Transform> _panel;
    sq::Ref<sq::Image> _fadeImage;
    sq::Ref<sq::FloatingJoystick> _joystick;

private:
    void KillTweens();
    sq::Tween _scaleTween;
    sq::Tween _fadeTween;
};

}  // namespace Game
