#pragma once

#include <coroutine>
#include <type_traits>
#include <utility>

namespace Engine {

class Component;
class RoutineScheduler;
struct RoutineEntry;

// A timed sequence owned by a component, written as a C++20 coroutine:
//   Routine Fade() { co_await Seconds{0.5f}; ...; co_await NextFrame{}; }
// Member functions make good routines; a capturing lambda does not (the lambda dies first).
class Routine {
public:
    struct promise_type {
        RoutineEntry* entry = nullptr;

        Routine get_return_object() {
            return Routine{std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            Release();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Release(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    Handle TakeHandle() { return std::exchange(handle_, {}); }

    // Awaiting a routine runs it as a child of the awaiting one and resumes when it ends.
    struct ChildAwaiter {
        Handle child;
        bool await_ready() const noexcept { return !child; }
        bool await_suspend(Handle parent) noexcept;
        void await_resume() const noexcept {}
    };
    ChildAwaiter operator co_await() && { return ChildAwaiter{TakeHandle()}; }

private:
    void Release() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

// Identifies a started routine for StopRoutine; 0 is "none".
using RoutineId = unsigned long long;

enum class WaitKind { None, Seconds, NextFrame, EndOfFrame, Child };

// Waits this many seconds of game time; resumes in the first frame at or after the deadline.
struct Seconds {
    float seconds = 0.0f;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes in the next frame, after Update.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of this frame, after rendering.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept;
    void await_resume() const noexcept {}
};

// Checked now, then once a frame after Update; goes on in the first frame it holds:
//   co_await Until([this] { return _ready; });
// The compilers we build with destroy the temporaries of a co_await expression twice, so the
// predicate may only capture what is trivially destroyed (this, pointers, numbers); for
// anything else write the loop with NextFrame.
template <class Predicate>
requires std::is_trivially_destructible_v<Predicate> && std::is_invocable_r_v<bool, Predicate&>
    Routine Until(Predicate predicate) {
    while (!predicate())
        co_await NextFrame{};
}

}  // namespace Engine
