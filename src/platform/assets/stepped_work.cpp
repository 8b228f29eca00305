/*
 * Lets one piece of work and its caller take turns on two threads, with turn_ saying who may run.
 * resume hands the turn over and waits; the work hands it back from pauseIfDue or at the end of
 * body.
 */
#include "platform/assets/stepped_work.h"

#include <utility>

namespace engine {
namespace {

/// The work whose thread has the turn, if any.
SteppedWork* running = nullptr;

/// Unwinds work that is given up before its end. No asset's error, so that nothing on the way catches it.
struct Stopped {};

}  // namespace

// Work that waits in pauseIfDue wakes to throw Stopped, which unwinds its stack. The thread must
// end before the members it uses go.
SteppedWork::~SteppedWork() {
    if (!thread_.joinable()) return;
    isStopping_ = true;
    resume();
    thread_.join();
}

void SteppedWork::pass(Turn to) {
    std::unique_lock lock(mutex_);
    turn_ = to;
    turned_.notify_all();
    turned_.wait(lock, [&] { return turn_ != to || isDone_; });
}

void SteppedWork::resume() {
    // Kept so that work run from within other work gives `running` back to it.
    SteppedWork* const outer = std::exchange(running, this);
    hasStepped_ = false;
    if (!thread_.joinable()) thread_ = std::thread([this] { body(); });
    pass(Turn::Work);
    running = outer;
}

void SteppedWork::body() {
    {
        std::unique_lock lock(mutex_);
        turned_.wait(lock, [&] { return turn_ == Turn::Work; });
    }
    try {
        if (!isStopping_) work_();
    } catch (const Stopped&) {
    } catch (...) {
        failure_ = std::current_exception();
    }
    const std::scoped_lock lock(mutex_);
    isDone_ = true;
    turn_ = Turn::Caller;
    turned_.notify_all();
}

bool SteppedWork::runUntil(std::optional<Clock::time_point> deadline) {
    if (isDone_) return true;
    deadline_ = deadline;
    resume();
    if (!isDone_) return false;
    thread_.join();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    return true;
}

void SteppedWork::pauseIfDue() {
    SteppedWork* const work = running;
    if (!work || held > 0) return;
    // The first call of a turn never pauses, so even a deadline already past lets the work get one
    // step further.
    const bool isDue = work->hasStepped_ && work->deadline_ && Clock::now() >= *work->deadline_;
    work->hasStepped_ = true;
    if (isDue) {
        running = nullptr;
        work->pass(Turn::Caller);
    }
    if (work->isStopping_) throw Stopped{};
}

}  // namespace engine
