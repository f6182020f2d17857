/*
 * Keeps the table that turns handles into live objects. Construction claims a slot and copies its
 * generation into the handle; destruction and Renew raise the generation, so Resolve rejects
 * handles issued before.
 */
#include "engine/core/Object.h"

#include <cassert>
#include <vector>

namespace sq {

namespace {
struct Slot {
    Object* object = nullptr;
    uint32_t generation = 1;
};
struct ObjectTable {
    std::vector<Slot> slots{Slot{}};  // slot 0 is "none"
    std::vector<uint32_t> free;
    size_t live = 0;
    int64_t nextInstanceId = 1;
};
ObjectTable& Table() {
    static ObjectTable* t = new ObjectTable();  // objects destroyed by static destructors still resolve
    return *t;
}
}  // namespace

Object::Object() : Object(std::string_view{}) {}

Object::Object(std::string_view name) : name_(name) {
    ObjectTable& t = Table();
    uint32_t slot;
    if (!t.free.empty()) {
        // A reused slot keeps the generation its last owner's destructor left: slot 3 freed at
        // generation 1 returns as {3, 2}, and the old {3, 1} stays dead.
        slot = t.free.back();
        t.free.pop_back();
    } else {
        slot = static_cast<uint32_t>(t.slots.size());
        t.slots.push_back(Slot{});
    }
    t.slots[slot].object = this;
    handle_ = {slot, t.slots[slot].generation};
    instanceId_ = t.nextInstanceId++;
    ++t.live;
}

Object::~Object() {
    ObjectTable& t = Table();
    Slot& s = t.slots[handle_.slot];
    assert(s.object == this);
    s.object = nullptr;
    ++s.generation;
    if (s.generation == 0) s.generation = 1;  // 0 is never a live generation
    t.free.push_back(handle_.slot);
    --t.live;
}

Object* Object::Resolve(ObjectHandle h) {
    if (h.slot == 0) return nullptr;
    ObjectTable& t = Table();
    if (h.slot >= t.slots.size()) return nullptr;
    const Slot& s = t.slots[h.slot];
    return s.generation == h.generation ? s.object : nullptr;
}

void Object::Renew() {
    ObjectTable& t = Table();
    Slot& s = t.slots[handle_.slot];
    // The slot and its object pointer stay, only the generation and id move on: {3, 2} becomes {3,
    // 3}. As in the destructor, wrapping skips 0.
    if (++s.generation == 0) s.generation = 1;
    handle_.generation = s.generation;
    instanceId_ = t.nextInstanceId++;
}

size_t Object::LiveCount() {
    return Table().live;
}

}  // namespace sq
