#pragma once
// The enabled components of one kind, in the order they were enabled: what the renderer walks
// each frame instead of searching the scenes. Components add themselves in OnEnable and remove
// themselves in OnDisable, so a destroyed one is never listed.
#include <algorithm>
#include <vector>

namespace sq {

template <class T>
class EnabledList {
public:
    static const std::vector<T*>& Items() { return items(); }
    static void Add(T* t) { items().push_back(t); }
    static void Remove(T* t) { std::erase(items(), t); }

private:
    static std::vector<T*>& items() {
        static std::vector<T*> list;
        return list;
    }
};

}  // namespace sq
