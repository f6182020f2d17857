#pragma once
// Draws one of the renderer's meshes (a primitive or a composite prop) with the object's
// transform and a colour. Lambert shading lights it with the scene's directional light and
// ambient light; Flat draws the colour as it is. A colour with alpha below 1 is drawn after
// the opaque ones, back to front. Fog, the depth tint and the colour grade apply to both.
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Mesh.h"

namespace sq {

// Emissive glows: no light needed, and the depth darkens it only a quarter as much. Water is lit
// like Lambert and rolls with waves (RenderEnvironment::waveHeight); give it alpha below 1.
enum class ShadingMode { Lambert, Flat, Emissive, Water };

struct Material {
    Color color = Color::white();
    ShadingMode shading = ShadingMode::Lambert;
    constexpr bool operator==(const Material&) const = default;
};

// What a static batcher (StaticBatch.h) remembers of a renderer between frames.
struct StaticBatchSlot {
    uint32_t owner = 0;  // the batcher that wrote it; 0: none
    int batch = -1;      // the batch drawing the renderer, -1 while it draws alone
    int still = 0;       // frames its pose, mesh and material have held
    int wait = 0;        // frames to hold before joining
    uint64_t stamp = 0;  // world change stamp when last looked at
    Vector3 position, scale;
    Quaternion rotation;
    MeshKind mesh = MeshKind::Count;
    Material material;
};

class MeshRenderer : public Component {
    SQ_COMPONENT(MeshRenderer, "sq.MeshRenderer")
public:
    MeshKind mesh = MeshKind::Box;
    Material material;

    // Documents name the mesh ("Sphere") and the shading ("Lambert", "Flat", "Emissive", "Water").
    void VisitFields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

    // Enabled renderers, in the order they were enabled.
    static const std::vector<MeshRenderer*>& All();

private:
    friend class StaticBatcher;
    StaticBatchSlot batchSlot_;
};

const char* ShadingModeName(ShadingMode mode);

}  // namespace sq
