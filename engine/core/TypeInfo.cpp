/*
 * Indexes type records by full and short name and hands out the dense keys. Registered types and
 * classes without a record draw from one counter, so the two kinds do not share a key. One mutex
 * guards the maps; the counter is atomic and needs no lock.
 */
#include "engine/core/TypeInfo.h"

#include <atomic>
#include <map>
#include <mutex>
#include <typeindex>

#include "engine/core/Log.h"

namespace sq {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byFull;
    std::multimap<std::string, const TypeInfo*, std::less<>> byShort;
    std::map<std::type_index, uint32_t> unrecorded;  // keys of classes without a record
};
std::atomic<uint32_t> g_nextKey{1};
Registry& Reg() {
    // Never deleted, so lookups still work while other statics are constructed or destroyed.
    static Registry* r = new Registry();
    return *r;
}
}  // namespace

void TypeRegistry::Add(const TypeInfo& info) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (r.byFull.count(info.fullName)) {
        Debug::LogError("TypeRegistry: two types share the name " + info.fullName +
                        "; give one a distinct name");
        // The first record keeps the name; the second stays out of both maps.
        return;
    }
    r.byFull[info.fullName] = &info;
    r.byShort.emplace(info.shortName, &info);
}

const TypeInfo* TypeRegistry::Find(std::string_view name) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    if (auto it = r.byFull.find(name); it != r.byFull.end()) return it->second;
    auto [lo, hi] = r.byShort.equal_range(name);
    // Exactly one match counts: with "A.Door" and "B.Door" registered, "Door" gives nullptr.
    if (lo != hi && std::next(lo) == hi) return lo->second;
    return nullptr;
}

uint32_t TypeRegistry::NewKey() {
    return g_nextKey.fetch_add(1, std::memory_order_relaxed);
}

uint32_t TypeRegistry::KeyOf(const std::type_info& type) {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    auto [it, added] = r.unrecorded.try_emplace(std::type_index(type), 0);
    // The 0 is a placeholder; a key is drawn only when the class is new.
    if (added) it->second = NewKey();
    return it->second;
}

std::vector<const TypeInfo*> TypeRegistry::All() {
    Registry& r = Reg();
    std::lock_guard lock(r.mutex);
    std::vector<const TypeInfo*> out;
    for (auto& [k, v] : r.byFull)
        out.push_back(v);
    return out;
}

}  // namespace sq
