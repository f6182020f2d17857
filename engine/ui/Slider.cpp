/*
 * Maps a value in a range to the anchors of a fill and a handle, and maps pointer positions back
 * to a value. Pointer input becomes a fraction of the track, then a value through
 * SetNormalizedValue, and ends in Set, which redraws and notifies only on a real change. Direction
 * is applied once on each way, so value_ itself does not depend on it.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sq {

namespace {
bool Reversed(Slider::Direction d) {
    return d == Slider::Direction::RightToLeft || d == Slider::Direction::TopToBottom;
}
int AxisOf(Slider::Direction d) {
    return d == Slider::Direction::LeftToRight || d == Slider::Direction::RightToLeft ? 0 : 1;
}
void SetAxis(Vector2& v, int axis, float value) {
    (axis == 0 ? v.x : v.y) = value;
}
}  // namespace

// The limits are sorted first, so a range with minValue above maxValue works: with 10 and 0, an
// input of 12 becomes 10.
float Slider::Clamp(float v) const {
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = Mathf::Clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, so the slider shows its start.
    if (Mathf::Approximately(minValue, maxValue)) return 0;
    return Mathf::InverseLerp(minValue, maxValue, value_);
}

void Slider::SetNormalizedValue(float n) {
    // The value is rounded later in Set when wholeNumbers is on: 0.26 of 0..10 is 2.6 and ends as
    // 3.
    SetValue(Mathf::Lerp(minValue, maxValue, n));
}

void Slider::Set(float v, bool notify) {
    v = Clamp(v);
    // Compared after clamping and rounding, so dragging past an end or within one whole number
    // sends no event.
    if (v == value_) return;
    value_ = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value_);
}

void Slider::UpdateVisuals() {
    const int axis = AxisOf(direction);
    const bool rev = Reversed(direction);
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        // The fill grows from the starting end. At n = 0.25 it spans 0..0.25, or 0.75..1 when
        // reversed.
        if (rev)
            SetAxis(min, axis, 1 - n);
        else
            SetAxis(max, axis, n);
        fill->SetAnchors(min, max);
    }
    if (RectTransform* handle = handleRect.Get()) {
        Vector2 min{0, 0}, max{1, 1};
        float at = rev ? 1 - n : n;
        // Equal anchors on this axis pin the handle to a point, so its length there does not
        // stretch with the track.
        SetAxis(min, axis, at);
        SetAxis(max, axis, at);
        handle->SetAnchors(min, max);
    }
}

// The track is the parent of the handle, else the parent of the fill, else the slider's own
// rectangle. The first is preferred because the handle's anchors are fractions of that parent.
void Slider::ValueFromPointer(PointerEventData& e) {
    RectTransform* area = nullptr;
    if (RectTransform* h = handleRect.Get()) area = h->parentRect();
    if (!area)
        if (RectTransform* f = fillRect.Get()) area = f->parentRect();
    if (!area) area = GetComponent<RectTransform>();
    if (!area) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = area->rect();
    const int axis = AxisOf(direction);
    float length = axis == 0 ? r.width : r.height;
    if (length <= 0) return;
    // Subtracting the rectangle's low edge makes the position start at zero. With r.x = -100 and
    // width 200, a local x of -50 gives 0.25, or 0.75 when reversed.
    float t = Mathf::Clamp01(((axis == 0 ? local.x - r.x : local.y - r.y)) / length);
    SetNormalizedValue(Reversed(direction) ? 1 - t : t);
}

void Slider::OnPointerDown(PointerEventData& e) {
    Selectable::OnPointerDown(e);
    // The base method returns nothing, so its button and interactability checks are repeated here.
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    ValueFromPointer(e);
}

void Slider::OnDrag(PointerEventData& e) {
    if (e.button != PointerEventData::InputButton::Left || !IsInteractable()) return;
    ValueFromPointer(e);
}

void Slider::OnInitializePotentialDrag(PointerEventData& e) {
    // Lets even small movements change the value.
    e.useDragThreshold = false;
}

void Slider::Awake() {
    Selectable::Awake();
    // The visited value does not pass through Set, so it is brought into range here, without an
    // event.
    value_ = Clamp(value_);
    UpdateVisuals();
}

void Slider::VisitFields(FieldVisitor& v) {
    Selectable::VisitFields(v);
    v("fillRect", fillRect);
    v("handleRect", handleRect);
    v("direction", direction);
    v("minValue", minValue);
    v("maxValue", maxValue);
    v("wholeNumbers", wholeNumbers);
    v("value", value_);
}

}  // namespace sq
