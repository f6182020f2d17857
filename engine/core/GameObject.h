#pragma once
// A named node of a scene: an active flag, a Transform and an ordered list of components.
// Objects are created with GameObject::Create (into the active scene) or by instantiating a
// template; they are owned by their scene and die through Destroy / DestroyImmediate.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentQuery.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace sq {

class Scene;

class GameObject : public Object {
public:
    // Creates an active object in `scene` (the active scene when null), under `parent` if given.
    static GameObject* Create(std::string_view name = "New Game Object", Transform* parent = nullptr,
                              Scene* scene = nullptr);
    ~GameObject() override;

    Transform& transform() { return *transform_; }
    const Transform& transform() const { return *transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);
    // Object::Renew for this object, its components and everything below it: a pooled object
    // taken back is, to every Ref held to any part of it, destroyed.
    void RenewHandles();

    std::string tag = "Untagged";
    int layer = 0;

    template <class T>
    T* AddComponent() {
        return static_cast<T*>(AddComponent(T::StaticType()));
    }
    Component* AddComponent(const TypeInfo& type);
    // Takes ownership of a component built by the caller (types without a default constructor).
    Component* AddComponent(std::unique_ptr<Component> component);

    // First component that is a T (a class or an interface it implements). Answers are
    // remembered per object until its component list changes (see ComponentQuery.h).
    template <class T>
    T* GetComponent() const {
        const detail::TypeQuery& q = detail::QueryOf<T>();
        const uint64_t memo = lookupMemo_[q.id() & (kLookupMemo - 1)];
        if (static_cast<uint32_t>(memo) == q.id()) {
            const uint32_t slot = static_cast<uint32_t>(memo >> 32) & 0xFFFF;
            if (slot == 0) return nullptr;
            char* c = reinterpret_cast<char*>(components_[slot - 1].get());
            return reinterpret_cast<T*>(c + static_cast<int16_t>(memo >> 48));
        }
        return FindComponent<T>();
    }
    template <class T>
    bool TryGetComponent(T*& out) const {
        out = GetComponent<T>();
        return out != nullptr;
    }
    template <class T>
    void GetComponents(std::vector<T*>& out) const {
        for (auto& c : components_)
            if (!c->markedForDestroy())
                if (T* t = detail::As<T>(c.get())) out.push_back(t);
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // The first object with this name in the loaded scenes (active objects only).
    static GameObject* Find(std::string_view name);

    bool markedForDestroy() const { return markedForDestroy_; }

    // Drops the remembered lookups; called whenever the component list or a component's
    // destroy mark changes.
    void ForgetLookups() const {
        for (uint64_t& m : lookupMemo_)
            m = kEmptyMemo;
    }

private:
    friend class Engine;
    friend class Transform;
    friend class Scene;
    static constexpr size_t kLookupMemo = 4;
    static constexpr uint64_t kEmptyMemo = ~uint64_t(0);  // matches no query id
    // The walk behind a memo miss, out of line so that a hit stays a handful of instructions.
    template <class T>
    [[gnu::noinline]] T* FindComponent() const;
    GameObject(std::string_view name, Scene* scene);
    void RecomputeActive(bool parentActive);
    void MoveToScene(Scene* scene);
    void CollectSubtree(std::vector<GameObject*>& out);

    Scene* scene_ = nullptr;
    size_t sceneSlot_ = 0;  // place in the scene's list
    Transform* transform_ = nullptr;
    std::vector<std::unique_ptr<Component>> components_;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool markedForDestroy_ = false;
    bool constructing_ = false;  // built by a loader; hooks wait for Engine::FinishConstruction
    // Recent GetComponent answers, by query id: id | (component index + 1, 0: none) << 32 |
    // offset << 48.
    mutable uint64_t lookupMemo_[kLookupMemo] = {kEmptyMemo, kEmptyMemo, kEmptyMemo, kEmptyMemo};
};

template <class T>
T* GameObject::FindComponent() const {
    detail::TypeQuery& q = detail::QueryOf<T>();
    T* found = nullptr;
    size_t slot = 0;
    for (size_t i = 0; i < components_.size(); ++i) {
        Component* c = components_[i].get();
        if (c->markedForDestroy()) continue;
        if ((found = detail::As<T>(c))) {
            slot = i + 1;
            break;
        }
    }
    const intptr_t off =
        found ? reinterpret_cast<char*>(found) - reinterpret_cast<char*>(components_[slot - 1].get()) : 0;
    const uint64_t id = q.EnsureId();
    if (slot <= 0xFFFF && off >= INT16_MIN && off <= INT16_MAX)
        lookupMemo_[id & (kLookupMemo - 1)] =
            id | (uint64_t(slot) << 32) | (uint64_t(static_cast<uint16_t>(static_cast<int16_t>(off))) << 48);
    return found;
}

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Transform* child : transform_->children())
        if (T* t = child->gameObject().GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    GetComponents<T>(out);
    for (Transform* child : transform_->children())
        child->gameObject().GetComponentsInChildren<T>(out, includeInactive);
}

template <class T>
T* GameObject::GetComponentInParent() const {
    for (const Transform* t = transform_; t; t = t->parent())
        if (T* c = t->gameObject().GetComponent<T>()) return c;
    return nullptr;
}

}  // namespace sq
