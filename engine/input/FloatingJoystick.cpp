/*
 * Turns either one pointer or the held steering keys into the axis pair input_. A press claims the
 * pointer, moves the background there and steers; drags and releases from other pointers are
 * ignored. While a pointer is claimed the keyboard is not read. ReadKeyboard runs after each input
 * phase, through a connection that lasts from OnEnable to OnDisable.
 */
#include "engine/input/FloatingJoystick.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace sq {

void FloatingJoystick::Awake() {
    Input::Install();
    ShowBackground(false);
}

void FloatingJoystick::Start() {
    // A pointer may already have been claimed since Awake, so the ring is not hidden
    // unconditionally.
    ShowBackground(pointerId_ != kNoPointer);
}

void FloatingJoystick::OnEnable() {
    inputPhase_ = Input::afterApply().Connect([this] { ReadKeyboard(); });
}

void FloatingJoystick::OnDisable() {
    inputPhase_.Disconnect();
    EndDrag();
    // EndDrag leaves this flag alone; if it stayed set, IsDragging would remain true.
    keyHeld_ = false;
}

void FloatingJoystick::EndDrag() {
    pointerId_ = kNoPointer;
    input_ = {};
    // Placed after input_ is zeroed, which brings the knob back to the centre.
    PlaceHandle();
    ShowBackground(false);
}

void FloatingJoystick::ShowBackground(bool shown) {
    if (RectTransform* bg = background.Get(); bg && bg->gameObject().activeSelf() != shown)
        bg->gameObject().SetActive(shown);
}

void FloatingJoystick::PlaceHandle() {
    RectTransform* h = handle.Get();
    RectTransform* bg = background.Get();
    if (!h || !bg) return;
    Vector2 radius = bg->size() * 0.5f;
    h->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // With a 200 by 200 background and handleRange 1, input (0.6, -0.8) puts the knob at (60, -80)
    // from the centre.
    h->SetAnchoredPosition({input_.x * radius.x * handleRange, input_.y * radius.y * handleRange});
}

void FloatingJoystick::OnPointerDown(PointerEventData& e) {
    // A second finger cannot take over the stick while the first one holds it.
    if (e.button != PointerEventData::InputButton::Left || pointerId_ != kNoPointer) return;
    pointerId_ = e.pointerId;
    keyHeld_ = false;
    // The background has to move before Steer, which measures the pointer against its rectangle.
    if (RectTransform* bg = background.Get()) {
        Vector3 world;
        if (RectTransformUtility::ScreenPointToWorldPointInRectangle(*bg, e.position, e.pressEventCamera(),
                                                                     world))
            bg->transform().SetPosition(world);
        bg->SyncWithParents();
    }
    ShowBackground(true);
    Steer(e);
}

void FloatingJoystick::OnDrag(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    Steer(e);
}

void FloatingJoystick::OnPointerUp(PointerEventData& e) {
    if (e.pointerId != pointerId_) return;
    EndDrag();
    ReadKeyboard();  // a held key steers again in this very frame, whoever ran first
}

void FloatingJoystick::OnInitializePotentialDrag(PointerEventData& e) {
    // Small movements then steer at once instead of waiting for the drag distance.
    e.useDragThreshold = false;
}

void FloatingJoystick::Steer(PointerEventData& e) {
    RectTransform* bg = background.Get();
    if (!bg) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*bg, e.position, e.pressEventCamera(),
                                                                  local))
        return;
    Rect r = bg->rect();
    Vector2 radius{r.width * 0.5f, r.height * 0.5f};
    // A flat rectangle would divide by zero; the axes keep their last values.
    if (radius.x <= 0 || radius.y <= 0) return;
    Vector2 offset = local - r.center();
    Vector2 in{offset.x / radius.x, offset.y / radius.y};
    float m = in.magnitude();
    // With radius 100, an offset of (150, 200) gives (1.5, 2), length 2.5, and is scaled to (0.6,
    // 0.8). Lengths between the dead zone and 1 pass through without rescaling.
    if (m < deadZone)
        in = {};
    else if (m > 1)
        in = in / m;
    input_ = in;
    PlaceHandle();
}

void FloatingJoystick::ReadKeyboard() {
    if (!keyboard || pointerId_ != kNoPointer) return;
    auto held = [](KeyCode a, KeyCode b) { return Input::GetKey(a) || Input::GetKey(b) ? 1.0f : 0.0f; };
    Vector2 k{held(KeyCode::D, KeyCode::RightArrow) - held(KeyCode::A, KeyCode::LeftArrow),
              held(KeyCode::W, KeyCode::UpArrow) - held(KeyCode::S, KeyCode::DownArrow)};
    // Tested apart from `k` because opposite keys cancel: A with D gives zero axes, yet a key is
    // still held.
    bool any = Input::GetKey(KeyCode::W) || Input::GetKey(KeyCode::A) || Input::GetKey(KeyCode::S) ||
               Input::GetKey(KeyCode::D) || Input::GetKey(KeyCode::UpArrow) ||
               Input::GetKey(KeyCode::DownArrow) || Input::GetKey(KeyCode::LeftArrow) ||
               Input::GetKey(KeyCode::RightArrow);
    if (!any) {
        // Zeroes the axes once, on the frame the last key is released.
        if (keyHeld_) {
            keyHeld_ = false;
            input_ = {};
        }
        return;
    }
    keyHeld_ = true;
    float m = k.magnitude();
    // W with D gives (1, 1), length about 1.414, which becomes about (0.707, 0.707).
    input_ = m > 1 ? k / m : k;
}

void FloatingJoystick::VisitFields(FieldVisitor& v) {
    v("background", background);
    v("handle", handle);
    v("handleRange", handleRange);
    v("deadZone", deadZone);
    v("keyboard", keyboard);
}

}  // namespace sq
