#pragma once
// Conversions between screen points and UI rectangles. `camera` is the canvas's event camera:
// nullptr for screen-space canvases (world positions there are screen pixels), the camera that
// sees a world-space canvas otherwise (Canvas::eventCamera()).
#include "engine/core/Camera.h"
#include "engine/math/Vector.h"

namespace sq {

class RectTransform;

class RectTransformUtility {
public:
    // Where the pointer ray meets the rectangle's plane; false when it runs parallel or the
    // plane lies behind the camera.
    static bool ScreenPointToWorldPointInRectangle(RectTransform& rt, Vector2 screen, const Camera* camera,
                                                   Vector3& world);
    // The same point in the rectangle's local units (relative to its pivot).
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rt, Vector2 screen, const Camera* camera,
                                                   Vector2& local);
    static bool RectangleContainsScreenPoint(RectTransform& rt, Vector2 screen, const Camera* camera);
    static Vector2 WorldToScreenPoint(const Camera* camera, Vector3 world);
    // The ray a screen point casts: along +z through the screen plane without a camera.
    static Ray ScreenPointToRay(const Camera* camera, Vector2 screen);
};

}  // namespace sq
