#pragma once
// One UI graphic under a screen point, topmost first in a result list.
#include "engine/core/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector.h"

namespace sq {

class Canvas;

struct RaycastResult {
    Ref<GameObject> gameObject;
    Ref<Canvas> canvas;     // the root canvas
    Ref<Camera> camera;     // the event camera (none for screen space)
    float distance = 0;     // from the camera, world-space canvases only
    Vector3 worldPosition;  // the hit on the graphic's plane
    Vector2 screenPosition;
    int sortingOrder = 0;
    int depth = 0;  // draw position among all graphics; higher is drawn later

    bool isValid() const { return gameObject != nullptr; }
};

}  // namespace sq
