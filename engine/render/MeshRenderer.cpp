#include "engine/render/MeshRenderer.h"

#include <string>

#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

const char* ShadingModeName(ShadingMode mode) {
    return mode == ShadingMode::Flat ? "Flat" : "Lambert";
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
    std::string meshName = MeshKindName(mesh);
    v("mesh", meshName);
    v("color", material.color);
    std::string shading = ShadingModeName(material.shading);
    v("shading", shading);
    if (!v.IsReading()) return;
    if (auto kind = ParseMeshKind(meshName))
        mesh = *kind;
    else
        Debug::LogError("MeshRenderer: unknown mesh \"" + meshName + "\" on " + gameObject().name() +
                        "; use one of " + MeshKindNames());
    if (shading == "Flat" || shading == "Lambert")
        material.shading = shading == "Flat" ? ShadingMode::Flat : ShadingMode::Lambert;
    else
        Debug::LogError("MeshRenderer: unknown shading \"" + shading + "\" on " + gameObject().name() +
                        "; use Lambert or Flat");
}

void MeshRenderer::OnEnable() {
    EnabledList<MeshRenderer>::Add(this);
}
void MeshRenderer::OnDisable() {
    EnabledList<MeshRenderer>::Remove(this);
}
const std::vector<MeshRenderer*>& MeshRenderer::All() {
    return EnabledList<MeshRenderer>::Items();
}

}  // namespace sq
