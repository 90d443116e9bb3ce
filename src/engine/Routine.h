#pragma once
// Timed routines: C++20 coroutines that a view object runs (ViewObject::StartRoutine).
// A routine runs its first step at once, inside the start call, up to its first wait; the
// engine resumes it once per frame when its wait is over. A stopped routine never runs
// another line, so the completion at its end is never called.
//
// Write routines as free or member functions that take their arguments by value: a capturing
// lambda coroutine keeps its captures in the lambda object, which is gone by the next frame.
//
// The coroutine machinery stays in this one header: Debian 12's browser toolchain only has
// <experimental/coroutine>, and this switch keeps a web build possible.

#if __has_include(<coroutine>)
#include <coroutine>
namespace quorvel::coro {
using std::coroutine_handle;
using std::suspend_always;
}  // namespace quorvel::coro
#else
#include <experimental/coroutine>
namespace quorvel::coro {
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
}  // namespace quorvel::coro
#endif

#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace quorvel {

class ViewObject;

// What a suspended routine waits for; read by the engine's routine phase.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds, Until };
    Kind kind = Kind::None;
    double seconds = 0.0;             // Seconds: scaled time still to pass
    std::function<bool()> predicate;  // Until
};

struct RoutineState;

class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() {
            return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
        }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    using Handle = coro::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle_(handle) {}
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            if (handle_) handle_.destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (handle_) handle_.destroy();
    }

    Handle Release() { return std::exchange(handle_, {}); }

private:
    Handle handle_;
};

// The engine's record of one running routine.
struct RoutineState {
    Routine::Handle handle;
    ViewObject* owner = nullptr;
    RoutineWait wait;
    long waitFrame = 0;    // frame in which the current wait began; never satisfied in it
    bool running = false;  // inside resume: destruction must wait until it suspends
    bool stopped = false;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
    bool Done() const { return stopped || !handle || handle.done(); }
};

// Resume at the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->wait = RoutineWait{RoutineWait::Kind::NextFrame, 0.0, {}};
    }
    void await_resume() const noexcept {}
};

// Resume at the first frame at which this much scaled time has passed since the wait began;
// never inside the call that started the wait, even for 0.
struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const {
        h.promise().state->wait = RoutineWait{RoutineWait::Kind::Seconds, seconds, {}};
    }
    void await_resume() const noexcept {}
};

// Resume at the first frame at which the predicate holds (checked once per frame).
struct WaitUntil {
    std::function<bool()> predicate;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) {
        h.promise().state->wait = RoutineWait{RoutineWait::Kind::Until, 0.0, std::move(predicate)};
    }
    void await_resume() const noexcept {}
};

}  // namespace quorvel
