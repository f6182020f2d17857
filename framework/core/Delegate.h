#pragma once
// A callable with an identity, so that adding or removing "the same listener" again is
// recognised (SafeEvent, NextFrameCall::AddOneTimeCall):
//   Delegate<void()>(&FreeFunction)            equal to any other delegate of that function
//   Delegate<void(int)>(this, &Foo::OnValue)   equal for the same object and member function
//   Delegate<void()>(token, [..] { .. })       equal for the same token
//   Delegate<void()>([..] { .. })              equal only to its own copies
// A member delegate on an engine object holds it weakly: once the object is destroyed the
// delegate is dead (IsAlive() false) and its owners drop it instead of calling a dangling
// pointer. Plain (non-engine) targets are the caller's to keep alive.
#include <array>
#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "engine/core/Object.h"

namespace ZUV::Utility {

template <class Signature>
class Delegate;

namespace detail {
inline std::atomic<uint64_t> nextDelegateSerial{1};
struct TokenTag {};
}  // namespace detail

template <class R, class... Args>
class Delegate<R(Args...)> {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    Delegate(R (*function)(Args...)) {
        if (!function) return;
        fn_ = function;
        SetOperation(&typeid(function), function);
    }

    template <class T>
    Delegate(T* target, R (T::*method)(Args...)) {
        BindMember(target, method);
    }
    template <class T>
    Delegate(const T* target, R (T::*method)(Args...) const) {
        BindMember(target, method);
    }

    // Any other callable (lambdas): an identity of its own, shared by copies.
    template <class F>
    requires(!std::is_same_v<std::remove_cvref_t<F>, Delegate> && !std::is_pointer_v<std::decay_t<F>> &&
             !std::is_same_v<std::remove_cvref_t<F>, std::nullptr_t> && std::is_invocable_r_v<R, F&, Args...>)
        Delegate(F&& callable)
        : fn_(std::forward<F>(callable)) {
        if (!fn_) return;
        id_.serial = detail::nextDelegateSerial.fetch_add(1, std::memory_order_relaxed);
    }

    // A callable identified by `token`: two delegates with the same token are equal.
    template <class F>
    requires std::is_invocable_r_v<R, F&, Args...> Delegate(const void* token, F&& callable)
        : fn_(std::forward<F>(callable)) {
        if (!fn_) return;
        id_.target = token;
        id_.kind = &typeid(detail::TokenTag);
    }

    // No callable at all.
    bool IsNull() const { return !fn_; }
    // A callable whose target (if any) still lives. Main thread only for engine targets.
    bool IsAlive() const { return fn_ && (!weak_ || sq::Object::IsAlive(id_.handle)); }
    explicit operator bool() const { return IsAlive(); }

    // Calling a dead delegate does nothing (and answers a default value).
    R operator()(Args... args) const {
        if (weak_ && !sq::Object::IsAlive(id_.handle)) {
            if constexpr (std::is_void_v<R>) {
                return;
            } else {
                return R{};
            }
        }
        return fn_(std::forward<Args>(args)...);
    }

    // Same target and operation (or same token, or copies of one lambda delegate).
    bool operator==(const Delegate& other) const { return !IsNull() && !other.IsNull() && id_ == other.id_; }

private:
    struct Identity {
        const void* target = nullptr;
        sq::ObjectHandle handle;  // engine targets: compared by handle, so a reused address is another target
        const std::type_info* kind = nullptr;
        std::array<unsigned char, 16> operation{};
        uint64_t serial = 0;
        bool operator==(const Identity& o) const {
            return target == o.target && handle == o.handle && operation == o.operation &&
                   serial == o.serial && (kind == o.kind || (kind && o.kind && *kind == *o.kind));
        }
    };

    template <class Op>
    void SetOperation(const std::type_info* kind, Op op) {
        static_assert(sizeof(Op) <= sizeof(Identity::operation),
                      "operation pointer too large for a Delegate");
        id_.kind = kind;
        std::memcpy(id_.operation.data(), &op, sizeof(Op));
    }

    template <class T, class M>
    void BindMember(T* target, M method) {
        if (!target || !method) return;
        SetOperation(&typeid(M), method);
        if constexpr (std::is_base_of_v<sq::Object, std::remove_cv_t<T>>) {
            weak_ = true;
            id_.handle = target->handle();
        } else {
            id_.target = target;
        }
        fn_ = [target, method](Args... args) -> R { return (target->*method)(std::forward<Args>(args)...); };
    }

    std::function<R(Args...)> fn_;
    Identity id_;
    bool weak_ = false;
};

// The argument-less callable of the framework.
using Action = Delegate<void()>;

}  // namespace ZUV::Utility
