/*
 * Keeps a value and a handle size, and shows both through the anchors of the handle within its
 * parent. Pointer events are converted to a track position by FromPointer and end in Set, which
 * clamps, snaps, redraws and notifies. A press on the handle records grabOffset_ first, and later
 * drags subtract it.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sq {

int Scrollbar::Axis() const {
    return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
}
bool Scrollbar::Reversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
}

void Scrollbar::Set(float v, bool notify) {
    v = Mathf::Clamp01(v);
    // Snaps to evenly spaced stops, both ends included. With 5 steps, 0.6 becomes round(2.4) / 4 =
    // 0.5.
    if (numberOfSteps > 1) v = std::round(v * float(numberOfSteps - 1)) / float(numberOfSteps - 1);
    // Compared after snapping, so small drags within one step send no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Scrollbar::SetSize(float s) {
    size_ = Mathf::Clamp01(s);
    UpdateVisuals();
}

void Scrollbar::UpdateVisuals() {
    RectTransform* h = handleRect.Get();
    if (!h) return;
    Vector2 min{0, 0}, max{1, 1};
    float movement = value_ * (1 - size_);
    // The handle travels only over the part of the track it does not fill. Value 0.25 and size 0.2
    // give a movement of 0.2, so it spans 0.2..0.4, or 0.6..0.8 when reversed.
    float lo = Reversed() ? 1 - movement - size_ : movement;
    (Axis() == 0 ? min.x : min.y) = lo;
    (Axis() == 0 ? max.x : max.y) = lo + size_;
    h->SetAnchors(min, max);
}

// The inverse of UpdateVisuals, treating the pointer as the handle's centre. On a track of 200
// with size 0.2, free is 160, and a pointer at 100 gives (100 - 20) / 160 = 0.5. Set clamps
// results beyond the ends.
void Scrollbar::FromPointer(PointerEventData& e) {
    RectTransform* h = handleRect.Get();
    RectTransform* track = h ? h->parentRect() : nullptr;
    if (!track) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    local -= grabOffset_;
    Rect r = track->rect();
    float length = Axis() == 0 ? r.width : r.height;
    float free = length * (1 - size_);
    // A handle that fills the track has nowhere to go, and free is the divisor below.
    if (free <= 0) return;
    float pos = Axis() == 0 ? local.x - r.x : local.y - r.y;
    float t = (pos - length * size_ * 0.5f) / free;
    SetValue(Reversed() ? 1 - t : t);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    // A press on the bare track must not reuse the offset of an earlier grab.
    grabOffset_ = {};
    RectTransform* h = handleRect.Get();
    if (h && RectTransformUtility::RectangleContainsScreenPoint(*h, e.position, e.pressEventCamera())) {
        // Keep the spot of the handle that was grabbed under the pointer.
        Vector2 local;
        RectTransform* track = h->parentRect();
        if (track && RectTransformUtility::ScreenPointToLocalPointInRectangle(*track, e.position,
                                                                              e.pressEventCamera(), local)) {
            Vector3 c[4];
            h->GetWorldCorners(c);
            // Opposite corners average to the centre, which is the point FromPointer positions.
            Vector3 centre = track->transform().InverseTransformPoint((c[0] + c[2]) * 0.5f);
            grabOffset_ = local - Vector2{centre.x, centre.y};
        }
        // Grabbing the handle leaves the value alone until the pointer moves.
        return;
    }
    FromPointer(e);
}

void Scrollbar::OnBeginDrag(PointerEventData&) {}

void Scrollbar::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    FromPointer(e);
}

void Scrollbar::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets even small movements drag the handle.
    e.useDragThreshold = false;
}

void Scrollbar::Awake() {
    Selectable::Awake();
    // Applies the visited value and size, which do not pass through Set.
    UpdateVisuals();
}

void Scrollbar::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("handleRect", handleRect);
    v("direction", direction);
    v("numberOfSteps", numberOfSteps);
    v("value", value_);
    v("size", size_);
}

}  // namespace sq
