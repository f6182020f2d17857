#pragma once
// A handle of `size` (fraction of the track) at `value` (0..1) along its track, the handle's
// parent. Dragging moves the handle with the pointer; pressing the track centres the handle
// there. numberOfSteps > 1 snaps the value.
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/Selectable.h"

namespace sq {

class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
    SQ_COMPONENT(Scrollbar, "sq.Scrollbar")
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    int numberOfSteps = 0;
    Event<float> onValueChanged;

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    float size() const { return size_; }
    void SetSize(float s);

    void OnPointerDown(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnInitializePotentialDrag(PointerEventData& e) override;

    void Awake() override;
    void VisitFields(FieldVisitor& v) override;

private:
    void Set(float v, bool notify);
    void UpdateVisuals();
    void FromPointer(PointerEventData& e);
    int Axis() const;
    bool Reversed() const;

    float value_ = 0;
    float size_ = 0.2f;
    Vector2 grabOffset_;
};

}  // namespace sq
