/*
 * Plays the message from a single value that falls from 1 to 0, from which Step() derives both
 * height and alpha. The tween has this component as its target, which lets Show() and Hide() stop
 * it without keeping a handle.
 */
#include "game/upgrades/ToolTip.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

namespace Game {

void ToolTip::VisitFields(sq::FieldVisitor& v) {
    v("_root", _root);
    v("_distance", _distance);
    v("_animateMoveY", _animateMoveY);
    v("_animateFade", _animateFade);
}

void ToolTip::Awake() {
    _myText = gameObject().GetComponentInChildren<sq::Text>(true);
    sq::CanvasGroup* cg = GetComponent<sq::CanvasGroup>();
    _cg = cg ? cg : gameObject().AddComponent<sq::CanvasGroup>();
    SetAlpha(0);
    _isInit = true;
}

void ToolTip::Show(std::string_view text) {
    if (sq::Text* t = _myText.Get()) t->SetText(text);
    Show();
}

void ToolTip::Show() {
    if (!_isInit) return;
    sq::Tween::Kill(this);
    if (sq::RectTransform* root = _root.Get()) root->SetAnchoredPosition({0, 0});
    sq::Tween::Float(1, 0, show_time, [this](float f) { Step(f); })
        .SetTarget(this)
        .SetUpdate(true)
        .OnComplete([this] {
            if (sq::RectTransform* root = _root.Get()) root->SetAnchoredPosition({0, 0});
            // With _animateFade off the alpha is still 1 at this point, so the text has to be
            // hidden here.
            SetAlpha(0);
        });
}

void ToolTip::Hide() {
    sq::Tween::Kill(this);
    SetAlpha(0);
}

// At f = 0.25 and a _distance of 220 the root stands at 220 * 0.75 = 165, with alpha 0.25 when
// fading.
void ToolTip::Step(float f) {
    if (_animateMoveY)
        if (sq::RectTransform* root = _root.Get()) root->SetAnchoredPosition({0, _distance * (1 - f)});
    SetAlpha(_animateFade ? f : 1);
}

void ToolTip::SetAlpha(float alpha) {
    if (sq::CanvasGroup* cg = _cg.Get()) cg->SetAlpha(alpha);
}

}  // namespace Game
