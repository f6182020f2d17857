/*
 * Places an object relative to the camera's visible area, each axis by its own mode. SetAlignment
 * runs once from either Awake or Start, finds the camera and passes the current position through
 * CalculatePosition. CalculateOffsetForPosition goes the other way, from a position to the offsets
 * that would produce it. Edge and centre modes take offsets in world units, while centerRelative
 * takes them as a fraction of the distance from the centre to the edge.
 */
#include "framework/ui/Alignment.h"

#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Transform.h"
#include "framework/ui/GetScreen.h"

namespace ZUV {

void Alignment::Awake() {
    if (awakeApply) SetAlignment();
}

void Alignment::Start() {
    if (!awakeApply) SetAlignment();
}

void Alignment::SetAlignment() {
    sq::Camera* camera = UI::GetScreen::FindCamera();
    // Without a camera the object stays where it is, and nothing here tries again later.
    if (!camera) return;
    // The relative flag overrides both chosen modes, so the two offsets are then read as
    // fractions.
    hAlignment h = relative ? hAlignment::centerRelative : hAlign;
    vAlignment v = relative ? vAlignment::centerRelative : vAlign;
    transform().SetPosition(CalculatePosition(transform().position(), *camera, h, v, xOffset, yOffset));
}

void Alignment::GetRelativePosition() {
    sq::Camera* camera = UI::GetScreen::FindCamera();
    if (!camera) return;
    sq::Vector2 offsets = CalculateOffsetForPosition(transform().position(), *camera, hAlign, vAlign);
    xOffset = offsets.x;
    yOffset = offsets.y;
    hAlign = hAlignment::centerRelative;
    vAlign = vAlignment::centerRelative;
}

sq::Vector3 Alignment::CalculatePosition(sq::Vector3 current, const sq::Camera& camera, hAlignment horizontal,
                                         vAlignment vertical, float xOff, float yOff) {
    const sq::Vector3 p = camera.transform().position();
    const sq::Vector3 min = UI::GetScreen::MinWorld(camera), max = UI::GetScreen::MaxWorld(camera);
    // Starting from the current position keeps z, and also x or y where the mode is none.
    sq::Vector3 out = current;
    switch (horizontal) {
        case hAlignment::none:
            break;
        case hAlignment::left:
            out.x = min.x + xOff;
            break;
        case hAlignment::center:
            out.x = p.x + xOff;
            break;
        case hAlignment::right:
            // Offsets are added at each edge, so moving inwards from the right or top takes a
            // negative one: an edge at 18 and an offset of -2 give 16.
            out.x = max.x + xOff;
            break;
        case hAlignment::centerRelative:
            // With the camera at 10 and the right edge at 18, an offset of 0.5 gives 14, 0 gives
            // the centre and 1 the edge.
            out.x = p.x + std::abs(max.x - p.x) * xOff;
            break;
    }
    switch (vertical) {
        case vAlignment::none:
            break;
        case vAlignment::top:
            out.y = max.y + yOff;
            break;
        case vAlignment::center:
            out.y = p.y + yOff;
            break;
        case vAlignment::bottom:
            out.y = min.y + yOff;
            break;
        case vAlignment::centerRelative:
            out.y = p.y + std::abs(max.y - p.y) * yOff;
            break;
    }
    return out;
}

// Inverse of CalculatePosition for the same camera and modes: feeding the result back gives the
// same position. An axis with mode none reports 0, which CalculatePosition ignores.
sq::Vector2 Alignment::CalculateOffsetForPosition(sq::Vector3 position, const sq::Camera& camera,
                                                  hAlignment horizontal, vAlignment vertical) {
    const sq::Vector3 p = camera.transform().position();
    const sq::Vector3 min = UI::GetScreen::MinWorld(camera), max = UI::GetScreen::MaxWorld(camera);
    auto relative = [](float value, float centre, float edge) {
        float d = std::abs(edge - centre);
        // A view without extent would divide by zero, so it reports 0, the centre. Otherwise 14
        // with a centre of 10 and an edge of 18 gives 0.5.
        return d == 0 ? 0.0f : (value - centre) / d;
    };
    sq::Vector2 out;
    switch (horizontal) {
        case hAlignment::none:
            out.x = 0;
            break;
        case hAlignment::left:
            out.x = position.x - min.x;
            break;
        case hAlignment::center:
            out.x = position.x - p.x;
            break;
        case hAlignment::right:
            out.x = position.x - max.x;
            break;
        case hAlignment::centerRelative:
            out.x = relative(position.x, p.x, max.x);
            break;
    }
    switch (vertical) {
        case vAlignment::none:
            out.y = 0;
            break;
        case vAlignment::top:
            out.y = position.y - max.y;
            break;
        case vAlignment::center:
            out.y = position.y - p.y;
            break;
        case vAlignment::bottom:
            out.y = position.y - min.y;
            break;
        case vAlignment::centerRelative:
            out.y = relative(position.y, p.y, max.y);
            break;
    }
    return out;
}

void Alignment::VisitFields(sq::FieldVisitor& v) {
    v("awakeApply", awakeApply);
    v("relative", relative);
    v("vAlign", vAlign);
    v("hAlign", hAlign);
    v("xOffset", xOffset);
    v("yOffset", yOffset);
}

}  // namespace ZUV
