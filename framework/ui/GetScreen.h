#pragma once
// The visible screen of an orthographic camera in world units.
#include "engine/core/Camera.h"
#include "engine/math/Vector.h"

namespace ZUV::UI {

class GetScreen {
public:
    // The main camera; else the first camera on an object named "Main Camera"; else the
    // first camera; none without cameras.
    static sq::Camera* FindCamera();
    static float left();
    static float right();
    static float bottom();
    static float top();
    static float width();
    static float height();
    static sq::Vector3 MinWorld(const sq::Camera& camera);
    static sq::Vector3 MaxWorld(const sq::Camera& camera);
    static sq::Vector3 ScreenToWorldPoint(sq::Vector3 point);
    static sq::Vector2 WorldToScreenPoint(sq::Vector3 point);
};

}  // namespace ZUV::UI
