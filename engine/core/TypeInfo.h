#pragma once
// Runtime type information for components and data assets: the full type name (as object
// names, log lines and scene files use it), the execution order and a factory.
// Declare with SQ_COMPONENT / SQ_ASSET in the class body; the first use registers the type.
// Types only named by content must be touched once at start: each module has RegisterTypes().
//
// Each record also carries a small dense key (component lookups index tables by it, see
// ComponentQuery.h) and which per-frame hooks the type overrides (found from the class itself,
// so a type that declares Update joins the Update list without saying so).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace sq {

class Object;
class Component;

// Per-frame hooks a type overrides (TypeInfo::hooks).
enum HookBits : uint8_t { kHookUpdate = 1, kHookLateUpdate = 2, kHookAll = 0xFF };

struct TypeInfo {
    std::string fullName;   // "GeneralPackage.Scripts.Controllers.CoroutineController"
    std::string shortName;  // "CoroutineController"
    int executionOrder = 0;
    Object* (*create)() = nullptr;            // nullptr for abstract types
    uint32_t key = 0;                         // dense, never 0 for a registered type
    const std::type_info* cppType = nullptr;  // the class that registered
    uint8_t hooks = kHookAll;                 // HookBits of the hooks it overrides

    template <class T>
    static const TypeInfo& Register(std::string_view fullName, int executionOrder);
};

class TypeRegistry {
public:
    static void Add(const TypeInfo& info);
    // By full name, or by short name when that is unambiguous.
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
    // Dense keys: one per registered type, and one per C++ class that has no record of its
    // own (a subclass without SQ_COMPONENT), handed out on first sight.
    static uint32_t NewKey();
    static uint32_t KeyOf(const std::type_info& type);
};

namespace detail {
// True unless the class (or a base between it and Component) is known to keep Component's
// empty hook; an inaccessible or ambiguous name counts as overridden.
using Hook = void (Component::*)();
template <class T>
constexpr uint8_t HookMask() {
    uint8_t m = 0;
    if constexpr (requires { &T::Update; }) {
        if (!std::is_same_v<decltype(&T::Update), Hook>) m |= kHookUpdate;
    } else {
        m |= kHookUpdate;
    }
    if constexpr (requires { &T::LateUpdate; }) {
        if (!std::is_same_v<decltype(&T::LateUpdate), Hook>) m |= kHookLateUpdate;
    } else {
        m |= kHookLateUpdate;
    }
    return m;
}
}  // namespace detail

template <class T>
const TypeInfo& TypeInfo::Register(std::string_view fullName, int executionOrder) {
    static const TypeInfo info = [&] {
        TypeInfo i;
        i.fullName = fullName;
        auto dot = fullName.rfind('.');
        i.shortName = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
        i.executionOrder = executionOrder;
        i.key = TypeRegistry::NewKey();
        i.cppType = &typeid(T);
        i.hooks = detail::HookMask<T>();
        if constexpr (!std::is_abstract_v<T> && std::is_default_constructible_v<T>) {
            i.create = []() -> Object* { return new T(); };
        }
        return i;
    }();
    // The registry keeps the address of the static, never of a temporary.
    static const bool added = (TypeRegistry::Add(info), true);
    (void)added;
    return info;
}

}  // namespace sq

// In a component or asset class body. Order: execution order (-2 runs before -1 before 0).
#define SQ_TYPE(Type, FullName, Order)                          \
public:                                                         \
    static const ::sq::TypeInfo& StaticType() {                 \
        return ::sq::TypeInfo::Register<Type>(FullName, Order); \
    }                                                           \
    const ::sq::TypeInfo& GetType() const override {            \
        return StaticType();                                    \
    }                                                           \
                                                                \
private:

#define SQ_COMPONENT(Type, FullName) SQ_TYPE(Type, FullName, 0)
#define SQ_COMPONENT_ORDER(Type, FullName, Order) SQ_TYPE(Type, FullName, Order)
#define SQ_ASSET(Type, FullName) SQ_TYPE(Type, FullName, 0)
