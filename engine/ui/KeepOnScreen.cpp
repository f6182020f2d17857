/*
 * Finds how far a set of world points must move to show whole on the screen. The points are
 * projected to pixels and boxed, each axis is fitted on its own, and the pixel move is turned back
 * into a world-space vector.
 */
#include "engine/ui/KeepOnScreen.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"

namespace sq {

void KeepOnScreen::VisitFields(FieldVisitor& v) {
    v("margin", margin);
}

namespace {

// How far to move the span [lo, hi] so it sits inside [margin, size - margin].
float Into(float lo, float hi, float size, float margin) {
    // Too long to fit, so the span is centred: 0..300 on a size of 200 moves by 100 - 150 = -50,
    // to -50..250.
    if (hi - lo > size - 2 * margin) return size * 0.5f - (lo + hi) * 0.5f;
    if (lo < margin) return margin - lo;
    if (hi > size - margin) return size - margin - hi;
    return 0;
}

}  // namespace

Vector3 OnScreenShift(const Camera& camera, const Vector3* points, int count, float margin) {
    if (count <= 0) return {};
    const float w = float(camera.pixelWidth()), h = float(camera.pixelHeight());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f, depth = 0;
    for (int i = 0; i < count; ++i) {
        const Vector3 s = camera.WorldToScreenPoint(points[i]);
        if (s.z <= camera.nearClipPlane) return {};
        x0 = std::min(x0, s.x), x1 = std::max(x1, s.x);
        y0 = std::min(y0, s.y), y1 = std::max(y1, s.y);
        depth += s.z;
    }
    if (w <= 0 || h <= 0 || x1 < 0 || x0 > w || y1 < 0 || y0 > h) return {};
    const float dx = Into(x0, x1, w, margin), dy = Into(y0, y1, h, margin);
    if (dx == 0 && dy == 0) return {};
    depth /= float(count);
    // Both screen points below use the same mean depth, so their difference is a move across the
    // view, not towards it.
    const Vector3 centre{(x0 + x1) * 0.5f, (y0 + y1) * 0.5f, depth};
    return camera.ScreenToWorldPoint({centre.x + dx, centre.y + dy, depth}) -
           camera.ScreenToWorldPoint(centre);
}

}  // namespace sq
