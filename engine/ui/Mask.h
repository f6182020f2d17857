#pragma once
// Clips the drawing and the hit tests of everything below to this object's rectangle (a
// scroll view's viewport). Mask may hide its own graphic; RectMask2D clips without one.
// Clip rectangles reach the draw list for screen-space canvases; world-space canvases are
// hit-clipped only.
#include "engine/core/Component.h"

namespace sq {

class Mask : public Component {
    SQ_COMPONENT(Mask, "sq.Mask")
public:
    bool showMaskGraphic = true;
    void VisitFields(FieldVisitor& v) override;
};

class RectMask2D : public Component {
    SQ_COMPONENT(RectMask2D, "sq.RectMask2D")
};

}  // namespace sq
