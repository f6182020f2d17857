/*
 * Builds the view and projection matrices from the camera's transform and fields, and converts
 * points between world, viewport and screen space. The point conversions do not use the matrices
 * but repeat the projection in camera space, so a change to it belongs in projectionMatrix,
 * WorldToViewportPoint and ViewportToWorldPoint alike. Screen conversions go through viewport
 * space. OnEnable and OnDisable maintain the list that main and allCameras read.
 */
#include "engine/core/Camera.h"

#include "engine/core/EnabledList.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"

namespace sq {

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* cam : allCameras()) {
        if (cam->gameObject().tag == "MainCamera") return cam;
        if (!first) first = cam;
    }
    return first;
}

const std::vector<Camera*>& Camera::allCameras() {
    return EnabledList<Camera>::Items();
}
void Camera::OnEnable() {
    EnabledList<Camera>::Add(this);
}
void Camera::OnDisable() {
    EnabledList<Camera>::Remove(this);
}

float Camera::aspect() const {
    // A screen without height would divide by zero, so it counts as square.
    return Screen::height() > 0 ? float(Screen::width()) / float(Screen::height()) : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
    // Inverts the camera's pose: inv * (p - position) equals inv * p plus the translation t. The
    // unit scale keeps the object's own scale out of the view.
    Quaternion inv = transform().rotation().inverse();
    Vector3 t = inv * -transform().position();
    Matrix4 view = Matrix4::TRS(t, inv, Vector3::one());
    // The camera looks along +z in the world; clip space looks along -z.
    for (int c = 0; c < 4; ++c)
        view.m[c][2] = -view.m[c][2];
    return view;
}

Matrix4 Camera::projectionMatrix() const {
    Matrix4 p;
    float n = nearClipPlane, f = farClipPlane, a = aspect();
    if (orthographic) {
        float h = orthographicSize, w = h * a;
        p.m[0][0] = 1 / w;
        p.m[1][1] = 1 / h;
        p.m[2][2] = -2 / (f - n);
        p.m[3][2] = -(f + n) / (f - n);
        return p;
    }
    float t = 1.0f / std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
    // Elements are indexed column first, so m[2][3] = -1 puts -z into w for the perspective
    // divide. Depth maps to -1..1: with n = 1 and f = 3, z = -1 gives -1 / 1 = -1 and z = -3 gives
    // 3 / 3 = 1.
    p.m[0][0] = t / a;
    p.m[1][1] = t;
    p.m[2][2] = -(f + n) / (f - n);
    p.m[2][3] = -1;
    p.m[3][2] = -2 * f * n / (f - n);
    p.m[3][3] = 0;
    return p;
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    Vector3 pc = transform().rotation().inverse() * (world - transform().position());
    float sx, sy;
    if (orthographic) {
        sx = pc.x / (orthographicSize * aspect());
        sy = pc.y / orthographicSize;
    } else {
        float th = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Keeps a point in the camera's own plane from dividing by zero. Points behind the camera
        // keep their negative z, which mirrors x and y, so callers should check the sign of the
        // returned z.
        float z = std::fabs(pc.z) > 1e-6f ? pc.z : 1e-6f;
        sx = pc.x / (z * th * aspect());
        sy = pc.y / (z * th);
    }
    return {(sx + 1) * 0.5f, (sy + 1) * 0.5f, pc.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 vp) const {
    float sx = vp.x * 2 - 1, sy = vp.y * 2 - 1;
    Vector3 pc;
    if (orthographic) {
        pc = {sx * orthographicSize * aspect(), sy * orthographicSize, vp.z};
    } else {
        float th = std::tan(fieldOfView * Mathf::Deg2Rad * 0.5f);
        // Undoes the divide in WorldToViewportPoint. vp.z is depth along the view axis, not
        // distance along the ray; at depth 0 every perspective point lands on the camera's
        // position.
        pc = {sx * vp.z * th * aspect(), sy * vp.z * th, vp.z};
    }
    return transform().position() + transform().rotation() * pc;
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    return {s.x / float(pixelWidth()), s.y / float(pixelHeight()), s.z};
}
Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    return {v.x * float(pixelWidth()), v.y * float(pixelHeight()), v.z};
}
Vector3 Camera::WorldToScreenPoint(Vector3 w) const {
    return ViewportToScreenPoint(WorldToViewportPoint(w));
}
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(s));
}

Ray Camera::ViewportPointToRay(Vector2 vp) const {
    // Two points one unit apart in depth give the direction. Orthographic rays are parallel and
    // start on the near plane, while perspective rays start at the camera itself.
    Vector3 nearPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane});
    Vector3 farPoint = ViewportToWorldPoint({vp.x, vp.y, nearClipPlane + 1});
    Vector3 origin = orthographic ? nearPoint : transform().position();
    return {origin, (farPoint - nearPoint).normalized()};
}

Ray Camera::ScreenPointToRay(Vector2 s) const {
    // The depth of 0 has no effect, because ViewportPointToRay picks its own depths.
    Vector3 vp = ScreenToViewportPoint({s.x, s.y, 0});
    return ViewportPointToRay({vp.x, vp.y});
}

void Camera::VisitFields(FieldVisitor& v) {
    v("fieldOfView", fieldOfView);
    v("nearClipPlane", nearClipPlane);
    v("farClipPlane", farClipPlane);
    v("orthographic", orthographic);
    v("orthographicSize", orthographicSize);
    v("depth", depth);
    v("backgroundColor", backgroundColor);
}

}  // namespace sq
