/*
 * Represents rotations as four floats: building them from an axis, Euler angles or a direction,
 * chaining them, turning vectors and blending. AngleAxis is the base of Euler, and Slerp and
 * RotateTowards both end in SlerpUnclamped. Vector rotation and inverse rely on unit length, which
 * the raw four-float constructor doesn't enforce.
 */
#pragma once
// Unit quaternions for rotations. Euler angles are degrees applied Z, then X, then Y
// (yaw outermost), in a left-handed frame with +Y up and +Z forward.
#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace sq {

struct Quaternion {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quaternion identity() { return {}; }

    static Quaternion AngleAxis(float degrees, Vector3 axis) {
        axis = axis.normalized();
        // Quaternions hold the half angle: 90 degrees about up gives (0, 0.7071, 0, 0.7071). The
        // axis need not have unit length.
        float h = degrees * Mathf::Deg2Rad * 0.5f;
        float s = std::sin(h);
        return {axis.x * s, axis.y * s, axis.z * s, std::cos(h)};
    }
    static Quaternion Euler(float ex, float ey, float ez) {
        // The rightmost factor acts on a vector first, which gives the order Z, X, Y.
        return AngleAxis(ey, Vector3::up()) * AngleAxis(ex, Vector3::right()) *
               AngleAxis(ez, Vector3::forward());
    }
    static Quaternion Euler(Vector3 e) { return Euler(e.x, e.y, e.z); }

    // Rotation whose forward is `forward` and whose up is as close to `up` as possible.
    static Quaternion LookRotation(Vector3 forward, Vector3 up = Vector3::up());

    Vector3 eulerAngles() const;

    Quaternion normalized() const {
        float m = std::sqrt(x * x + y * y + z * z + w * w);
        // A length near zero has no direction to keep, so it becomes the identity.
        return m > 1e-8f ? Quaternion{x / m, y / m, z / m, w / m} : identity();
    }
    // Only flips the vector part, which is the inverse just for unit length.
    constexpr Quaternion inverse() const { return {-x, -y, -z, w}; }

    static constexpr float Dot(Quaternion a, Quaternion b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Angle(Quaternion a, Quaternion b) {
        // fabs treats q and -q as equal, so the result stays within 0..180. Below about 0.16
        // degrees it reads as 0.
        float d = std::fabs(Dot(a, b));
        return d > 1.0f - 1e-6f ? 0.0f : 2.0f * std::acos(d) * Mathf::Rad2Deg;
    }
    static Quaternion Slerp(Quaternion a, Quaternion b, float t) {
        return SlerpUnclamped(a, b, Mathf::Clamp01(t));
    }
    static Quaternion SlerpUnclamped(Quaternion a, Quaternion b, float t);
    static Quaternion RotateTowards(Quaternion from, Quaternion to, float maxDegrees) {
        float angle = Angle(from, to);
        // Avoids dividing by zero and lands exactly on `to`.
        if (angle == 0.0f) return to;
        // For 90 degrees apart and maxDegrees 30, t is 1/3; the min stops it from overshooting.
        return SlerpUnclamped(from, to, std::min(1.0f, maxDegrees / angle));
    }

    // a * b turns by b first, then by a; swapping the operands generally gives another rotation.
    constexpr Quaternion operator*(Quaternion q) const {
        return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y + y * q.w + z * q.x - x * q.z,
                w * q.z + z * q.w + x * q.y - y * q.x, w * q.w - x * q.x - y * q.y - z * q.z};
    }
    constexpr Vector3 operator*(Vector3 v) const {
        // v + 2w(q×v) + 2q×(q×v)
        Vector3 q{x, y, z};
        Vector3 t = Vector3::Cross(q, v) * 2.0f;
        return v + t * w + Vector3::Cross(q, t);
    }
    // Compares components exactly, so q and -q differ here though they rotate alike; use Angle to
    // compare rotations.
    constexpr bool operator==(const Quaternion&) const = default;
};

}  // namespace sq
