#pragma once
// What the event system tells handlers about one pointer (a finger, or the mouse with id -1).
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"
#include "engine/ui/RaycastResult.h"

namespace sq {

class BaseEventData {
public:
    virtual ~BaseEventData() = default;
    bool used = false;
    void Use() { used = true; }
};

class PointerEventData : public BaseEventData {
public:
    enum class InputButton { Left = 0, Right = 1, Middle = 2 };
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    InputButton button = InputButton::Left;
    Vector2 position;  // pixels, origin bottom-left
    Vector2 delta;     // since the last frame
    Vector2 pressPosition;
    Vector2 scrollDelta;
    float clickTime = 0;  // unscaled time of the last press
    int clickCount = 0;   // presses in quick succession on the same object
    bool dragging = false;
    bool eligibleForClick = false;
    bool useDragThreshold = true;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    Ref<GameObject> pointerEnter;     // the object under the pointer
    Ref<GameObject> pointerPress;     // the object that took the press (down or click handler)
    Ref<GameObject> rawPointerPress;  // the object hit at the press
    Ref<GameObject> lastPress;
    Ref<GameObject> pointerDrag;  // the drag handler of the press
    std::vector<Ref<GameObject>> hovered;

    Camera* enterEventCamera() const { return pointerCurrentRaycast.camera.Get(); }
    Camera* pressEventCamera() const { return pointerPressRaycast.camera.Get(); }
    bool IsPointerMoving() const { return delta.sqrMagnitude() > 0; }
};

}  // namespace sq
