#pragma once
// The scene's directional light: it shines along its transform's forward direction. The first
// enabled one lights Lambert-shaded renderers; without one, RenderSettings' default direction
// with white light applies.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"

namespace sq {

class Light : public Component {
    SQ_COMPONENT(Light, "sq.Light")
public:
    Color color = Color::white();
    float intensity = 1;

    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // The light that shades the scene, or nullptr.
    static Light* Main();
};

}  // namespace sq
