#pragma once
// A vector borrowed for work inside a frame that may nest (a hook that activates or destroys
// again while the outer call still walks its list). Each borrow takes a vector from a free
// list and gives it back cleared with its capacity kept, so steady frames allocate nothing.
#include <utility>
#include <vector>

namespace sq {

template <class T>
class Scratch {
public:
    Scratch() {
        auto& pool = Pool();
        if (!pool.empty()) {
            v_ = std::move(pool.back());
            pool.pop_back();
        }
    }
    ~Scratch() {
        v_.clear();
        Pool().push_back(std::move(v_));
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    std::vector<T>& operator*() { return v_; }
    std::vector<T>* operator->() { return &v_; }

private:
    static std::vector<std::vector<T>>& Pool() {
        // Never freed: objects destroyed by static destructors may still borrow.
        thread_local auto* pool = new std::vector<std::vector<T>>();
        return *pool;
    }
    std::vector<T> v_;
};

}  // namespace sq
