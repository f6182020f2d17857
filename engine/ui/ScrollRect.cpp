/*
 * Moves a content rectangle inside a view in response to drags, the wheel, scrollbars and leftover
 * velocity. Handlers measure both rectangles in the view's local space with UpdateBounds, ask
 * CalculateOffset how far a proposed move would uncover the view, and write the result through
 * SetContentAnchoredPosition. LateUpdate then applies spring or glide, derives velocity while
 * dragging, and reports changes to scrollbars and listeners. The cached view_ and content_ are
 * shared by nearly all of this, so they must be refreshed before an offset is calculated.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace sq {

namespace {

// Returns a reference, so the per-axis loops can write to a component as well as read it.
float& At(Vector2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Min(const Rect& r, int axis) {
    return axis == 0 ? r.x : r.y;
}
float Max(const Rect& r, int axis) {
    return axis == 0 ? r.xMax() : r.yMax();
}
float Size(const Rect& r, int axis) {
    return axis == 0 ? r.width : r.height;
}

// Turns a raw overshoot into a damped one that keeps its sign and stays below viewSize however far
// the pointer goes. An overshoot of 100 in a view of 200 gives (1 - 1 / 1.275) * 200, about 43.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize *
           Mathf::Sign(overStretching);
}

}  // namespace

RectTransform* ScrollRect::ViewRect() {
    if (RectTransform* v = viewport.Get()) return v;
    return GetComponent<RectTransform>();
}

// Measures the view and the content in the view's local space. Going through the content's world
// corners accounts for any scale or rotation between the two, and the result is the axis-aligned
// box around those corners.
void ScrollRect::UpdateBounds() {
    RectTransform* v = ViewRect();
    RectTransform* c = content.Get();
    if (!v) return;
    view_ = v->rect();
    if (!c) {
        content_ = {};
        return;
    }
    Vector3 corners[4];
    c->GetWorldCorners(corners);
    // Inverted extremes, so the first corner replaces both.
    Vector2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& w : corners) {
        Vector3 l = v->transform().InverseTransformPoint(w);
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
    // Content smaller than the view behaves as if it filled the view around its pivot.
    Vector2 pivot = c->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        float excess = Size(view_, axis) - At(size, axis);
        if (excess > 0) {
            // Shifting the centre keeps the pivot side in place while the size grows. With a view
            // of 400, content of 300 and pivot 1, excess is 100 and the centre drops by 50, so the
            // top edge stays where it was and the added space lies below.
            At(centre, axis) -= excess * (At(pivot, axis) - 0.5f);
            At(size, axis) = Size(view_, axis);
        }
    }
    content_ = {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

Rect ScrollRect::viewBounds() {
    UpdateBounds();
    return view_;
}

Rect ScrollRect::contentBounds() {
    UpdateBounds();
    return content_;
}

// Returns the correction to add to a move of delta so that the content still covers the view; zero
// means the move is fine. With the view at 0..400 and content at 0..1000, a delta of 50 opens a
// gap at the low side and yields -50. Disabled axes get no correction.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType == MovementType::Unrestricted) return offset;
    bool on[2] = {horizontal, vertical};
    for (int axis = 0; axis < 2; ++axis) {
        if (!on[axis]) continue;
        float d = axis == 0 ? delta.x : delta.y;
        float lo = Min(content_, axis) + d, hi = Max(content_, axis) + d;
        float minOffset = Min(view_, axis) - lo;
        float maxOffset = Max(view_, axis) - hi;
        // UpdateBounds makes the content at least as large as the view, so a gap can open at one
        // end only and else-if is enough. The small tolerances ignore rounding noise.
        if (minOffset < -0.001f)
            At(offset, axis) = minOffset;
        else if (maxOffset > 0.001f)
            At(offset, axis) = maxOffset;
    }
    return offset;
}

// A disabled axis keeps its current coordinate whatever the caller asks for. The bounds are
// measured again after the move, so later code in the same frame sees the new place.
void ScrollRect::SetContentAnchoredPosition(Vector2 p) {
    RectTransform* c = content.Get();
    if (!c) return;
    Vector2 now = c->anchoredPosition();
    if (!horizontal) p.x = now.x;
    if (!vertical) p.y = now.y;
    if (p == now) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

float ScrollRect::NormalizedPosition(int axis) {
    UpdateBounds();
    float hidden = Size(content_, axis) - Size(view_, axis);
    // With nothing to scroll the division is meaningless, so the answer is one of the two ends.
    if (hidden <= 0.001f) return Min(view_, axis) > Min(content_, axis) ? 1.0f : 0.0f;
    return (Min(view_, axis) - Min(content_, axis)) / hidden;
}

// The inverse of NormalizedPosition: it finds where the content's low edge must lie and shifts the
// content by the difference. For 0.25 with 600 hidden, that edge belongs 150 below the view's. The
// value is not clamped here.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content.Get();
    if (!c) return;
    // Canvases are brought up to date first, because the measurement below depends on current
    // sizes.
    Canvas::ForceUpdateCanvases();
    UpdateBounds();
    float hidden = Size(content_, axis) - Size(view_, axis);
    float wantMin = Min(view_, axis) - value * hidden;
    Vector2 p = c->anchoredPosition();
    float delta = wantMin - Min(content_, axis);
    if (std::fabs(delta) <= 0.01f) return;
    At(p, axis) += delta;
    c->SetAnchoredPosition(p);
    // Otherwise an earlier glide would carry the content away from the requested position.
    At(velocity_, axis) = 0;
    UpdateBounds();
}

Vector2 ScrollRect::normalizedPosition() {
    return {NormalizedPosition(0), NormalizedPosition(1)};
}

void ScrollRect::SetNormalizedPosition(Vector2 p) {
    SetNormalizedPosition(p.x, 0);
    SetNormalizedPosition(p.y, 1);
}

// Stops a glide at once, without waiting for OnBeginDrag.
void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 local;
    // If the pointer misses the view's plane, dragging_ stays false and OnDrag ignores the
    // gesture.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    pointerStart_ = local;
    contentStart_ = content->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerEventData::InputButton::Left || !content) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*ViewRect(), e.position,
                                                                  e.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag, not from the last event, so corrections do not add up
    // and the content meets the pointer again when it comes back.
    Vector2 position = contentStart_ + (local - pointerStart_);
    // content_ describes the content where it is now, so the proposed move must be given relative
    // to the current anchored position.
    Vector2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (movementType == MovementType::Elastic) {
        // The full correction has already put the content at the edge; subtracting the damped part
        // lets it pass again by less. An offset of -100 in a view of 200 leaves it about 43 beyond
        // the edge.
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view_.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view_.height);
    }
    SetContentAnchoredPosition(position);
}

// velocity_ is kept, as LateUpdate continues the glide from it.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
    if (!isActiveAndEnabled() || !content) return;
    UpdateBounds();
    Vector2 delta = e.scrollDelta;
    delta.y = -delta.y;  // wheel up shows what lies above
    // With a single enabled axis, the stronger wheel component drives it, so a sideways wheel can
    // scroll a vertical list.
    if (vertical && !horizontal) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vector2 position = content->anchoredPosition() + delta * scrollSensitivity;
    // Elastic content may overshoot here; LateUpdate pulls it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->anchoredPosition());
    SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content.Get();
    if (!c) return;
    UpdateBounds();
    float dt = Time::unscaledDeltaTime();
    Vector2 offset = CalculateOffset({});
    Vector2 ap = c->anchoredPosition();
    // Unscaled time can still be zero for a frame, and a drag owns the position while it lasts.
    if (dt > 0 && !dragging_ && (offset != Vector2{} || velocity_ != Vector2{})) {
        Vector2 position = ap;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && At(offset, axis) != 0) {
                float speed = At(velocity_, axis);
                // The spring aims at the nearest covering position. SmoothDamp updates speed,
                // which is stored so the next frame continues the same motion.
                At(position, axis) =
                    Mathf::SmoothDamp(At(ap, axis), At(ap, axis) + At(offset, axis), speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, axis) = speed;
            } else if (inertia) {
                // decelerationRate is the share of velocity left after one second, so raising it
                // to dt makes the glide independent of frame rate. At 0.135, a speed of 1000 falls
                // to 135 in a second.
                At(velocity_, axis) *= std::pow(decelerationRate, dt);
                if (std::fabs(At(velocity_, axis)) < 1) At(velocity_, axis) = 0;
                At(position, axis) += At(velocity_, axis) * dt;
            } else {
                At(velocity_, axis) = 0;
            }
        }
        if (movementType == MovementType::Clamped) position += CalculateOffset(position - ap);
        SetContentAnchoredPosition(position);
    }
    ap = c->anchoredPosition();
    if (dragging_ && inertia && dt > 0) {
        // Blends towards the speed of the last frame, so a single jerky frame does not decide the
        // glide. At dt = 0.02 the new speed weighs 20 percent, and from 0.1 seconds it replaces
        // the old one. Holding still before release lets the velocity fade.
        Vector2 v = (ap - prevPosition_) / dt;
        velocity_ = velocity_ + (v - velocity_) * Mathf::Clamp01(dt * 10);
    }
    // Resizing the view or content counts as a change too. The first pass fills the scrollbars but
    // sends no event, as there is no earlier state to compare with.
    if (!hasPrev_ || !(view_ == prevView_) || !(content_ == prevContent_) || ap != prevPosition_) {
        UpdateScrollbars(offset);
        if (hasPrev_) onValueChanged.Invoke(normalizedPosition());
        prevView_ = view_;
        prevContent_ = content_;
        prevPosition_ = ap;
        hasPrev_ = true;
    }
    UpdateScrollbarVisibility();
}

void ScrollRect::UpdateScrollbars(Vector2 offset) {
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        Scrollbar* bar = bars[axis];
        if (!bar) continue;
        float cs = Size(content_, axis);
        // Overshoot shrinks the handle: a view of 400 over content of 1000 gives 0.4, and 0.3
        // while 100 past the edge.
        bar->SetSize(cs > 0 ? Mathf::Clamp01((Size(view_, axis) - std::fabs(At(offset, axis))) / cs) : 1);
        // Notifying here would come back through the handlers connected in OnEnable and move the
        // content again.
        bar->SetValueWithoutNotify(NormalizedPosition(axis));
    }
}

void ScrollRect::UpdateScrollbarVisibility() {
    Scrollbar* bars[2] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    ScrollbarVisibility modes[2] = {horizontalScrollbarVisibility, verticalScrollbarVisibility};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis] || modes[axis] == ScrollbarVisibility::Permanent) continue;
        bool needed = Size(content_, axis) > Size(view_, axis) + 0.01f;
        // SetActive is called only when the state has to change.
        if (bars[axis]->gameObject().activeSelf() != needed) bars[axis]->gameObject().SetActive(needed);
    }
}

void ScrollRect::OnEnable() {
    if (Scrollbar* h = horizontalScrollbar.Get())
        hBar_ = h->onValueChanged.Connect([this](float v) { SetHorizontalNormalizedPosition(v); });
    if (Scrollbar* v = verticalScrollbar.Get())
        vBar_ = v->onValueChanged.Connect([this](float x) { SetVerticalNormalizedPosition(x); });
}

void ScrollRect::OnDisable() {
    // A disabled view must not be moved by its scrollbars.
    hBar_.Disconnect();
    vBar_.Disconnect();
    dragging_ = false;
    velocity_ = {};
}

// Only settings are visited; velocity, drag state and cached bounds are left out.
void ScrollRect::VisitFields(FieldVisitor& v) {
    v("content", content);
    v("viewport", viewport);
    v("horizontal", horizontal);
    v("vertical", vertical);
    v("movementType", movementType);
    v("elasticity", elasticity);
    v("inertia", inertia);
    v("decelerationRate", decelerationRate);
    v("scrollSensitivity", scrollSensitivity);
    v("horizontalScrollbar", horizontalScrollbar);
    v("verticalScrollbar", verticalScrollbar);
    v("horizontalScrollbarVisibility", horizontalScrollbarVisibility);
    v("verticalScrollbarVisibility", verticalScrollbarVisibility);
}

}  // namespace sq
