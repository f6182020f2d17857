/*
 * Starts the group transparent and lets the dive events drive FadeTo, which kills the tween in
 * `_fade` before starting another, so two fades never pull against each other.
 */
#include "game/player/DepthIndicatorUI.h"

#include "game/core/GameController.h"

namespace Game {

void DepthIndicatorUI::VisitFields(sq::FieldVisitor& v) {
    v("_visibilityTime", _visibilityTime);
    v("_canvasGroup", _canvasGroup);
}

void DepthIndicatorUI::Awake() {
    if (sq::CanvasGroup* group = _canvasGroup.Get()) group->SetAlpha(0);
    _startDiving = GameController::OnStartDiving().Connect([this] { FadeTo(1); });
    _endDiving = GameController::OnEndDiving().Connect([this] { FadeTo(0); });
}

void DepthIndicatorUI::OnDestroy() {
    // The fade's callbacks hold the bare `group` pointer, so the tween must not run on after this
    // component.
    _fade.Kill();
    _startDiving.Disconnect();
    _endDiving.Disconnect();
}

void DepthIndicatorUI::FadeTo(float alpha) {
    _fade.Kill();
    sq::CanvasGroup* group = _canvasGroup.Get();
    if (!group) return;
    _fade = sq::Tween::Alpha(
        group, [group] { return group->GetAlpha(); }, [group](float a) { group->SetAlpha(a); }, alpha,
        _visibilityTime);
}

}  // namespace Game
