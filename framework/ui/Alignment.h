#pragma once
// Pins its object to an edge, the centre or a relative point of the orthographic camera's
// view, once, when it wakes (awakeApply) or when it starts.
#include "engine/core/Camera.h"
#include "engine/core/Component.h"
#include "engine/math/Vector.h"

namespace ZUV {

enum class vAlignment : int32_t { none = 0, top = 1, center = 2, bottom = 3, centerRelative = 4 };
enum class hAlignment : int32_t { none = 0, left = 1, center = 2, right = 3, centerRelative = 4 };

class Alignment : public sq::Component {
    SQ_COMPONENT(Alignment, "ZUV.Alignment")
public:
    bool awakeApply = true;
    bool relative = false;
    vAlignment vAlign = vAlignment::none;
    hAlignment hAlign = hAlignment::none;
    float xOffset = 0, yOffset = 0;

    void Awake() override;
    void Start() override;
    void SetAlignment();
    void GetRelativePosition();
    static sq::Vector3 CalculatePosition(sq::Vector3 current, const sq::Camera& camera, hAlignment horizontal,
                                         vAlignment vertical, float xOffset, float yOffset);
    static sq::Vector2 CalculateOffsetForPosition(sq::Vector3 position, const sq::Camera& camera,
                                                  hAlignment horizontal, vAlignment vertical);
    void VisitFields(sq::FieldVisitor& v) override;
};

}  // namespace ZUV
