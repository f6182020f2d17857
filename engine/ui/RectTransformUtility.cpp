/*
 * Maps screen points onto the plane of a UI rectangle and back. A screen point becomes a ray, the
 * ray is cut with the rectangle's plane to give a world point, and the inverse transform turns
 * that into local units for the containment test. Each step builds on the one before, so a miss in
 * the plane test makes the later ones return false too.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace sq {

Ray RectTransformUtility::ScreenPointToRay(const Camera* camera, Vector2 screen) {
    if (camera) return camera->ScreenPointToRay(screen);
    // Starting far back on z keeps planes at ordinary depths ahead of the origin, so the dist < 0
    // test does not reject them.
    return {{screen.x, screen.y, -100000.0f}, {0, 0, 1}};
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform& rt, Vector2 screen,
                                                              const Camera* camera, Vector3& world) {
    rt.SyncWithParents();
    Ray ray = ScreenPointToRay(camera, screen);
    Transform& t = rt.transform();
    Vector3 normal = t.forward();
    float denom = Vector3::Dot(ray.direction, normal);
    // A ray almost parallel to the plane would make the division below blow up.
    if (std::fabs(denom) < 1e-6f) return false;
    // For a camera-less ray at (300, 200) and a plane at z = 0 facing +z, denom is 1, dist is
    // 100000 and the hit is (300, 200, 0).
    float dist = Vector3::Dot(t.position() - ray.origin, normal) / denom;
    if (dist < 0) return false;
    world = ray.GetPoint(dist);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rt, Vector2 screen,
                                                              const Camera* camera, Vector2& local) {
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rt, screen, camera, world)) return false;
    Vector3 l = rt.transform().InverseTransformPoint(world);
    local = {l.x, l.y};
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rt, Vector2 screen,
                                                        const Camera* camera) {
    // A rectangle scaled to nothing covers no point; its inverse would map every point inside.
    const Vector3 scale = rt.transform().lossyScale();
    if (scale.x == 0.0f || scale.y == 0.0f) return false;
    Vector2 local;
    return ScreenPointToLocalPointInRectangle(rt, screen, camera, local) && rt.rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* camera, Vector3 world) {
    if (!camera) return {world.x, world.y};
    Vector3 s = camera->WorldToScreenPoint(world);
    return {s.x, s.y};
}

}  // namespace sq
