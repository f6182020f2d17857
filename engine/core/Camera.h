#pragma once
// A camera: perspective or orthographic projection of the world onto the screen, and the
// conversions between world, screen (pixels, origin bottom-left) and viewport (0..1) points.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Screen.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4.h"

namespace sq {

struct Ray {
    Vector3 origin;
    Vector3 direction;  // unit length
    Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
    SQ_COMPONENT(Camera, "sq.Camera")
public:
    // The enabled camera tagged "MainCamera", else the first enabled camera.
    static Camera* main();
    // Enabled cameras in the order they were enabled (the renderer sorts them by depth).
    static const std::vector<Camera*>& allCameras();

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the vertical extent
    float depth = 0;                // cameras draw in increasing depth
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.0f};

    float aspect() const;
    int pixelWidth() const { return Screen::width(); }
    int pixelHeight() const { return Screen::height(); }

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    // z of the result is the distance in front of the camera, in world units.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;
    Ray ScreenPointToRay(Vector2 screen) const;
    Ray ViewportPointToRay(Vector2 viewport) const;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace sq
