/*
 * Creates the framework's root object and its overlay canvas on demand and hands out the same pair
 * until one is destroyed. Both are remembered through weak references that are checked on each
 * access, so a lost object is replaced at the next request. Instantiation and canvas creation go
 * through these accessors, which means that asking for the canvas also brings the root into being.
 * Destroy is the guarded way to remove objects, as it refuses the root.
 */
#include "framework/core/ServiceContainer.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace ZUV {

namespace {
sq::Ref<sq::GameObject> container;
sq::Ref<sq::RectTransform> canvas_container;

sq::RectTransform* MakeCanvas() {
    sq::GameObject* go = sq::GameObject::Create(ServiceContainer::canvas_name);
    auto* rect = go->AddComponent<sq::RectTransform>();
    auto* canvas = go->AddComponent<sq::Canvas>();
    canvas->renderMode = sq::RenderMode::ScreenSpaceOverlay;
    canvas->sortingOrder = ServiceContainer::canvas_sorting_order;
    go->AddComponent<sq::GraphicRaycaster>();
    auto* scaler = go->AddComponent<sq::CanvasScaler>();
    scaler->uiScaleMode = sq::CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->screenMatchMode = sq::CanvasScaler::ScreenMatchMode::Expand;
    // The canvas is useless without pointer routing; a scene that brings its own keeps it.
    if (!sq::EventSystem::current()) {
        sq::GameObject* events = sq::GameObject::Create("EventSystem");
        events->AddComponent<sq::EventSystem>();
        events->AddComponent<sq::StandaloneInputModule>();
    }
    // Being a child of the persistent root is what carries the canvas across scene loads; it is
    // not marked persistent itself.
    go->transform().SetParent(&ServiceContainer::gameObject()->transform(), false);
    return rect;
}
}  // namespace

sq::GameObject* ServiceContainer::gameObject() {
    // An object marked for destruction can still be reachable through the reference, so it counts
    // as gone; otherwise new services would attach to a dying root.
    if (sq::GameObject* go = container.Get(); go && !go->markedForDestroy()) return go;
    sq::GameObject* go = sq::GameObject::Create(container_name);
    sq::Engine::DontDestroyOnLoad(go);
    container = go;
    return go;
}

sq::RectTransform* ServiceContainer::canvas() {
    // Tested apart from the root, so a canvas destroyed alone is rebuilt under the existing root.
    if (sq::RectTransform* rect = canvas_container.Get(); rect && !rect->gameObject().markedForDestroy())
        return rect;
    gameObject();  // first the container, so the canvas goes under it
    sq::RectTransform* rect = MakeCanvas();
    canvas_container = rect;
    return rect;
}

sq::GameObject* ServiceContainer::Instantiate(const sq::Template* original) {
    return sq::Resources::Instantiate(original, &gameObject()->transform());
}

sq::GameObject* ServiceContainer::InstantiateUI(const sq::Template* original, bool add_beginning) {
    // Instantiating under a parent keeps the template's local values, its anchored position included.
    sq::GameObject* copy = sq::Resources::Instantiate(original, &canvas()->transform());
    if (copy && add_beginning) copy->transform().SetAsFirstSibling();
    return copy;
}

bool ServiceContainer::IsContainer(const sq::Object* object) {
    // The null test matters before the root exists: the empty reference yields null, which would
    // otherwise match a null argument.
    return object && container.Get() == object;
}

void ServiceContainer::Destroy(sq::Object* object, float delay) {
    // Compares only with the root object, so the canvas or a component on the root passes this
    // check and is destroyed.
    if (IsContainer(object)) {
        sq::Debug::LogError("It is impossible to destroy a service container!");
        return;
    }
    sq::Engine::Destroy(object, delay);
}

}  // namespace ZUV
