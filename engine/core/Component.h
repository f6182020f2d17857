#pragma once
// Base of everything attached to a GameObject. The engine calls the hooks:
//   Awake, OnEnable      synchronously when created on an active object (or when it activates)
//   Start                once, before the first Update, at the start phase of a frame
//   Update, LateUpdate   every frame while enabled and active, by (execution order, creation)
//   OnDisable, OnDestroy when disabled / destroyed
// Destroy() is deferred to the end of the frame; compare Refs to nullptr to see it gone.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeInfo.h"

namespace sq {

class GameObject;
class Transform;
class Collider;
class FieldVisitor;

class Component : public Object {
public:
    static constexpr int kExecutionOrder = 0;
    static const TypeInfo& StaticType();
    virtual const TypeInfo& GetType() const;

    ~Component() override;

    GameObject& gameObject() const { return *gameObject_; }
    Transform& transform() const;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;

    // Serialized members, read from templates and scenes.
    virtual void VisitFields(FieldVisitor&) {}

    // Hooks.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnTriggerEnter(Collider&) {}
    virtual void OnTriggerExit(Collider&) {}
    virtual void OnApplicationFocus(bool) {}
    virtual void OnApplicationPause(bool) {}
    virtual void OnApplicationQuit() {}
    // A named animation event of this object's animator.
    virtual void OnAnimationEvent(std::string_view /*name*/) {}

    // Lifecycle state, for the engine and for tests.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    bool markedForDestroy() const { return markedForDestroy_; }
    uint64_t creationIndex() const { return creationIndex_; }
    // The dense key of this object's C++ class (0 until it is added to an object).
    uint32_t typeKey() const { return typeKey_; }

protected:
    Component();

private:
    friend class GameObject;
    friend class Engine;
    friend class UpdateLists;

    GameObject* gameObject_ = nullptr;
    uint64_t creationIndex_ = 0;
    uint32_t typeKey_ = 0;
    int32_t hookSlot_[2] = {-1, -1};  // place in the Update / LateUpdate list; -1: not listed
    uint8_t hooks_ = kHookAll;        // HookBits this class overrides
    bool enabled_ = true;
    bool awoken_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not
    bool started_ = false;
    bool inStartQueue_ = false;
    bool markedForDestroy_ = false;
};

}  // namespace sq
