#pragma once
// The screen as the app reports it: size in pixels, orientation and safe area.
// The window (or a test) sets them; everything else reads them.
#include "engine/math/Vector.h"

namespace sq {

enum class ScreenOrientation { Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight };

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
};

class Screen {
public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    static ScreenOrientation orientation() { return orientation_; }
    // Pixels, origin bottom-left.
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }

    // Sets the size; orientation follows the shape (taller than wide is portrait).
    static void SetSize(int width, int height) {
        width_ = width;
        height_ = height;
        orientation_ = height >= width ? ScreenOrientation::Portrait : ScreenOrientation::LandscapeLeft;
    }
    static void SetSafeArea(Rect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    static void ClearSafeArea() { hasSafeArea_ = false; }
    static void SetDpi(float dpi) { dpi_ = dpi; }

private:
    static inline int width_ = 720, height_ = 1280;
    static inline float dpi_ = 160;
    static inline ScreenOrientation orientation_ = ScreenOrientation::Portrait;
    static inline Rect safeArea_;
    static inline bool hasSafeArea_ = false;
};

}  // namespace sq
