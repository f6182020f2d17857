/*
 * Answers closest-point, overlap, penetration and ray queries for two kinds of shape: round ones,
 * a segment a-b thickened by a radius, and turned boxes centred on a. Round pairs come down to the
 * distance between two segments. Queries between a box and a point, segment or ray move into the
 * box's frame, where it is axis-aligned around the origin, and results are turned back to world
 * space. Two boxes are compared by separating axes. Ray directions must have unit length, and
 * outputs are meaningful only when a query returns true.
 */
#include "engine/physics/Geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace sq::geom {

namespace {

// A length; tests on squared lengths use its square.
constexpr float kEps = 1e-7f;

float Axis(Vector3 v, int i) {
    return i == 0 ? v.x : (i == 1 ? v.y : v.z);
}
Vector3 UnitAxis(int i) {
    return i == 0 ? Vector3::right() : (i == 1 ? Vector3::up() : Vector3::forward());
}
Vector3 Abs(Vector3 v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}
Vector3 Min(Vector3 a, Vector3 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)};
}
Vector3 Max(Vector3 a, Vector3 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)};
}

// Only a shift and a rotation, so distances measured in the box's frame equal world distances.
Vector3 ToLocal(const Shape& box, Vector3 p) {
    return box.rotation.inverse() * (p - box.a);
}
Vector3 Clamp(Vector3 p, Vector3 h) {
    return {std::clamp(p.x, -h.x, h.x), std::clamp(p.y, -h.y, h.y), std::clamp(p.z, -h.z, h.z)};
}
// Zero for a point inside the box, since clamping leaves it where it is.
float DistSqToBox(Vector3 local, Vector3 h) {
    return (local - Clamp(local, h)).sqrMagnitude();
}

// Parameter of the point of the local segment l0l1 closest to the box. The squared distance is
// convex along the segment, so a golden-section search finds its minimum.
float SegmentBoxParam(Vector3 l0, Vector3 l1, Vector3 h) {
    Vector3 d = l1 - l0;
    if (d.sqrMagnitude() < kEps * kEps) return 0;
    auto f = [&](float t) { return DistSqToBox(l0 + d * t, h); };
    // With this ratio one inner point can be reused after each cut, so a step costs one new
    // evaluation. The range shrinks to about 3e-8 of its length in 36 steps.
    constexpr float g = 0.6180340f;
    float lo = 0, hi = 1;
    float x1 = hi - g * (hi - lo), x2 = lo + g * (hi - lo);
    float f1 = f(x1), f2 = f(x2);
    for (int i = 0; i < 36; ++i) {
        // The minimum lies in [lo, x2]. From 0..1 with inner points 0.382 and 0.618, hi becomes
        // 0.618, the old x1 serves as x2, and the new x1 is 0.236.
        if (f1 <= f2) {
            hi = x2;
            x2 = x1;
            f2 = f1;
            x1 = hi - g * (hi - lo);
            f1 = f(x1);
        } else {
            lo = x1;
            x1 = x2;
            f1 = f2;
            x2 = lo + g * (hi - lo);
            f2 = f(x2);
        }
    }
    float t = (lo + hi) * 0.5f, best = f(t);
    // The search only approaches the ends, so they are tested exactly. A tie goes to 0: a segment
    // wholly inside the box has distance 0 throughout and yields l0.
    if (float e = f(0); e <= best) t = 0, best = e;
    if (float e = f(1); e < best) t = 1;
    return t;
}

float SegmentBoxDistSq(const Shape& box, Vector3 a, Vector3 b) {
    Vector3 l0 = ToLocal(box, a), l1 = ToLocal(box, b);
    float t = SegmentBoxParam(l0, l1, box.halfExtents);
    return DistSqToBox(l0 + (l1 - l0) * t, box.halfExtents);
}

