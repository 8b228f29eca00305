#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace engine {

/// Runs work on a thread of its own, but only ever while the thread that runs it on waits, so that the work can stop
/// between any two lines of an asset, however deeply they are nested, once its time is up, and go on in a later
/// frame. Since nothing else runs meanwhile, the work may touch whatever the waiting thread does.
class SteppedWork {
public:
    using Clock = std::chrono::steady_clock;

    explicit SteppedWork(std::function<void()> work) : work_(std::move(work)) {}
    SteppedWork(const SteppedWork&) = delete;
    /// Unwinds work that has not finished.
    ~SteppedWork();

    /// Runs on until the work is done, or with a deadline until that passes, having taken at least one step. True once
    /// the work is done; throws what it threw.
    bool runUntil(std::optional<Clock::time_point> deadline);

    /// Called by the work between its steps: waits there for its next turn once its time is up.
    static void pauseIfDue();

    /// Within its life the work does not pause: what is built meanwhile must be whole when anyone else sees it.
    class Unbroken {
    public:
        Unbroken() { ++held; }
        Unbroken(const Unbroken&) = delete;
        ~Unbroken() { --held; }
    };

private:
    enum class Turn { Caller, Work };

    void body();
    void pass(Turn to);
    /// Hands the turn to the work and waits for it back.
    void resume();

    static inline int held = 0;

    std::function<void()> work_;
    std::optional<Clock::time_point> deadline_;
    bool hasStepped_ = false, isDone_ = false, isStopping_ = false;
    std::exception_ptr failure_;
    std::mutex mutex_;
    std::condition_variable turned_;
    Turn turn_ = Turn::Caller;
    std::thread thread_;
};

}  // namespace engine
