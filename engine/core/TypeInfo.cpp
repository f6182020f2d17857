#include "engine/core/TypeInfo.h"

#include <map>
#include <mutex>

#include "engine/core/Log.h"

namespace sq {

namespace {
struct Registry {
    std::mutex mutex;
    std::map<std::string, const TypeInfo*, std::less<>> byFull;
    std::multimap<std::string, const TypeInfo*, std::less<>> byShort;
};
Registry& Reg() {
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
    if (lo != hi && std::next(lo) == hi) return lo->second;
    return nullptr;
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
