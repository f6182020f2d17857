#pragma once
// A drop shadow under the image on the same object: a copy of its quad, moved by `effectDistance`
// (canvas units, x right and y up) and grown by `spread` on every side, in `effectColor` faded
// with the image. `sprite` draws the shadow with a soft sprite of its own (sliced); empty reuses
// the image's sprite, so round plates cast round shadows.
#include <string>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace sq {

class Shadow : public Component {
    SQ_COMPONENT(Shadow, "sq.Shadow")
public:
    Color effectColor{0, 0, 0, 0.5f};
    Vector2 effectDistance{4, -4};
    float spread = 0;
    std::string sprite;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq
