/*
 * Moves a panel's scale between 0 and 1 and keeps the panel object, its blocker and its registry
 * entry in step. Opening and closing go through ShowPannel, which records the wanted state and
 * either applies it at once or sets up a tween that Update advances each frame. An opening links
 * and activates first so that the growth is seen; a closing does both in reverse only once the
 * scale has reached 0. The registry answers through OnVisibilityChanged, which may itself start a
 * close.
 */
#include "framework/ui/DialoguePanel.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/ui/OrderedViewsManager.h"

namespace ZUV::UI {

void DialoguePanel::Awake() {
    if (sq::GameObject* b = blocker.Get()) {
        // Reuses a handler already on the blocker, so a second Awake on a shared blocker adds no
        // duplicate. OnEnable listens through the reference stored here.
        auto* handler = b->GetComponent<PointerClickHandler>();
        if (!handler) handler = b->AddComponent<PointerClickHandler>();
        blocker_handler = sq::Ref<PointerClickHandler>(handler);
    }
    for (auto& button : toggle_buttons)
        if (sq::Button* b = button.Get())
            buttonClicks_.push_back(b->onClick.Connect([this] { TogglePannel(); }));
}

void DialoguePanel::Start() {
    ShowPannel(false, false);
}

void DialoguePanel::OnEnable() {
    if (PointerClickHandler* h = blocker_handler.Get())
        blockerClick_ = h->OnClick([this](sq::PointerEventData& e) { BlockerClick(e); });
}

void DialoguePanel::OnDisable() {
    blockerClick_.Disconnect();
    DestroyLink();
}

void DialoguePanel::BlockerClick(sq::PointerEventData&) {
    if (sq::Time::unscaledTime() > timeAllowBlocker) OnBlockerClick();
}

void DialoguePanel::OnBlockerClick() {
    ShowPannel(false, true);
}

void DialoguePanel::ShowPannel(bool param, bool use_tween) {
    pannelVisible = param;
    // Taps on the blocker count only after the animation time plus one frame, so the tap that
    // opened the panel can't close it again. Opened at 10 s with 0.2 s and a 0.016 s frame, it
    // accepts taps after 10.216 s.
    timeAllowBlocker = sq::Time::unscaledTime() + anim_duration + sq::Time::unscaledDeltaTime();
    // Drops a running tween together with its completion, so a close interrupted by a reopening no
    // longer deactivates the panel.
    animating_ = false;
    animDone_ = nullptr;
    if (use_tween)
        TweenAnimation(param, nullptr);
    else
        NoTweenAction(param);
}

void DialoguePanel::NoTweenAction(bool show) {
    SetPanelScale(show ? 1.0f : 0.0f);
    if (show) {
        CreateLink();
        ActivatePanelObjects(true);
    } else {
        DestroyLink();
        ActivatePanelObjects(false);
    }
}

void DialoguePanel::TweenAnimation(bool show, std::function<void()> complete) {
    if (show) {
        CreateLink();
        ActivatePanelObjects(true);
    }
    const float target = show ? 1.0f : 0.0f;
    const float distance = std::abs(target - PanelScale());
    animTarget_ = target;
    // The speed comes from the distance left, so a tween reversed halfway still takes the full
    // duration: from 0.5 to 0 in 0.2 s is 2.5 per second.
    animSpeed_ = anim_duration > 0 ? distance / anim_duration : 0;
    animDone_ = [this, show, complete = std::move(complete)] {
        if (!show) {
            DestroyLink();
            ActivatePanelObjects(false);
        }
        if (complete) complete();
    };
    animating_ = true;
    if (animSpeed_ <= 0 || distance < 1e-6f) Update();  // nothing to animate: finish now
}

void DialoguePanel::Update() {
    if (!animating_) return;
    float scale = PanelScale();
    float step = animSpeed_ * sq::Time::unscaledDeltaTime();
    // The last step lands exactly on the target, which is what makes the exact comparison below
    // reliable.
    scale = std::abs(animTarget_ - scale) <= step || animSpeed_ <= 0
                ? animTarget_
                : scale + (animTarget_ > scale ? step : -step);
    SetPanelScale(scale);
    if (scale != animTarget_) return;
    animating_ = false;
    // The completion is moved out before it runs, because it may start another tween and so write
    // animDone_ again.
    auto done = std::move(animDone_);
    animDone_ = nullptr;
    if (done) done();
}

void DialoguePanel::ActivatePanelObjects(bool param) {
    if (sq::RectTransform* p = pannel.Get()) p->gameObject().SetActive(param);
    if (sq::GameObject* b = blocker.Get()) b->SetActive(param);
    OnVisibleChanged.Invoke(param);
}

void DialoguePanel::OnVisibilityChanged(bool visible) {
    if (disable_on_overlap_view) {
        if (!visible && pannelVisible) ShowPannel(false, true);
        return;
    }
    if (visible)
        ActivateView();
    else
        DeactivateView();
}

// Restores what DeactivateView hid. Neither touches pannelVisible or raises OnVisibleChanged, so a
// covered panel still counts as open and a closed one stays hidden.
void DialoguePanel::ActivateView() {
    if (sq::RectTransform* p = pannel.Get()) p->gameObject().SetActive(pannelVisible);
    if (sq::GameObject* b = blocker.Get()) b->SetActive(pannelVisible);
}

void DialoguePanel::DeactivateView() {
    if (sq::RectTransform* p = pannel.Get()) p->gameObject().SetActive(false);
    if (sq::GameObject* b = blocker.Get()) b->SetActive(false);
}

void DialoguePanel::CreateLink() {
    if (contains_external_links) OrderedViewsManager::AddView(this, order_of_view);
}

void DialoguePanel::DestroyLink() {
    if (contains_external_links) OrderedViewsManager::RemoveView(this);
}

float DialoguePanel::PanelScale() const {
    sq::RectTransform* p = pannel.Get();
    return p ? p->transform().localScale().x : 0.0f;
}

void DialoguePanel::SetPanelScale(float s) {
    if (sq::RectTransform* p = pannel.Get()) p->transform().SetLocalScale({s, s, 1});
}

void DialoguePanel::VisitFields(sq::FieldVisitor& v) {
    v("pannel", pannel);
    v("blocker", blocker);
    v("anim_duration", anim_duration);
    v("contains_external_links", contains_external_links);
    v("disable_on_overlap_view", disable_on_overlap_view);
    v("order_of_view", order_of_view);
    v("toggle_buttons", toggle_buttons);
}

}  // namespace ZUV::UI
