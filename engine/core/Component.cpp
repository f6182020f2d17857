#include "engine/core/Component.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace sq {

const TypeInfo& Component::StaticType() {
    return TypeInfo::Register<Component>("sq.Component", 0);
}
const TypeInfo& Component::GetType() const {
    return StaticType();
}

Component::Component() = default;
// A component freed without passing through the engine's destruction (its object's
// destructor, a scene torn down) leaves no dangling entry in the frame's lists.
Component::~Component() {
    if (hookSlot_[0] >= 0 || hookSlot_[1] >= 0) Engine::Unregister(this);
}

Transform& Component::transform() const {
    return gameObject_->transform();
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    if (!gameObject_ || !gameObject_->activeInHierarchy() || !awoken_) return;
    if (enabled && !enableCalled_) {
        enableCalled_ = true;
        Engine::CallHook(this, "OnEnable", [this] { OnEnable(); });
        Engine::NoteEnabled(this);
    } else if (!enabled && enableCalled_) {
        enableCalled_ = false;
        Engine::CallHook(this, "OnDisable", [this] { OnDisable(); });
    }
}

}  // namespace sq
