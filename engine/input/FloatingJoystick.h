#pragma once
// The on-screen joystick: a floating stick that appears where the finger lands inside this
// object's rectangle (a transparent raycast-target image over the play area) and follows the
// drag. Its two axes run -1..1: the offset from the landing point divided by the background's
// radius, zero inside the dead zone and clamped to the unit circle. On desktop WASD and the
// arrow keys drive the same axes (diagonals normalised) while no finger drags.
//
// Axes are updated in the input phase, so every Update of the frame reads the same values.
// Disabling the component (or its object) ends the drag and zeroes the axes; EndDrag() does the
// same while staying enabled, and the finger must lift and land again to steer.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/EventInterfaces.h"

namespace sq {

class RectTransform;

class FloatingJoystick : public Component,
                         public IPointerDownHandler,
                         public IDragHandler,
                         public IPointerUpHandler,
                         public IInitializePotentialDragHandler {
    SQ_COMPONENT(FloatingJoystick, "FloatingJoystick")
public:
    Ref<RectTransform> background;  // the ring, shown while a finger drags
    Ref<RectTransform> handle;      // the knob, a child of the background
    float handleRange = 1;          // how far the knob travels, in background radii
    float deadZone = 0;             // input lengths below this read as zero
    bool keyboard = true;           // WASD and arrows

    float Horizontal() const { return input_.x; }
    float Vertical() const { return input_.y; }
    Vector2 Direction() const { return input_; }
    // A finger holds the stick, or a steering key is held.
    bool IsDragging() const { return pointerId_ != kNoPointer || keyHeld_; }
    void EndDrag();

    void OnPointerDown(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnPointerUp(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitFields(FieldVisitor& v) override;

private:
    static constexpr int kNoPointer = -1000;
    void Steer(PointerEventData& e);
    void ReadKeyboard();
    void ShowBackground(bool shown);
    void PlaceHandle();

    Vector2 input_;
    int pointerId_ = kNoPointer;
    bool keyHeld_ = false;
    ScopedConnection inputPhase_;
};

}  // namespace sq
