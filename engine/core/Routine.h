#pragma once
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace uf {

struct RoutineState;
class Routine;

// Waits a routine can make (co_await one of these).
struct NextFrame {};  // resumes next frame, even at time scale 0
struct WaitForSeconds {
    float seconds;
};  // game time: never ends at time scale 0
struct WaitForEndOfFrame {};
struct WaitForFixedUpdate {};

// Identifies a started routine; awaiting it waits until it has finished.
struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
};

enum class WaitKind { None, Frame, Seconds, EndOfFrame, FixedStep, Routine };

// A coroutine owned by a behaviour. Nothing runs until a behaviour starts it with
// StartCoroutine; from then on the engine's scheduler owns the coroutine frame.
class Routine {
public:
    struct promise_type {
        RoutineState* state = nullptr;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }  // game code throws nothing

        struct Awaiter {
            promise_type* promise;
            WaitKind kind;
            double value;
            std::uint64_t routine;
            bool await_ready() const noexcept { return false; }
            bool await_suspend(std::coroutine_handle<>) noexcept;
            void await_resume() const noexcept {}
        };
        Awaiter await_transform(NextFrame) { return {this, WaitKind::Frame, 0, 0}; }
        Awaiter await_transform(WaitForSeconds w) { return {this, WaitKind::Seconds, w.seconds, 0}; }
        Awaiter await_transform(WaitForEndOfFrame) { return {this, WaitKind::EndOfFrame, 0, 0}; }
        Awaiter await_transform(WaitForFixedUpdate) { return {this, WaitKind::FixedStep, 0, 0}; }
        Awaiter await_transform(RoutineHandle h) { return {this, WaitKind::Routine, 0, h.id}; }
        // co_await Other(): starts Other under the same behaviour and waits for it.
        Awaiter await_transform(Routine&& inner);
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~Routine() { Reset(); }

    explicit operator bool() const { return static_cast<bool>(handle_); }
    // Hands the coroutine frame over to the scheduler.
    std::coroutine_handle<promise_type> Release() { return std::exchange(handle_, {}); }

private:
    explicit Routine(std::coroutine_handle<promise_type> h) : handle_(h) {}
    void Reset() {
        if (handle_) handle_.destroy();
        handle_ = {};
    }
    std::coroutine_handle<promise_type> handle_;
};

}  // namespace uf