// Separating-axis test over 15 directions: three face axes of each box and nine edge cross
// products. A gap on one of them proves the boxes apart; touching counts as overlap.
bool BoxBox(const Shape& A, const Shape& B) {
    Vector3 ax[3], bx[3];
    for (int i = 0; i < 3; ++i) {
        ax[i] = A.rotation * UnitAxis(i);
        bx[i] = B.rotation * UnitAxis(i);
    }
    float ea[3] = {A.halfExtents.x, A.halfExtents.y, A.halfExtents.z};
    float eb[3] = {B.halfExtents.x, B.halfExtents.y, B.halfExtents.z};
    float R[3][3], AR[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            // R[i][j] is the component of B's axis j along A's axis i, so the tests below need no
            // further world vectors.
            R[i][j] = Vector3::Dot(ax[i], bx[j]);
            AR[i][j] = std::fabs(R[i][j]) + 1e-6f;  // parallel edges make cross axes near zero
        }
    Vector3 tw = B.a - A.a;
    float t[3] = {Vector3::Dot(tw, ax[0]), Vector3::Dot(tw, ax[1]), Vector3::Dot(tw, ax[2])};
    for (int i = 0; i < 3; ++i) {
        float rb = eb[0] * AR[i][0] + eb[1] * AR[i][1] + eb[2] * AR[i][2];
        if (std::fabs(t[i]) > ea[i] + rb) return false;
    }
    for (int j = 0; j < 3; ++j) {
        float ra = ea[0] * AR[0][j] + ea[1] * AR[1][j] + ea[2] * AR[2][j];
        // The centre offset, held in A's axes, projected onto B's axis j.
        float tj = t[0] * R[0][j] + t[1] * R[1][j] + t[2] * R[2][j];
        if (std::fabs(tj) > ra + eb[j]) return false;
    }
    for (int i = 0; i < 3; ++i) {
        // The cross product is perpendicular to axis i of A and axis j of B, so only the other two
        // half extents of each box contribute.
        int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
        for (int j = 0; j < 3; ++j) {
            int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
            float ra = ea[i1] * AR[i2][j] + ea[i2] * AR[i1][j];
            float rb = eb[j1] * AR[i][j2] + eb[j2] * AR[i][j1];
            float tt = t[i2] * R[i1][j] - t[i1] * R[i2][j];
            if (std::fabs(tt) > ra + rb) return false;
        }
    }
    return true;
}

// Solves t*t + 2*b*t + cc = 0, which assumes d has unit length. From (-3, 0, 0) along +X towards a
// unit sphere at the origin, b = -3 and cc = 8, so t = 3 - 1 = 2. The caller checks the range.
bool RaySphere(Vector3 c, float r, Vector3 o, Vector3 d, float& t) {
    Vector3 m = o - c;
    float b = Vector3::Dot(m, d), cc = m.sqrMagnitude() - r * r;
    if (cc <= 0 || b > 0) return false;  // inside, or pointing away
    float disc = b * b - cc;
    if (disc < 0) return false;
    t = -b - std::sqrt(disc);
    return true;
}

bool RayRound(const Shape& s, Vector3 o, Vector3 d, float& best, Vector3& normal) {
    Vector3 q = s.a + (s.b - s.a) * SegmentParam(o, s.a, s.b);
    // Must come first: a ray starting in the middle of the capsule lies outside both end spheres
    // and would otherwise hit one from within.
    if ((o - q).sqrMagnitude() <= s.radius * s.radius) return false;  // starts inside
    bool hit = false;
    float t;
    for (Vector3 c : {s.a, s.b})
        if (RaySphere(c, s.radius, o, d, t) && t < best) {
            best = t;
            normal = (o + d * t - c).normalized();
            hit = true;
        }
    Vector3 axis = s.b - s.a;
    float len = axis.magnitude();
    if (len > kEps) {
        Vector3 u = axis / len, m = o - s.a;
        // Removing the part along the axis leaves a ray against a circle in the plane across it.
        Vector3 md = m - u * Vector3::Dot(m, u), dd = d - u * Vector3::Dot(d, u);
        float A = dd.sqrMagnitude();
        // A ray parallel to the axis can only enter through an end sphere.
        if (A > 1e-12f) {
            float B = Vector3::Dot(md, dd), C = md.sqrMagnitude() - s.radius * s.radius;
            float disc = B * B - A * C;
            if (disc >= 0) {
                t = (-B - std::sqrt(disc)) / A;
                float along = Vector3::Dot(m + d * t, u);
                // The cylinder is endless, so hits beyond the segment's ends are dropped and left
                // to the spheres.
                if (t >= 0 && t < best && along >= 0 && along <= len) {
                    best = t;
                    normal = (o + d * t - (s.a + u * along)).normalized();
                    hit = true;
                }
            }
        }
    }
    return hit;
}

