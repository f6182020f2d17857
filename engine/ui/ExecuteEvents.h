#pragma once
// Sends an event to the handler components of an object, or of the first object up the
// hierarchy that has one. Handlers are collected before any is called, so a handler may add
// or destroy components; one that throws is logged and the others still run.
//
//   ExecuteEvents::ExecuteHierarchy<IPointerClickHandler>(go, [&](IPointerClickHandler& h) {
//       h.OnPointerClick(data);
//   });
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq::ExecuteEvents {

template <class H>
bool CanHandle(const GameObject& go) {
    for (auto& c : go.components())
        if (dynamic_cast<H*>(c.get()) && c->isActiveAndEnabled() && !c->markedForDestroy()) return true;
    return false;
}

template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? &go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return &t->gameObject();
    return nullptr;
}

template <class H, class F>
bool Execute(GameObject* go, F&& call) {
    if (!go) return false;
    std::vector<std::pair<Ref<Component>, H*>> handlers;
    for (auto& c : go->components())
        if (auto* h = dynamic_cast<H*>(c.get()); h && c->isActiveAndEnabled() && !c->markedForDestroy())
            handlers.emplace_back(c.get(), h);
    for (auto& [ref, h] : handlers) {
        Component* c = ref.Get();
        if (!c || !c->isActiveAndEnabled()) continue;
        try {
            call(*h);
        } catch (const std::exception& e) {
            Debug::LogException("UI event handler of " + c->GetType().shortName + " on '" +
                                c->gameObject().name() + "' threw: " + e.what());
        }
    }
    return !handlers.empty();
}

// Returns the object that handled the event, or nullptr.
template <class H, class F>
GameObject* ExecuteHierarchy(GameObject* go, F&& call) {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, std::forward<F>(call));
    return target;
}

}  // namespace sq::ExecuteEvents
