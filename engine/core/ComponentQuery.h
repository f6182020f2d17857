#pragma once
// "Is this component a T, and where is its T part?" answered from the engine's type records
// instead of a dynamic_cast per component: for each T a table indexed by the component's
// type key holds the offset from the Component to its T subobject, or "no". The first
// component of each type seen by a query pays one dynamic_cast; later ones a table read.
// The answer is fixed per key because a key names exactly one C++ class (TypeRegistry::KeyOf).
// Main thread only, like the rest of the object model.
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace sq::detail {

class TypeQuery {
public:
    static constexpr int32_t kUnknown = INT32_MIN;
    static constexpr int32_t kNo = INT32_MIN + 1;

    constexpr TypeQuery() = default;
    // Small and unique per T once a lookup missed GameObject's memo (which is keyed by it);
    // 0 before, which no memo entry holds.
    uint32_t id() const { return id_; }
    uint32_t EnsureId() { return id_ != 0 ? id_ : (id_ = NextId()); }
    int32_t Offset(uint32_t key) const { return key < table_.size() ? table_[key] : kUnknown; }
    void Learn(uint32_t key, int32_t offset);

private:
    static uint32_t NextId();
    uint32_t id_ = 0;
    std::vector<int32_t> table_;
};

// Constant-initialised, so a lookup reads it without a guard.
template <class T>
struct QueryHolder {
    static constinit inline TypeQuery query{};
};
template <class T>
TypeQuery& QueryOf() {
    return QueryHolder<T>::query;
}

// `c` as a T, or nullptr.
template <class T>
T* As(Component* c) {
    TypeQuery& q = QueryOf<T>();
    int32_t off = q.Offset(c->typeKey());
    if (off == TypeQuery::kNo) return nullptr;
    if (off != TypeQuery::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + off);
    T* t = dynamic_cast<T*>(c);
    if (c->typeKey() != 0)
        q.Learn(c->typeKey(),
                t ? static_cast<int32_t>(reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c))
                  : TypeQuery::kNo);
    return t;
}

}  // namespace sq::detail
