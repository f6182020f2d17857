#pragma once
// The lists the frame walks for Update and LateUpdate (internal to the engine). A started
// component is listed only for the hooks its class overrides (TypeInfo::hooks), sorted by
// (execution order, creation index). Each component keeps its place in each list, so removal
// is one store that leaves a hole; holes are closed once, before the next walk of that list.
// A walk has one exception guard around the loop, not one per call: a throw is logged naming
// the hook, type and object, and the walk goes on with the next component.
#include <cstddef>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace sq {

class UpdateLists {
public:
    enum Hook { kUpdate = 0, kLateUpdate = 1 };

    // A component that started; it is listed at the next Merge.
    void Join(Component* c);
    void Merge();
    void Remove(Component* c);
    // Components listed after the walk began wait for the next one; removed ones are skipped.
    void Walk(Hook hook);
    void clear();
    size_t size(Hook hook) const { return lists_[hook].items.size() - lists_[hook].holes; }

private:
    struct List {
        std::vector<Component*> items;  // nullptr: removed since the last close
        size_t holes = 0;
    };
    void CloseHoles(int hook);
    template <void (Component::*Hook)()>
    static void WalkItems(const std::vector<Component*>& items, const char* name);

    List lists_[2];
    std::vector<Ref<Component>> joining_;
    std::vector<Component*> merged_;
    int walking_ = 0;
};

}  // namespace sq
