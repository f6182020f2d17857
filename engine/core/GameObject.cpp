/*
 * Creates game objects, attaches components to them, and keeps their active state in step with the
 * hierarchy. The scene owns each object and the object owns its components, while parent and child
 * links run through the Transforms. Activity is cached in activeInHierarchy_, which
 * RecomputeActive refreshes over a subtree before it lets Engine run the hooks. CollectSubtree
 * supplies the parent-first order on which this and the destruction in Engine depend.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Scratch.h"

namespace sq {

GameObject::GameObject(std::string_view name, Scene* scene) : Object(name), scene_(scene) {}

GameObject::~GameObject() {
    // Components go first, while the object they point at still exists.
    while (!components_.empty())
        components_.pop_back();
}

GameObject* GameObject::Create(std::string_view name, Transform* parent, Scene* scene) {
    // The parent's scene overrides the argument; with neither given, the object goes into the
    // active scene.
    if (parent) scene = parent->gameObject().scene();
    if (!scene) scene = SceneManager::GetActiveScene();
    auto owned = std::unique_ptr<GameObject>(new GameObject(name, scene));
    GameObject* go = owned.get();
    go->constructing_ = Engine::Constructing();
    scene->Adopt(std::move(owned));
    go->transform_ = static_cast<Transform*>(go->AddComponent(Transform::StaticType()));
    if (parent) {
        go->transform_->parent_ = parent;
        parent->AppendChild(go->transform_);
        // An object made under an inactive parent starts inactive, so components added to it later
        // wait for their Awake.
        go->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    }
    return go;
}

Component* GameObject::AddComponent(const TypeInfo& type) {
    if (!type.create) {
        Debug::LogError(
            "AddComponent: " + type.fullName +
            " is abstract or has no default constructor; add it with AddComponent(std::make_unique<T>(...))");
        return nullptr;
    }
    Object* made = type.create();
    auto* c = dynamic_cast<Component*>(made);  // once per creation, not per lookup
    if (!c) {
        delete made;
        Debug::LogError("AddComponent: " + type.fullName + " is not a component");
        return nullptr;
    }
    return AddComponent(std::unique_ptr<Component>(c));
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    Component* c = component.get();
    c->gameObject_ = this;
    // A subclass without a record of its own shares its base's TypeInfo: it gets a key of its
    // own, and every hook list, since what it overrides is unknown.
    const TypeInfo& type = c->GetType();
    if (type.cppType && *type.cppType == typeid(*c)) {
        c->typeKey_ = type.key;
        c->hooks_ = type.hooks;
    } else {
        c->typeKey_ = TypeRegistry::KeyOf(typeid(*c));
        c->hooks_ = kHookAll;
    }
    components_.push_back(std::move(component));
    ForgetLookups();
    // Comes last because it may run Awake and OnEnable at once, and those need the owner, the type
    // key and the place in the list.
    Engine::OnComponentCreated(c);
    return c;
}

void GameObject::RenewHandles() {
    Renew();
    for (auto& c : components_)
        c->Renew();
    for (Transform* child : transform_->children())
        child->gameObject().RenewHandles();
}

// A parent always precedes its children: A with children B and D, where B holds C, gives A, B, C,
// D. RecomputeActive needs the parent's new flag first, and Engine::DestroyNow walks the list
// backwards to free children first.
void GameObject::CollectSubtree(std::vector<GameObject*>& out) {
    out.push_back(this);
    for (Transform* child : transform_->children())
        child->gameObject().CollectSubtree(out);
}

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Transform* p = transform_->parent();
    RecomputeActive(p ? p->gameObject().activeInHierarchy_ : true);
}

void GameObject::RecomputeActive(bool parentActive) {
    bool now = parentActive && activeSelf_;
    // When this object's own state does not change, nothing below it can change either.
    if (now == activeInHierarchy_) return;
    Scratch<GameObject*> subtree;
    CollectSubtree(*subtree);
    Scratch<Component*> changed;
    // All flags are settled before the first hook runs, so hooks see the final state. A child
    // switched off by its own activeSelf_ stays inactive when its parent comes on, and its
    // components are not added to the changed list.
    for (GameObject* g : *subtree) {
        Transform* gp = g->transform_->parent();
        bool wasActive = g->activeInHierarchy_;
        g->activeInHierarchy_ =
            (g == this ? parentActive : gp->gameObject().activeInHierarchy_) && g->activeSelf_;
        if (wasActive != g->activeInHierarchy_)
            for (auto& c : g->components_)
                changed->push_back(c.get());
    }
    transform_->Touch();
    if (constructing_) return;  // hooks run when the loader finishes
    if (now) {
        Engine::ActivateComponents(*changed);
        return;
    }
    Routines::StopInactiveHosts();
    // Turned into Refs, because an OnDisable may destroy components further down the list.
    Scratch<Ref<Component>> refs;
    refs->assign(changed->begin(), changed->end());
    for (auto& r : *refs) {
        Component* c = r.Get();
        if (c && c->enableCalled_) {
            c->enableCalled_ = false;
            Engine::CallHook(c, "OnDisable", [c] { c->OnDisable(); });
        }
    }
}

// Ownership passes from scene to scene one object at a time, with no hook called and the parent
// links left as they are.
void GameObject::MoveToScene(Scene* target) {
    if (target == scene_) return;
    transform_->Touch();
    std::vector<GameObject*> subtree;
    CollectSubtree(subtree);
    for (GameObject* g : subtree) {
        auto owned = g->scene_->Release(g);
        g->scene_ = target;
        target->Adopt(std::move(owned));
    }
}

// Returns the first match, with the persistent scene searched last, or null when there is none.
// Inactive objects and those marked for destruction are passed over.
GameObject* GameObject::Find(std::string_view name) {
    GameObject* found = nullptr;
    auto visit = [&](Scene* s) {
        if (!s || found) return;
        for (auto& g : s->objects())
            if (g && g->activeInHierarchy_ && !g->markedForDestroy_ && g->name() == name) {
                found = g.get();
                return;
            }
    };
    for (int i = 0; i < SceneManager::sceneCount(); ++i)
        visit(SceneManager::GetSceneAt(i));
    visit(SceneManager::PersistentScene());
    return found;
}

}  // namespace sq
