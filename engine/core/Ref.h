#pragma once
// A checked weak handle. It never dangles: once the object is destroyed, Get() returns
// nullptr and the handle compares equal to nullptr. It may point at an interface that
// the object implements (Ref<IMining> to a component).
#include <type_traits>

#include "engine/core/Object.h"

namespace sq {

template <class T>
class Ref {
public:
    constexpr Ref() = default;
    constexpr Ref(std::nullptr_t) {}
    template <class U>
    requires std::is_base_of_v<Object, U> && std::is_convertible_v<U*, T*> Ref(U* object)
        : handle_(object ? static_cast<const Object*>(object)->handle() : ObjectHandle{}), ptr_(object) {}
    // For interfaces: `owner` is the object whose lifetime the pointer shares.
    Ref(const Object* owner, T* ptr) : handle_(owner && ptr ? owner->handle() : ObjectHandle{}), ptr_(ptr) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& other)
        : handle_(other.handle()), ptr_(other.RawUnchecked()) {}

    T* Get() const { return Object::IsAlive(handle_) ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    template <class U>
    bool operator==(const Ref<U>& o) const {
        return Get() == o.Get() && (Get() != nullptr || o.Get() == nullptr);
    }
    bool operator==(const T* p) const { return Get() == p; }

    ObjectHandle handle() const { return handle_; }
    void Reset() { *this = Ref(); }
    // The stored pointer without the liveness check; only for converting between Refs.
    T* RawUnchecked() const { return ptr_; }

private:
    ObjectHandle handle_;
    T* ptr_ = nullptr;
};

template <class T>
Ref<T> MakeRef(T* p) {
    return Ref<T>(p);
}

}  // namespace sq
