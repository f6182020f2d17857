/*
 * Runs a window from its close-button binding to its destruction. The only animation is a scale
 * tween on the panel's transform: Show() restarts it, and Close() and OnDestroy() both stop it.
 */
#include "game/upgrades/PopupWindow.h"

#include "engine/core/Engine.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "framework/ads/AdsManager.h"

namespace Game {

void PopupWindow::VisitFields(sq::FieldVisitor& v) {
    v("_priority", _priority);
    v("_timeScaleWindow", _timeScaleWindow);
    v("_scaleUpObject", _scaleUpObject);
    v("_closeBtn", _closeBtn);
}

void PopupWindow::Init() {
    if (sq::Button* button = _closeBtn.Get()) _closeClick = button->onClick.Connect([this] { Close(); });
}

void PopupWindow::Show() {
    if (sq::GameObject* panel = _scaleUpObject.Get()) {
        sq::Transform* t = &panel->transform();
        // A repeated Show() replays the pop-in from zero; the Kill() below drops a tween still
        // running on this transform.
        t->SetLocalScale(sq::Vector3::zero());
        sq::Tween::Kill(t);
        sq::Tween::Scale(t, sq::Vector3::one(), _timeScaleWindow);
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void PopupWindow::Hide() {
    if (gameObject().activeSelf()) gameObject().SetActive(false);
}

void PopupWindow::Close() {
    PreClose();
    CancelScale();
    // Listeners receive a pointer to this window, so the event has to come before Destroy().
    OnCloseButtonClick.Invoke(this);
    ZUV::ADS::AdsManager::ShowSmallBanner();
    sq::Engine::Destroy(&gameObject());
}

void PopupWindow::OnDestroy() {
    CancelScale();
}

void PopupWindow::CancelScale() {
    if (sq::GameObject* panel = _scaleUpObject.Get()) sq::Tween::Kill(&panel->transform());
}

}  // namespace Game