// Cuts the ray with the three pairs of faces: it enters the box at the latest entry and leaves at
// the earliest exit.
bool RayBox(const Shape& s, Vector3 origin, Vector3 dir, float& best, Vector3& normal) {
    Vector3 o = ToLocal(s, origin), d = s.rotation.inverse() * dir;
    float tmin = -std::numeric_limits<float>::infinity(), tmax = std::numeric_limits<float>::infinity();
    int enterAxis = -1;
    for (int i = 0; i < 3; ++i) {
        float oi = Axis(o, i), di = Axis(d, i), hi = Axis(s.halfExtents, i);
        // Parallel to these faces: the ray misses unless it already runs between them, and
        // dividing by di must be avoided.
        if (std::fabs(di) < 1e-12f) {
            if (std::fabs(oi) > hi) return false;
            continue;
        }
        float t1 = (-hi - oi) / di, t2 = (hi - oi) / di;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > tmin) tmin = t1, enterAxis = i;
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (enterAxis < 0 || tmin < 0 || tmin >= best) return false;  // inside, behind or farther
    best = tmin;
    // The normal faces the ray: moving towards +X, it enters through the -X face.
    normal = s.rotation * (UnitAxis(enterAxis) * (Axis(d, enterAxis) > 0 ? -1.0f : 1.0f));
    return true;
}

}  // namespace

Aabb Aabb::Merged(const Aabb& o) const {
    return {Min(min, o.min), Max(max, o.max)};
}

