#pragma once

#include <coroutine>
#include <exception>
#include <utility>

namespace engine {

/// A function that can wait for the next frame with `co_await nextFrame()`; see Component::startRoutine.
class [[nodiscard]] Routine {
public:
    struct promise_type {
        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };

    Routine(Routine&& other) noexcept : frame_(std::exchange(other.frame_, nullptr)) {}
    ~Routine() {
        if (frame_) frame_.destroy();
    }

    /// Runs up to the next wait; false once the routine has ended.
    bool resume() {
        frame_.resume();
        return !frame_.done();
    }

private:
    explicit Routine(std::coroutine_handle<> frame) : frame_(frame) {}

    std::coroutine_handle<> frame_;
};

inline std::suspend_always nextFrame() {
    return {};
}

}  // namespace engine
