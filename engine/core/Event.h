#pragma once
// Multicast event. Subscribing returns a Connection; keep a ScopedConnection in the listener
// so that its destruction unsubscribes. A listener removed during a raise is not called
// afterwards; one added during a raise is first called at the next raise.
#include <functional>
#include <memory>
#include <vector>

namespace sq {

namespace detail {
struct EventSlotBase {
    bool alive = true;
    virtual ~EventSlotBase() = default;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::EventSlotBase> slot) : slot_(std::move(slot)) {}
    void Disconnect() {
        if (auto s = slot_.lock()) s->alive = false;
        slot_.reset();
    }
    bool Connected() const {
        auto s = slot_.lock();
        return s && s->alive;
    }

private:
    std::weak_ptr<detail::EventSlotBase> slot_;
};

class ScopedConnection {
public:
    ScopedConnection() = default;
    ScopedConnection(Connection c) : c_(std::move(c)) {}
    ScopedConnection(ScopedConnection&& o) noexcept : c_(std::move(o.c_)) { o.c_ = {}; }
    ScopedConnection& operator=(ScopedConnection&& o) noexcept {
        if (this != &o) {
            c_.Disconnect();
            c_ = std::move(o.c_);
            o.c_ = {};
        }
        return *this;
    }
    ScopedConnection(const ScopedConnection&) = delete;
    ScopedConnection& operator=(const ScopedConnection&) = delete;
    ~ScopedConnection() { c_.Disconnect(); }
    void Disconnect() { c_.Disconnect(); }
    bool Connected() const { return c_.Connected(); }

private:
    Connection c_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Connection Connect(Handler h) {
        Compact();
        auto slot = std::make_shared<Slot>();
        slot->fn = std::move(h);
        slots_.push_back(slot);
        return Connection(slot);
    }
    // Raises to the listeners connected before this call.
    void Invoke(Args... args) {
        ++depth_;
        const size_t n = slots_.size();
        for (size_t i = 0; i < n; ++i) {
            std::shared_ptr<Slot> s = slots_[i];  // keeps the handler alive while it runs
            if (s->alive) s->fn(args...);
        }
        --depth_;
        Compact();
    }
    void operator()(Args... args) { Invoke(args...); }
    void Clear() {
        for (auto& s : slots_)
            s->alive = false;
        Compact();
    }
    size_t ListenerCount() const {
        size_t c = 0;
        for (auto& s : slots_)
            c += s->alive ? 1 : 0;
        return c;
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler fn;
    };
    void Compact() {
        if (depth_ > 0) return;
        std::erase_if(slots_, [](const std::shared_ptr<Slot>& s) { return !s->alive; });
    }
    std::vector<std::shared_ptr<Slot>> slots_;
    int depth_ = 0;
};

}  // namespace sq
