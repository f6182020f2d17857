/*
 * Keeps enabled lights in a shared list, joined on enable and left on disable, from which Main
 * takes the first or nullptr.
 */
#include "engine/render/Light.h"

#include "engine/core/EnabledList.h"
#include "engine/core/FieldVisitor.h"

namespace sq {

void Light::VisitFields(FieldVisitor& v) {
    v("color", color);
    v("intensity", intensity);
}

void Light::OnEnable() {
    EnabledList<Light>::Add(this);
}
void Light::OnDisable() {
    EnabledList<Light>::Remove(this);
}

Light* Light::Main() {
    auto& all = EnabledList<Light>::Items();
    return all.empty() ? nullptr : all.front();
}

}  // namespace sq
