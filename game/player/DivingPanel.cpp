/*
 * Show and Hide each run two tweens, one on the panel's scale and one on the fade image's alpha,
 * after stopping the pair before. The fade image's enabled flag doubles as the shown state, so it
 * stays on until the fade-out completes.
 */
#include "game/player/DivingPanel.h"

namespace Game {

void DivingPanel::VisitFields(sq::FieldVisitor& v) {
    v("_panel", _panel);
    v("_fadeImage", _fadeImage);
    v("_joystick", _joystick);
}

void DivingPanel::OnDestroy() {
    // The tween callbacks hold plain pointers to this panel and its fade image, so they must not
    // outlive it.
    KillTweens();
}

bool DivingPanel::IsShown() const {
    const sq::Image* fade = _fadeImage.Get();
    return fade && fade->enabled();
}

void DivingPanel::ChangeStatus(bool status) {
    if (sq::Image* fade = _fadeImage.Get()) fade->SetEnabled(!status);
    if (sq::FloatingJoystick* joystick = _joystick.Get()) joystick->SetEnabled(status);
}

void DivingPanel::Show() {
    // A Hide still running would otherwise complete later and give the joystick back under the
    // open panel.
    KillTweens();
    // A drag in progress would keep steering the diver behind the panel.
    if (sq::FloatingJoystick* joystick = _joystick.Get()) joystick->EndDrag();
    ChangeStatus(false);
    if (sq::Transform* panel = _panel.Get())
        _scaleTween = sq::Tween::Scale(panel, sq::Vector3::one(), ShowTime);
    if (sq::Image* fade = _fadeImage.Get())
        _fadeTween = sq::Tween::Alpha(
            fade, [fade] { return fade->GetAlpha(); }, [fade](float a) { fade->SetAlpha(a); }, FadeAlpha,
            ShowTime);
}

void DivingPanel::Hide() {
    KillTweens();
    if (sq::Transform* panel = _panel.Get())
        _scaleTween = sq::Tween::Scale(panel, sq::Vector3::zero(), ShowTime);
    sq::Image* fade = _fadeImage.Get();
    if (!fade) {
        // With no fade to wait for, the joystick returns at once, while the panel is still
        // shrinking.
        ChangeStatus(true);
        return;
    }
    _fadeTween =
        sq::Tween::Alpha(
            fade, [fade] { return fade->GetAlpha(); }, [fade](float a) { fade->SetAlpha(a); }, 0.0f, ShowTime)
            .OnComplete([this] { ChangeStatus(true); });
}

void DivingPanel::KillTweens() {
    _scaleTween.Kill();
    _fadeTween.Kill();
}

}  // namespace Game
