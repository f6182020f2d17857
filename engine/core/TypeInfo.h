#pragma once
// Runtime type information for components and data assets: the full type name (as object
// names, log lines and scene files use it), the execution order and a factory.
// Declare with SQ_COMPONENT / SQ_ASSET in the class body; the first use registers the type.
// Types only named by content must be touched once at start: each module has RegisterTypes().
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace sq {

class Object;

struct TypeInfo {
    std::string fullName;   // "GeneralPackage.Scripts.Controllers.CoroutineController"
    std::string shortName;  // "CoroutineController"
    int executionOrder = 0;
    Object* (*create)() = nullptr;  // nullptr for abstract types

    template <class T>
    static const TypeInfo& Register(std::string_view fullName, int executionOrder);
};

class TypeRegistry {
public:
    static void Add(const TypeInfo& info);
    // By full name, or by short name when that is unambiguous.
    static const TypeInfo* Find(std::string_view name);
    static std::vector<const TypeInfo*> All();
};

template <class T>
const TypeInfo& TypeInfo::Register(std::string_view fullName, int executionOrder) {
    static const TypeInfo info = [&] {
        TypeInfo i;
        i.fullName = fullName;
        auto dot = fullName.rfind('.');
        i.shortName = dot == std::string_view::npos ? fullName : fullName.substr(dot + 1);
        i.executionOrder = executionOrder;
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
