/*
 * Keeps one sorted list per frame hook and calls the hook on each enabled component in it. Join
 * queues a component, Merge sorts the queue into the lists, Walk makes the calls and Remove blanks
 * an entry. A listed component's hookSlot_ holds its index in that list, and -1 means it is not
 * listed. Merge belongs between walks, since it can reorder the list being walked.
 */
#include "engine/core/UpdateLists.h"

#include <algorithm>
#include <exception>
#include <iterator>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace sq {

namespace {

// Both tables are indexed by UpdateLists::Hook, so their order must match kUpdate = 0 and
// kLateUpdate = 1.
constexpr uint8_t kBits[2] = {kHookUpdate, kHookLateUpdate};
constexpr const char* kNames[2] = {"Update", "LateUpdate"};

bool Before(const Component* a, const Component* b) {
    int oa = a->GetType().executionOrder, ob = b->GetType().executionOrder;
    // Order -1 with index 9 comes before order 0 with index 2; the index settles ties, which
    // std::sort alone would leave in no fixed order.
    return oa != ob ? oa < ob : a->creationIndex() < b->creationIndex();
}

// `c` is null when the component destroyed itself before it threw.
void LogThrow(const Component* c, const char* hook, const char* what) {
    std::string who = c ? c->GetType().shortName + " on '" + c->gameObject().name() + "'"
                        : std::string("a component that destroyed itself");
    Debug::LogException(std::string(hook) + " of " + who +
                        (what ? std::string(" threw: ") + what : std::string(" threw an unknown exception")));
}

}  // namespace

void UpdateLists::Join(Component* c) {
    if (c->hooks_ & (kHookUpdate | kHookLateUpdate)) joining_.emplace_back(c);
}

// Usually every joiner sorts after the last one listed (an append); otherwise one merge.
void UpdateLists::Merge() {
    if (joining_.empty()) return;
    for (int hook = 0; hook < 2; ++hook) {
        // Before dereferences both arguments, so null entries have to go before any comparison.
        CloseHoles(hook);
        std::vector<Component*>& items = lists_[hook].items;
        const size_t old = items.size();
        // The slot test passes over components that already have a place in this list.
        for (auto& r : joining_)
            if (Component* c = r.Get(); c && (c->hooks_ & kBits[hook]) && c->hookSlot_[hook] < 0)
                items.push_back(c);
        if (items.size() == old) continue;
        auto mid = items.begin() + static_cast<std::ptrdiff_t>(old);
        std::sort(mid, items.end(), Before);
        size_t first = old;
        // Both halves are sorted, so comparing the first newcomer with the last old entry is
        // enough. If it does not sort earlier, old slots stay valid and numbering starts at `old`;
        // after a merge every slot is rewritten.
        if (old > 0 && Before(*mid, items[old - 1])) {
            merged_.clear();
            merged_.reserve(items.size());
            std::merge(items.begin(), mid, mid, items.end(), std::back_inserter(merged_), Before);
            items.swap(merged_);
            first = 0;
        }
        for (size_t i = first; i < items.size(); ++i)
            items[i]->hookSlot_[hook] = static_cast<int32_t>(i);
    }
    joining_.clear();
}

void UpdateLists::Remove(Component* c) {
    for (int hook = 0; hook < 2; ++hook) {
        const int32_t slot = c->hookSlot_[hook];
        if (slot < 0) continue;
        c->hookSlot_[hook] = -1;
        List& l = lists_[hook];
        if (static_cast<size_t>(slot) < l.items.size() && l.items[size_t(slot)] == c) {
            // Blanking instead of erasing keeps the other slots, and the index of a running walk,
            // correct.
            l.items[size_t(slot)] = nullptr;
            ++l.holes;
        }
    }
}

void UpdateLists::CloseHoles(int hook) {
    List& l = lists_[hook];
    if (l.holes == 0 || walking_ > 0) return;
    std::erase(l.items, nullptr);
    // Erasing shifts the later entries: in [A, null, C], C moves from slot 2 to slot 1.
    for (size_t i = 0; i < l.items.size(); ++i)
        l.items[i]->hookSlot_[hook] = static_cast<int32_t>(i);
    l.holes = 0;
}

template <void (Component::*Hook)()>
void UpdateLists::WalkItems(const std::vector<Component*>& items, const char* name) {
    // The count is fixed here, and `i` lives outside the try so that a catch can step past the
    // component that threw.
    const size_t n = items.size();
    size_t i = 0;
    while (i < n) {
        try {
            for (; i < n; ++i) {
                Component* c = items[i];
                if (c && c->enableCalled_) (c->*Hook)();
            }
        } catch (const std::exception& e) {
            LogThrow(items[i], name, e.what());
            ++i;
        } catch (...) {
            LogThrow(items[i], name, nullptr);
            ++i;
        }
    }
}

void UpdateLists::Walk(Hook hook) {
    CloseHoles(hook);
    // Counted after CloseHoles, which does nothing while a walk is running; a counter also covers
    // a walk started inside another.
    ++walking_;
    if (hook == kUpdate)
        WalkItems<&Component::Update>(lists_[hook].items, kNames[hook]);
    else
        WalkItems<&Component::LateUpdate>(lists_[hook].items, kNames[hook]);
    --walking_;
}

void UpdateLists::clear() {
    for (int hook = 0; hook < 2; ++hook) {
        for (Component* c : lists_[hook].items)
            if (c) c->hookSlot_[hook] = -1;
        lists_[hook].items.clear();
        lists_[hook].holes = 0;
    }
    joining_.clear();
}

}  // namespace sq
