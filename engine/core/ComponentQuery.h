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

    explicit TypeQuery(uint32_t id) : id_(id) {}
    // Small and unique per T; GameObject's lookup memo is keyed by it.
    uint32_t id() const { return id_; }
    int32_t Offset(uint32_t key) const { return key < table_.size() ? table_[key] : kUnknown; }
    void Learn(uint32_t key, int32_t offset);
    static uint32_t NextId();

private:
    uint32_t id_;
    std::vector<int32_t> table_;
};

template <class T>
TypeQuery& QueryOf() {
    static TypeQuery q(TypeQuery::NextId());
    return q;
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
