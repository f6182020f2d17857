#pragma once
// Timed routines: C++20 coroutines hosted by a component.
//
//   sq::Coroutine Blink(Light* l) {
//       co_await sq::WaitForSeconds{0.5f};
//       co_await sq::NextFrame;
//       co_await Other();            // runs the nested routine to its end first
//   }
//   auto h = sq::Routines::Start(this, Blink(light));
//
// A routine starts at once and runs until its first wait. It ends with its host (destroyed
// or deactivated), on Stop, or when a step throws (the failure is logged). Waits resume
// after Update (time, next frame, conditions) or at the end of the frame.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <variant>

namespace sq {

class Component;
class AsyncOperation;

struct WaitForSeconds {
    float seconds;
};
struct WaitForSecondsRealtime {
    float seconds;
};
struct WaitForNextFrame {};
inline constexpr WaitForNextFrame NextFrame{};
struct WaitForEndOfFrame {};
struct WaitUntil {
    std::function<bool()> condition;
};
struct WaitWhile {
    std::function<bool()> condition;
};
// Waits while keepWaiting() is true; instructions may be reset and reused.
class CustomYieldInstruction {
public:
    virtual ~CustomYieldInstruction() = default;
    virtual bool keepWaiting() = 0;
};

class Coroutine;

namespace detail {
struct ChildWait {
    std::coroutine_handle<> handle;
};
struct TimeWait {
    double until;
    bool realtime;
};
struct FrameWait {
    int afterFrame;
};
struct EndOfFrameWait {};
struct PredicateWait {
    std::function<bool()> keepWaiting;
};
using Wait = std::variant<std::monostate, TimeWait, FrameWait, EndOfFrameWait, PredicateWait, ChildWait>;

Wait MakeWait(WaitForSeconds w);
Wait MakeWait(WaitForSecondsRealtime w);
Wait MakeWait(WaitForNextFrame);
Wait MakeWait(WaitForEndOfFrame);
Wait MakeWait(WaitUntil w);
Wait MakeWait(WaitWhile w);
Wait MakeWait(CustomYieldInstruction& w);
Wait MakeWait(std::shared_ptr<AsyncOperation> op);
Wait MakeWait(Coroutine&& child);

// Coroutine frames come from free lists by size, so routines started every few frames (item
// flights) reuse the frames of ended ones instead of allocating.
void* AllocateFrame(std::size_t size);
void FreeFrame(void* frame, std::size_t size) noexcept;

struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
};
}  // namespace detail

// The coroutine type of a routine. Move-only; owns its frame until handed to Routines.
class Coroutine {
public:
    struct promise_type {
        detail::Wait wait;
        std::exception_ptr failure;

        static void* operator new(std::size_t size) { return detail::AllocateFrame(size); }
        static void operator delete(void* frame, std::size_t size) noexcept {
            detail::FreeFrame(frame, size);
        }

        Coroutine get_return_object() {
            return Coroutine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept { failure = std::current_exception(); }

        template <class W>
        detail::WaitAwaiter await_transform(W&& w) {
            wait = detail::MakeWait(std::forward<W>(w));
            return {};
        }
        template <class W>
        detail::WaitAwaiter yield_value(W&& w) {
            return await_transform(std::forward<W>(w));
        }
    };

    Coroutine() = default;
    Coroutine(Coroutine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Coroutine& operator=(Coroutine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Coroutine() {
        if (h_) h_.destroy();
    }
    std::coroutine_handle<promise_type> Release() { return std::exchange(h_, {}); }
    explicit operator bool() const { return static_cast<bool>(h_); }

private:
    explicit Coroutine(std::coroutine_handle<promise_type> h) : h_(h) {}
    std::coroutine_handle<promise_type> h_;
};

// A running routine; stays safe to use after the routine ended.
struct RoutineHandle {
    uint32_t slot = 0;
    uint32_t generation = 0;
    bool IsRunning() const;
    void Stop() const;
    constexpr bool operator==(const RoutineHandle&) const = default;
};

class Routines {
public:
    static RoutineHandle Start(Component* host, Coroutine routine);
    // Restartable: the factory builds the routine again on Restart.
    static RoutineHandle Start(Component* host, std::function<Coroutine()> factory);
    static void Stop(RoutineHandle handle);
    static void StopAll(Component* host);
    // Runs a factory-made routine again from its beginning; false for other routines.
    static bool Restart(RoutineHandle handle);
    static bool IsRunning(RoutineHandle handle);
    static size_t RunningCount();

    // Engine frame points.
    static void ResumeAfterUpdate();
    static void ResumeEndOfFrame();
    // Deactivating an object ends the routines hosted on it.
    static void StopInactiveHosts();
    static void Reset();
};

}  // namespace sq
