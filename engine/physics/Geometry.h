#pragma once
// Shape math of the physics module (internal): world-space shapes and the overlap, push-out,
// closest-point and ray tests between them. Spheres and capsules are a segment with a radius
// (a sphere's segment has no length); boxes are oriented.
#include <cstdint>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sq::geom {

struct Aabb {
    Vector3 min, max;

    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && max.x >= o.min.x && min.y <= o.max.y && max.y >= o.min.y &&
               min.z <= o.max.z && max.z >= o.min.z;
    }
    Aabb Expanded(float margin) const {
        Vector3 m{margin, margin, margin};
        return {min - m, max + m};
    }
    Aabb Merged(const Aabb& o) const;
    // Where a ray enters the box (0 when it starts inside); false when it misses within maxDistance.
    bool RayEnter(Vector3 origin, Vector3 dir, float maxDistance, float& enter) const;
};

enum class ShapeKind : uint8_t { Sphere, Capsule, Box };

struct Shape {
    ShapeKind kind = ShapeKind::Sphere;
    Vector3 a, b;         // the segment; a == b == centre for spheres and boxes
    float radius = 0;     // spheres and capsules
    Quaternion rotation;  // boxes
    Vector3 halfExtents;  // boxes

    static Shape Sphere(Vector3 c, float r) { return {ShapeKind::Sphere, c, c, r, {}, {}}; }
    static Shape Capsule(Vector3 a, Vector3 b, float r) { return {ShapeKind::Capsule, a, b, r, {}, {}}; }
    static Shape Box(Vector3 c, Quaternion q, Vector3 half) { return {ShapeKind::Box, c, c, 0, q, half}; }

    bool round() const { return kind != ShapeKind::Box; }
    Vector3 center() const { return (a + b) * 0.5f; }
    Aabb bounds() const;
};

// How far to move a probe, and along which unit normal (pointing away from the obstacle), so
// that it no longer overlaps; where it touches the obstacle, and how much the obstacle's surface
// faces up there (at a box edge: its most upward face, so the top edge of a ledge counts as
// ground and not as the slanted direction from the edge to the probe).
struct Push {
    Vector3 normal;
    float depth = 0;
    Vector3 point;
    float surfaceUp = 0;
};

// Parameter in [0, 1] of the point of segment ab closest to p.
float SegmentParam(Vector3 p, Vector3 a, Vector3 b);
// Parameters of the closest points of segments p1q1 and p2q2.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t);

// The point of the shape closest to p; p itself when it is inside.
Vector3 ClosestPoint(const Shape& shape, Vector3 p);
bool Overlap(const Shape& x, const Shape& y);
// A rounded probe (segment ab widened by r) against an obstacle.
bool Penetration(Vector3 a, Vector3 b, float r, const Shape& obstacle, Push& out);
// The first surface point along the ray within maxDistance (dir is unit length). A ray that
// starts inside the shape does not hit it.
bool Raycast(const Shape& shape, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
             Vector3& normal);

}  // namespace sq::geom
