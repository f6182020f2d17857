#pragma once
// Marks how pointers hit a canvas. Every enabled root canvas is hit-tested; one carrying a
// disabled GraphicRaycaster is not. ignoreReversedGraphics skips world-space canvases seen
// from behind.
#include "engine/core/Component.h"

namespace sq {

class GraphicRaycaster : public Component {
    SQ_COMPONENT(GraphicRaycaster, "sq.GraphicRaycaster")
public:
    bool ignoreReversedGraphics = true;
    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq
