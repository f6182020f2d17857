/*
 * Small constexpr colour value whose operations return new colours; only Lerp clamps an input, and
 * channels are stored as given.
 */
#pragma once
// Linear RGBA colour, components in 0..1.
#include "engine/math/Mathf.h"

namespace sq {

struct Color {
    // Defaults to opaque white, which leaves the other operand of operator* unchanged.
    float r = 1, g = 1, b = 1, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92f, 0.016f, 1}; }

    // Alpha blends like the other channels: clear() to red() at t = 0.5 gives {0.5, 0, 0, 0.5}.
    static constexpr Color Lerp(Color x, Color y, float t) {
        t = Mathf::Clamp01(t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Exact float comparison, so rounding can make computed colours unequal.
    constexpr bool operator==(const Color&) const = default;
};

}  // namespace sq
