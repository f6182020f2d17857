/*
 * Carries a renderer's mesh and shading between enum values and the names documents use, and keeps
 * the list of enabled renderers. Enabling adds the component to that list; disabling removes it
 * and resets its batching state.
 */
#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

namespace {
// Indexed by ShadingMode, so the order must match the enum; a new mode also needs the loop bound
// in VisitFields raised.
constexpr const char* kShadings[] = {"Lambert", "Flat", "Emissive", "Water"};
}

const char* ShadingModeName(ShadingMode mode) {
    return kShadings[int(mode)];
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    std::string meshName = MeshKindName(mesh);
    v("mesh", meshName);
    v("color", material.color);
    std::string shading = ShadingModeName(material.shading);
    v("shading", shading);
    if (!v.IsReading()) return;
    // An unknown name is logged and keeps the current mesh, and the shading below is still
    // applied.
    if (auto kind = ParseMeshKind(meshName))
        mesh = *kind;
    else
        Debug::LogError("MeshRenderer: unknown mesh \"" + meshName + "\" on " + gameObject().name() +
                        "; use one of " + MeshKindNames());
    for (int i = 0; i < 4; ++i)
        if (shading == kShadings[i]) {
            material.shading = ShadingMode(i);
            return;
        }
    Debug::LogError("MeshRenderer: unknown shading \"" + shading + "\" on " + gameObject().name() +
                    "; use Lambert, Flat, Emissive or Water");
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
    // Its batch sees one member fewer at the next frame and merges again without it.
    batchSlot_.batch = -1;
    batchSlot_.still = 0;
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return EnabledList<MeshRenderer>::Items();
}

}  // namespace sq
