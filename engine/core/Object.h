#pragma once
// Base of everything the engine owns and hands out (game objects, components, assets).
// Each live object holds a slot in one table; a handle (slot + generation) to a destroyed
// object no longer resolves, which is how `Ref<T>` compares equal to none.
#include <cstdint>
#include <string>
#include <string_view>

namespace sq {

struct ObjectHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    constexpr bool operator==(const ObjectHandle&) const = default;
};

class Object {
public:
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    virtual ~Object();

    const std::string& name() const { return name_; }
    void SetName(std::string_view name) { name_ = name; }
    ObjectHandle handle() const { return handle_; }
    // Unique among live objects; never reused within a run.
    int64_t GetInstanceID() const { return instanceId_; }

    // Resolves a handle; nullptr when the object was destroyed (or the handle is none).
    static Object* Resolve(ObjectHandle h);
    static bool IsAlive(ObjectHandle h) { return Resolve(h) != nullptr; }
    // Number of live objects; tests use it to find leaks.
    static size_t LiveCount();

    // A new handle and instance id for the same object: every Ref to it goes stale as if it had
    // been destroyed. Pools use it when they take an object back, so nothing that held the
    // finished object can reach its next use.
    void Renew();

protected:
    Object();
    explicit Object(std::string_view name);

private:
    std::string name_;
    ObjectHandle handle_;
    int64_t instanceId_;
};

}  // namespace sq
