#pragma once
// Timed sequences as C++20 coroutines: a component writes
//     engine::Routine countdown() { co_await engine::waitSeconds(2); start(); }
// and starts it with startRoutine(countdown()). The world resumes it when its wait is over; the
// routine dies with its component (its frame is destroyed without being resumed).
#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineWait {
    enum class Kind { None, Seconds, RealtimeSeconds, Frames, Until };
    Kind kind = Kind::None;
    float seconds = 0.0f;
    int frames = 0;
    std::function<bool()> until;
};

class Routine {
public:
    struct promise_type {
        RoutineWait wait;
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { throw; }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : handle_(h) {}
    Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            destroy();
            handle_ = std::exchange(o.handle_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { destroy(); }

    bool valid() const { return static_cast<bool>(handle_); }
    Handle release() { return std::exchange(handle_, {}); }

private:
    void destroy() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    Handle handle_;
};

struct RoutineAwaiter {
    RoutineWait wait;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) noexcept { h.promise().wait = std::move(wait); }
    void await_resume() const noexcept {}
};

// Waits on scaled game time (stops while the time scale is 0).
inline RoutineAwaiter waitSeconds(float s) { return {{RoutineWait::Kind::Seconds, s, 0, {}}}; }
// Waits on real time (runs while the game is paused).
inline RoutineAwaiter waitRealtimeSeconds(float s) { return {{RoutineWait::Kind::RealtimeSeconds, s, 0, {}}}; }
// Waits for n frames; waitFrames(1) resumes next frame.
inline RoutineAwaiter waitFrames(int n) { return {{RoutineWait::Kind::Frames, 0.0f, n, {}}}; }
inline RoutineAwaiter waitUntil(std::function<bool()> p) { return {{RoutineWait::Kind::Until, 0.0f, 0, std::move(p)}}; }

}  // namespace engine
