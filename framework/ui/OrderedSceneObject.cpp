/*
 * Turns enabling, disabling and destruction into registry calls, and the registry's answer into
 * activation followed by OnShown or OnHide.
 */
#include "framework/ui/OrderedSceneObject.h"

#include "engine/core/GameObject.h"
#include "framework/ui/OrderedViewsManager.h"

namespace ZUV::UI {

void OrderedSceneObject::OnEnable() {
    if (ignoreNext) return;
    OrderedViewsManager::AddView(this, 0);
}

void OrderedSceneObject::OnDisable() {
    if (ignoreNext) return;
    OrderedViewsManager::RemoveView(this);
}

void OrderedSceneObject::OnDestroy() {
    OrderedViewsManager::RemoveView(this);
}

void OrderedSceneObject::OnVisibilityChanged(bool visible) {
    // Must precede SetActive, which can run OnEnable or OnDisable and would otherwise change the
    // registration in the middle of the registry's own callback.
    ignoreNext = true;
    gameObject().SetActive(visible);
    if (visible)
        OnShown.Invoke();
    else
        OnHide.Invoke();
}

}  // namespace ZUV::UI
