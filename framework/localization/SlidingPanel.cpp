/*
 * Opens and closes a panel by moving its RectTransform between the local origin and an offset of
 * its size times slide_direction. Awake finds the parts, Init collects the toggles and sets the
 * starting state, and each ShowMenu flips sliderShown and computes a target and speeds that Update
 * follows frame by frame. isMoving links the two: ShowMenu sets it, and Update clears it through
 * OnStopMove on arrival.
 */
#include "framework/localization/SlidingPanel.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Quaternion.h"
#include "framework/core/NextFrameCall.h"
#include "framework/core/ZUVDebug.h"
#include "framework/localization/Languages.h"

namespace ZUV::Localization {
namespace {

template <class T>
T* FindInChildren(sq::Transform& t) {
    if (auto* c = t.gameObject().GetComponent<T>()) return c;
    for (sq::Transform* child : t.children())
        if (T* found = FindInChildren<T>(*child)) return found;
    return nullptr;
}

// Goes depth-first in child order, so an index into the result is the toggle's place in the list,
// which GetScrollPos relies on. An inactive object is skipped with everything below it.
void CollectActiveToggles(sq::Transform& t, std::vector<sq::Ref<LangToggle>>& out) {
    if (!t.gameObject().activeSelf()) return;
    if (auto* toggle = t.gameObject().GetComponent<LangToggle>()) out.emplace_back(toggle);
    for (sq::Transform* child : t.children())
        CollectActiveToggles(*child, out);
}

}  // namespace

void SlidingPanel::Awake() {
    Slider = sq::Ref<sq::RectTransform>(gameObject().GetComponent<sq::RectTransform>());
    if (!scroller) scroller = sq::Ref<sq::ScrollRect>(FindInChildren<sq::ScrollRect>(transform()));
    if (sq::Button* b = button.Get()) click_ = b->onClick.Connect([this] { ShowMenu(); });
}

void SlidingPanel::Init() {
    children.clear();
    if (sq::ScrollRect* s = scroller.Get(); s && s->content)
        CollectActiveToggles(s->content->transform(), children);
    else if (!s)
        ZUVDebugExtensions::Warning(ZUVDebug::Localization, "SlidingPanel have no ScrollRect in childrens");
    if (sq::RectTransform* r = Rotator.Get()) r->transform().SetLocalRotation(sq::Quaternion::identity());
    angle_ = 0;
    isMoving = false;
    sliderShown = !default_hidden;
    // Only a hidden start moves the panel; one shown by default stays where it was authored.
    if (default_hidden && Slider) {
        sq::Vector2 hidden = GetSlidingTarget(false, Slider.Get());
        Slider->transform().SetLocalPosition({hidden.x, hidden.y, Slider->transform().localPosition().z});
    }
}

sq::Vector2 SlidingPanel::GetSlidingTarget(bool show, sq::RectTransform* rect) const {
    if (!show || !rect) return {0, 0};
    sq::Rect r = rect->rect();
    return {r.width * slide_direction.x, r.height * slide_direction.y};
}

// Spreads the toggles evenly from 0 to 1: of five, index 1 gives 1 / 4 = 0.25. Fewer than two
// return 1, which avoids a division by zero.
float SlidingPanel::GetScrollPos(int index) const {
    int count = int(children.size());
    return count < 2 ? 1.0f : float(index) / float(count - 1);
}

void SlidingPanel::ScrollTo(int index) {
    sq::ScrollRect* s = scroller.Get();
    if (!s) return;
    float pos = GetScrollPos(index);
    // A vertical scroll position counts from the bottom, with 1 at the top, so 0.25 becomes 0.75
    // there.
    if (s->vertical)
        s->SetVerticalNormalizedPosition(1 - pos);
    else
        s->SetHorizontalNormalizedPosition(pos);
}

void SlidingPanel::ShowMenu() {
    isMoving = false;  // a running move restarts from here
    sliderShown = !sliderShown;
    if (sliderShown && scroller && !children.empty()) {
        Language current = Languages::GetLanguage();
        for (size_t i = 0; i < children.size(); ++i) {
            LangToggle* t = children[i].Get();
            if (!t || t->lang != current) continue;
            int index = int(i);
            // The call runs after this method has returned, so it holds a Ref and checks it in
            // case the panel is gone by then.
            sq::Ref<SlidingPanel> self(this);
            Utility::NextFrameCall::Add([self, index] {
                if (SlidingPanel* p = self.Get()) p->ScrollTo(index);
            });
            break;
        }
    }
    sq::RectTransform* slider = Slider.Get();
    if (!slider) return;
    isMoving = true;
    // The lower bound keeps the speeds finite when the authored duration is zero. With 0.5 s, a
    // way of 300 units gives 600 units per second; a move reversed halfway takes the full duration
    // for the distance left.
    const float duration = std::max(sliderDeuration, 1e-4f);
    sq::Vector2 target = GetSlidingTarget(sliderShown, slider);
    sq::Vector3 from = slider->transform().localPosition();
    moveTarget_ = {target.x, target.y, from.z};
    moveSpeed_ = (moveTarget_ - from).magnitude() / duration;
    if (Rotator) {
        angleTarget_ = sliderShown ? 180.0f : 0.0f;
        angleSpeed_ = std::abs(angleTarget_ - angle_) / duration;
    }
}

void SlidingPanel::Update() {
    if (!isMoving) return;
    sq::RectTransform* slider = Slider.Get();
    if (!slider) return;
    // Unscaled: the list is opened from the pause screen, where game time stands still.
    const float dt = sq::Time::unscaledDeltaTime();
    sq::Vector3 pos = slider->transform().localPosition();
    sq::Vector3 delta = moveTarget_ - pos;
    float distance = delta.magnitude(), step = moveSpeed_ * dt;
    // The last step lands exactly on the target instead of overshooting: 600 units per second over
    // 0.02 s is a step of 12, so 10 units left snap to the end. The tiny-distance test also keeps
    // the division away from zero.
    sq::Vector3 next = distance <= step || distance < 1e-6f ? moveTarget_ : pos + delta * (step / distance);
    slider->transform().SetLocalPosition(next);
    if (sq::RectTransform* r = Rotator.Get()) {
        float turn = angleSpeed_ * dt;
        angle_ = std::abs(angleTarget_ - angle_) <= turn ? angleTarget_
                                                         : angle_ + (angleTarget_ > angle_ ? turn : -turn);
        r->transform().SetLocalEulerAngles({0, 0, angle_});
    }
    if ((next - moveTarget_).magnitude() < 1e-4f) OnStopMove();
}

void SlidingPanel::VisitFields(sq::FieldVisitor& v) {
    v("default_hidden", default_hidden);
    v("Rotator", Rotator);
    v("scroller", scroller);
    v("slide_direction", slide_direction);
    v("sliderDeuration", sliderDeuration);
    v("button", button);
}

}  // namespace ZUV::Localization
