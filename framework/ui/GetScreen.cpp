/*
 * Derives the edges and size of an orthographic view from the camera's position, its
 * orthographicSize as half the height, and that times the aspect as half the width. The edge, size
 * and conversion calls look the camera up each time and give zeros without one; MinWorld and
 * MaxWorld use the camera passed in.
 */
#include "framework/ui/GetScreen.h"
#include "engine/core/Transform.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace ZUV::UI {
namespace {
// Half the view along one axis. With orthographicSize 5 and aspect 0.5 it is 2.5 across and 5 up,
// so width() is 5 and height() is 10.
float Extent(bool horizontal) {
    sq::Camera* c = GetScreen::FindCamera();
    if (!c) return 0;
    return horizontal ? c->orthographicSize * c->aspect() : c->orthographicSize;
}
sq::Vector3 Position() {
    sq::Camera* c = GetScreen::FindCamera();
    return c ? c->transform().position() : sq::Vector3{};
}
}  // namespace

sq::Camera* GetScreen::FindCamera() {
    // The engine's main camera is the one tagged so; its fallback to any camera comes last here.
    std::vector<sq::Camera*> cameras = sq::Engine::FindObjectsOfType<sq::Camera>();
    for (sq::Camera* c : cameras)
        if (c->enabled() && c->gameObject().tag == "MainCamera") return c;
    // Unlike the tag search, this pass and the final fallback don't ask whether the camera is
    // enabled.
    for (sq::Camera* c : cameras)
        if (c->gameObject().name() == "Main Camera") return c;
    return cameras.empty() ? nullptr : cameras.front();
}

float GetScreen::left() {
    return Position().x - Extent(true);
}
float GetScreen::right() {
    return Position().x + Extent(true);
}
float GetScreen::bottom() {
    return Position().y - Extent(false);
}
float GetScreen::top() {
    return Position().y + Extent(false);
}
float GetScreen::width() {
    return 2 * Extent(true);
}
float GetScreen::height() {
    return 2 * Extent(false);
}

// The corner keeps the camera's own z, not that of the objects it looks at.
sq::Vector3 GetScreen::MinWorld(const sq::Camera& camera) {
    sq::Vector3 p = camera.transform().position();
    return {p.x - camera.orthographicSize * camera.aspect(), p.y - camera.orthographicSize, p.z};
}

sq::Vector3 GetScreen::MaxWorld(const sq::Camera& camera) {
    sq::Vector3 p = camera.transform().position();
    return {p.x + camera.orthographicSize * camera.aspect(), p.y + camera.orthographicSize, p.z};
}

sq::Vector3 GetScreen::ScreenToWorldPoint(sq::Vector3 point) {
    sq::Camera* c = FindCamera();
    return c ? c->ScreenToWorldPoint(point) : sq::Vector3{};
}

sq::Vector2 GetScreen::WorldToScreenPoint(sq::Vector3 point) {
    sq::Camera* c = FindCamera();
    if (!c) return {};
    sq::Vector3 s = c->WorldToScreenPoint(point);
    return {s.x, s.y};
}

}  // namespace ZUV::UI