// Unlike RayBox(), the range starts at 0, so an origin inside the box succeeds with enter = 0.
bool Aabb::RayEnter(Vector3 origin, Vector3 dir, float maxDistance, float& enter) const {
    float tmin = 0, tmax = maxDistance;
    for (int i = 0; i < 3; ++i) {
        float o = Axis(origin, i), d = Axis(dir, i), lo = Axis(min, i), hi = Axis(max, i);
        if (std::fabs(d) < 1e-12f) {
            if (o < lo || o > hi) return false;
            continue;
        }
        float t1 = (lo - o) / d, t2 = (hi - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        tmin = std::max(tmin, t1);
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    enter = tmin;
    return true;
}

Aabb Shape::bounds() const {
    if (round()) {
        Vector3 r{radius, radius, radius};
        return {Min(a, b) - r, Max(a, b) + r};
    }
    // Adds the reach of the three turned half edges per axis. A cube of half size 1 turned 45
    // degrees about Y reaches 0.707 + 0.707 = 1.414 along X.
    Vector3 e = Abs(rotation * Vector3{halfExtents.x, 0, 0}) + Abs(rotation * Vector3{0, halfExtents.y, 0}) +
                Abs(rotation * Vector3{0, 0, halfExtents.z});
    return {a - e, a + e};
}

float SegmentParam(Vector3 p, Vector3 a, Vector3 b) {
    Vector3 ab = b - a;
    float len2 = ab.sqrMagnitude();
    // A segment of almost no length counts as its start point, which also avoids dividing by zero.
    if (len2 < kEps * kEps) return 0;
    return std::clamp(Vector3::Dot(p - a, ab) / len2, 0.0f, 1.0f);
}

// Finds s on p1q1 and t on p2q2 for the closest pair of points; segments shrunk to points are
// handled first because the divisions need non-zero lengths.
void ClosestSegmentSegment(Vector3 p1, Vector3 q1, Vector3 p2, Vector3 q2, float& s, float& t) {
    Vector3 d1 = q1 - p1, d2 = q2 - p2, r = p1 - p2;
    float a = d1.sqrMagnitude(), e = d2.sqrMagnitude(), f = Vector3::Dot(d2, r);
    constexpr float eps = kEps * kEps;
    if (a <= eps && e <= eps) {
        s = t = 0;
        return;
    }
    if (a <= eps) {
        s = 0;
        t = std::clamp(f / e, 0.0f, 1.0f);
        return;
    }
    float c = Vector3::Dot(d1, r);
    if (e <= eps) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
        return;
    }
    float b = Vector3::Dot(d1, d2), denom = a * e - b * b;
    // Parallel segments have no unique answer, so s starts at 0 and t follows from it.
    s = denom > eps ? std::clamp((b * f - c * e) / denom, 0.0f, 1.0f) : 0.0f;
    t = (b * s + f) / e;
    // When t leaves 0..1 it is pinned to that end, and s must be found again for the pinned point.
    if (t < 0) {
        t = 0;
        s = std::clamp(-c / a, 0.0f, 1.0f);
    } else if (t > 1) {
        t = 1;
        s = std::clamp((b - c) / a, 0.0f, 1.0f);
    }
}

Vector3 ClosestPoint(const Shape& shape, Vector3 p) {
    if (!shape.round()) return shape.a + shape.rotation * Clamp(ToLocal(shape, p), shape.halfExtents);
    Vector3 q = shape.a + (shape.b - shape.a) * SegmentParam(p, shape.a, shape.b);
    Vector3 v = p - q;
    float d = v.magnitude();
    // The division happens only when d exceeds the radius, so d is not zero there.
    return d <= shape.radius ? p : q + v * (shape.radius / d);
}

bool Overlap(const Shape& x, const Shape& y) {
    if (x.round() && y.round()) {
        float s, t;
        ClosestSegmentSegment(x.a, x.b, y.a, y.b, s, t);
        float r = x.radius + y.radius;
        return ((x.a + (x.b - x.a) * s) - (y.a + (y.b - y.a) * t)).sqrMagnitude() <= r * r;
    }
    if (x.round()) return SegmentBoxDistSq(y, x.a, x.b) <= x.radius * x.radius;
    if (y.round()) return SegmentBoxDistSq(x, y.a, y.b) <= y.radius * y.radius;
    return BoxBox(x, y);
}

// Tests the capsule a-b of radius r against ob; normal and depth say how to move the capsule out.
// Mere touching is no penetration, unlike in Overlap().
bool Penetration(Vector3 a, Vector3 b, float r, const Shape& ob, Push& out) {
    if (ob.round()) {
        float s, t;
        ClosestSegmentSegment(a, b, ob.a, ob.b, s, t);
        Vector3 q = ob.a + (ob.b - ob.a) * t;
        Vector3 d = (a + (b - a) * s) - q;
        float dist = d.magnitude(), depth = r + ob.radius - dist;
        if (depth <= 0) return false;
        // Cores that meet give no direction, so up is chosen.
        out.normal = dist > 1e-6f ? d / dist : Vector3::up();
        out.depth = depth;
        out.point = q + out.normal * ob.radius;
        out.surfaceUp = out.normal.y;
        return true;
    }
    Vector3 l0 = ToLocal(ob, a), l1 = ToLocal(ob, b), h = ob.halfExtents;
    Vector3 p = l0 + (l1 - l0) * SegmentBoxParam(l0, l1, h);
    Vector3 q = Clamp(p, h);
    float dist2 = (p - q).sqrMagnitude();
    if (dist2 > 1e-12f) {
        float dist = std::sqrt(dist2);
        if (dist >= r) return false;
        out.normal = ob.rotation * ((p - q) / dist);
        out.depth = r - dist;
        out.point = ob.a + ob.rotation * q;
        // On an edge the normal is slanted, so surfaceUp takes the most upward of the faces
        // meeting at q. At the top edge of a level box the normal's y may be 0.7 while surfaceUp
        // is 1, which lets the character controller treat the ledge as walkable.
        out.surfaceUp = -1;
        for (int i = 0; i < 3; ++i) {
            float qi = Axis(q, i), hi = Axis(h, i), eps = 1e-4f + hi * 1e-5f;
            float up = (ob.rotation * UnitAxis(i)).y;
            if (qi >= hi - eps) out.surfaceUp = std::max(out.surfaceUp, up);
            if (qi <= -hi + eps) out.surfaceUp = std::max(out.surfaceUp, -up);
        }
        return true;
    }
    // The core is inside the box: leave through the nearest face.
    float best = std::numeric_limits<float>::infinity();
    Vector3 n;
    for (int i = 0; i < 3; ++i) {
        float up = Axis(h, i) - Axis(p, i), down = Axis(h, i) + Axis(p, i);
        if (up < best) best = up, n = UnitAxis(i);
        if (down < best) best = down, n = -UnitAxis(i);
    }
    out.normal = ob.rotation * n;
    // The radius must clear the face too: in a box of half size 1, p = (0, 0.75, 0) with r = 0.5
    // leaves upwards by 0.25 + 0.5 = 0.75.
    out.depth = best + r;
    out.point = ob.a + ob.rotation * (p + n * best);
    out.surfaceUp = out.normal.y;
    return true;
}

bool Raycast(const Shape& shape, Vector3 origin, Vector3 dir, float maxDistance, float& distance,
             Vector3& normal) {
    // Starting at the limit means only hits nearer than maxDistance count; on a miss, distance and
    // normal stay untouched.
    float best = maxDistance;
    bool hit =
        shape.round() ? RayRound(shape, origin, dir, best, normal) : RayBox(shape, origin, dir, best, normal);
    if (hit) distance = best;
    return hit;
}

}  // namespace sq::geom
