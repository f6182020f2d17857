/*
 * Rescales the orthographic size of the camera on its own object to suit the screen's shape. Awake
 * passes the screen size to Apply, which takes the first table entry no wider than the screen and
 * lets SizeForAspect compute the new size. The size is scaled from its current value, so a second
 * application would compound; Apply therefore destroys the component after the first.
 */
#include "framework/ui/SmartAspectRatio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace ZUV {

void SmartAspectRatio::Aspect::Visit(sq::FieldVisitor& v) {
    v("x", x);
    v("y", y);
    v("type", type);
}

void SmartAspectRatio::Awake() {
    Apply(sq::Screen::width(), sq::Screen::height());
}

bool SmartAspectRatio::Approximately(float a, float b) {
    // The denormal floor lets two zeros compare equal: their relative tolerance is 0 and the test
    // is strict.
    return std::abs(b - a) < std::max(0.000001f * std::max(std::abs(a), std::abs(b)),
                                      std::numeric_limits<float>::denorm_min() * 8);
}

float SmartAspectRatio::SizeForAspect(float size, float aspect, float fraction, float defaultAspect) {
    // Fraction 0 keeps the size, 2 keeps the visible width, and 1 divides by the mean of both
    // aspects: size 5 at 4:3 against 16:9 gives 5 * 1.778 / 1.556 = 5.71.
    return size * defaultAspect / ((defaultAspect - aspect) * (1 - fraction / 2) + aspect);
}

bool SmartAspectRatio::Apply(int W, int H) {
    // A minimised window reports no size: nothing to fit, try again at the next start.
    if (W <= 0 || H <= 0 || defaultAspectX <= 0 || defaultAspectY <= 0) return false;
    const bool landscape = H < W;
    const float r = landscape ? float(W) / float(H) : float(H) / float(W);
    const float d = landscape ? float(defaultAspectX) / float(defaultAspectY)
                              : float(defaultAspectY) / float(defaultAspectX);
    // On the design's own ratio the camera is left alone and the component stays.
    if (Approximately(r, d)) return false;
    const float rounded = std::nearbyint(r * 100.0f) / 100.0f;  // halves to even (default rounding mode)
    const Aspect* pick = nullptr;
    for (const Aspect& a : aspects) {
        if (a.y == 0) continue;
        float ratio = std::trunc(float(a.x) / float(a.y) * 100.0f) / 100.0f;
        // The first hit wins, so the table must run from widest to narrowest: a 5:3 screen rounds
        // to 1.67, passes over 17:10 and takes 16:10.
        if (ratio < rounded || Approximately(ratio, rounded)) {
            pick = &a;
            break;
        }
    }
    if (pick && pick->type != 0) {
        if (auto* camera = gameObject().GetComponent<sq::Camera>())
            camera->orthographicSize =
                SizeForAspect(camera->orthographicSize, camera->aspect(), pick->type, d);
    }
    sq::Engine::Destroy(this);
    return true;
}

void SmartAspectRatio::VisitFields(sq::FieldVisitor& v) {
    v("defaultAspectX", defaultAspectX);
    v("defaultAspectY", defaultAspectY);
    v("aspects", aspects);
}

}  // namespace ZUV
