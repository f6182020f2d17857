#pragma once
// The framework's multicast event: listeners in the order they were added, without
// duplicates (Delegate identity). A listener that throws is reported and removed; the
// others still run.
//   SafeEvent<void(Language)> OnLanguageLoaded;
//   OnLanguageLoaded += Delegate<void(Language)>(this, &Foo::OnLoaded);
//   OnLanguageLoaded.Invoke(Language::English);
// A raise walks the listeners present when it began: one removed during the raise (even
// the one right after the current one) is never called afterwards, one added is first
// called by the next raise. Listeners whose engine target was destroyed are dropped.
// Main thread only.
#include <cstddef>
#include <exception>
#include <memory>
#include <vector>

#include "framework/core/Delegate.h"

namespace ZUV::Utility {

namespace detail {
// Logs a listener failure the way Invoke (clearing = false) or InvokeAndClear reports it.
void ReportListenerFailure(std::exception_ptr failure, bool clearing);
template <class>
inline constexpr bool kAlwaysFalse = false;
}  // namespace detail

template <class Signature>
class SafeEvent {
    static_assert(detail::kAlwaysFalse<Signature>, "Supported Delegate types only.");
};

template <class R, class... Args>
class SafeEvent<R(Args...)> {
public:
    using Listener = Delegate<R(Args...)>;

    SafeEvent() = default;
    explicit SafeEvent(Listener listener) { Add(std::move(listener)); }
    // A raise still running when the event dies calls none of the remaining listeners.
    ~SafeEvent() { Clear(); }
    SafeEvent(const SafeEvent&) = delete;
    SafeEvent& operator=(const SafeEvent&) = delete;

    // Appends the listener unless an equal one is present; a null listener changes nothing.
    void Add(Listener listener);
    // Removes the first equal listener; false when there was none.
    bool Remove(const Listener& listener);
    SafeEvent& operator+=(Listener listener) {
        Add(std::move(listener));
        return *this;
    }
    SafeEvent& operator-=(const Listener& listener) {
        Remove(listener);
        return *this;
    }

    // True when at least one listener is present.
    explicit operator bool() const { return Count() > 0; }
    int Count() const;
    bool Contains(const Listener& listener) const;
    void Clear();
    std::vector<Listener> CopyToList() const;
    std::vector<Listener> GetInvocationList() const { return CopyToList(); }

    // Calls every listener in order.
    void Invoke(Args... args);
    // Detaches the listeners, then calls each once: those added during the calls stay for a
    // later raise.
    void InvokeAndClear(Args... args);

private:
    struct Node {
        Listener fn;
        bool alive = true;
    };
    // Nodes never move (owned by pointer) and are erased only when no raise walks the list,
    // so a raise can hold one while its listener runs.
    struct List {
        std::vector<std::unique_ptr<Node>> nodes;
        int walkers = 0;
        void Kill(Node& n) {
            n.alive = false;
            if (walkers == 0) Compact();
        }
        void Compact() {
            std::erase_if(nodes, [](const std::unique_ptr<Node>& n) { return !n->alive; });
        }
        Node* FindAlive(const Listener& l) const {
            for (auto& n : nodes)
                if (n->alive && n->fn == l) return n.get();
            return nullptr;
        }
    };
    // Shared with running raises, so a listener may even destroy the event.
    struct Core {
        std::shared_ptr<List> current = std::make_shared<List>();
        std::vector<std::shared_ptr<List>> draining;  // detached by InvokeAndClear, being called
    };

    static void Walk(List& list, bool clearing, Args&... args);
    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

template <class R, class... Args>
void SafeEvent<R(Args...)>::Add(Listener listener) {
    if (listener.IsNull()) return;
    List& list = *core().current;
    if (list.FindAlive(listener)) return;
    list.nodes.push_back(std::make_unique<Node>(Node{std::move(listener), true}));
}

template <class R, class... Args>
bool SafeEvent<R(Args...)>::Remove(const Listener& listener) {
    if (!core_ || listener.IsNull()) return false;
    if (Node* n = core_->current->FindAlive(listener)) {
        core_->current->Kill(*n);
        return true;
    }
    // A listener detached by a running InvokeAndClear and not yet called.
    for (auto it = core_->draining.rbegin(); it != core_->draining.rend(); ++it) {
        if (Node* n = (*it)->FindAlive(listener)) {
            (*it)->Kill(*n);
            return true;
        }
    }
    return false;
}

template <class R, class... Args>
int SafeEvent<R(Args...)>::Count() const {
    if (!core_) return 0;
    int count = 0;
    for (auto& n : core_->current->nodes)
        count += n->alive && n->fn.IsAlive() ? 1 : 0;
    return count;
}

template <class R, class... Args>
bool SafeEvent<R(Args...)>::Contains(const Listener& listener) const {
    if (!core_) return false;
    Node* n = core_->current->FindAlive(listener);
    return n && n->fn.IsAlive();
}

template <class R, class... Args>
void SafeEvent<R(Args...)>::Clear() {
    if (!core_) return;
    std::shared_ptr<List>& list = core_->current;
    for (auto& n : list->nodes)
        n->alive = false;
    if (list->walkers == 0)
        list->nodes.clear();
    else
        list = std::make_shared<List>();
}

template <class R, class... Args>
std::vector<typename SafeEvent<R(Args...)>::Listener> SafeEvent<R(Args...)>::CopyToList() const {
    std::vector<Listener> out;
    if (!core_) return out;
    for (auto& n : core_->current->nodes)
        if (n->alive && n->fn.IsAlive()) out.push_back(n->fn);
    return out;
}

template <class R, class... Args>
void SafeEvent<R(Args...)>::Walk(List& list, bool clearing, Args&... args) {
    ++list.walkers;
    const size_t count = list.nodes.size();  // listeners added meanwhile wait for the next raise
    for (size_t i = 0; i < count; ++i) {
        Node& node = *list.nodes[i];
        if (!node.alive) continue;
        if (!node.fn.IsAlive()) {  // an empty entry: its target is gone
            node.alive = false;
            continue;
        }
        try {
            node.fn(args...);
        } catch (...) {
            node.alive = false;
            detail::ReportListenerFailure(std::current_exception(), clearing);
        }
    }
    if (--list.walkers == 0) list.Compact();
}

template <class R, class... Args>
void SafeEvent<R(Args...)>::Invoke(Args... args) {
    if (!core_) return;
    std::shared_ptr<Core> core = core_;
    std::shared_ptr<List> list = core->current;
    Walk(*list, false, args...);
}

template <class R, class... Args>
void SafeEvent<R(Args...)>::InvokeAndClear(Args... args) {
    if (Count() == 0) return;
    std::shared_ptr<Core> core = core_;
    std::shared_ptr<List> detached = std::exchange(core->current, std::make_shared<List>());
    core->draining.push_back(detached);
    Walk(*detached, true, args...);
    for (auto& n : detached->nodes)
        n->alive = false;  // a raise still walking it must not call them again
    if (detached->walkers == 0) detached->nodes.clear();
    std::erase(core->draining, detached);
}

}  // namespace ZUV::Utility
