#pragma once
// A drop shadow under the image on the same object: a copy of its quad, moved by `effectDistance`
// (canvas units, x right and y up) and grown by `spread` on every side, in `effectColor` faded
// with the image. With `softness` it is three copies growing from `spread` to `spread +
// softness`, a third as dark each, so its edge fades. `sprite` draws it with a sprite of its own
// (sliced); empty reuses the image's sprite, so round plates cast round shadows and the shadow
// joins the plate's batch (a texture of its own would cost a draw call per plate).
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
    float softness = 0;
    std::string sprite;

    void VisitFields(FieldVisitor& v) override;
};

}  // namespace sq
