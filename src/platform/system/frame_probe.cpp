/*
 * Collects one frame's timings in `record`. beginFrame clears it and starts the clocks, each mark
 * closes the piece that ran since the one before, and endFrame hands the record over and leaves an
 * empty one. Tallies can come from other threads, so addToTally shares a mutex with beginFrame and
 * endFrame.
 */
#include "platform/frame_probe.h"

#include <time.h>

#include <algorithm>
#include <mutex>
#include <string_view>

namespace engine::probe {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

Clock::time_point lastMark;
double lastRanMs = 0;
FrameRecord record;
/// Templates are built on threads of their own too, and tally what they make there.
std::mutex madeMutex;

// Processor time of the calling thread alone, so time spent asleep or waiting is not in it.
double threadMs() {
    timespec time{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

}  // namespace

void beginFrame() {
    const std::scoped_lock lock(madeMutex);
    record = {};
    lastMark = Clock::now();
    lastRanMs = threadMs();
}

void mark(const char* piece) {
    if (!isOn) return;
    const Clock::time_point now = Clock::now();
    const double ranMs = threadMs();
    record.pieces.push_back({piece, Milliseconds(now - lastMark).count(), ranMs - lastRanMs});
    lastMark = now;
    lastRanMs = ranMs;
}

void noteCall(const char* name, double milliseconds, double ranMs) {
    record.callsMs += milliseconds;
    ++record.calls;
    // The piece under way is not in the list yet, so the size is the index it will get: 2 after
    // two marks.
    if (milliseconds > kSlowCallMs) record.slowCalls.push_back({name, milliseconds, ranMs, record.pieces.size()});
}

void addToTally(std::string_view kind, double amount) {
    const std::scoped_lock lock(madeMutex);
    const auto found = std::ranges::find_if(record.made, [kind](const auto& made) { return made.first == kind; });
    if (found == record.made.end())
        record.made.emplace_back(kind, amount);
    else
        found->second += amount;
}

FrameRecord endFrame() {
    const std::scoped_lock lock(madeMutex);
    return std::exchange(record, {});
}

}  // namespace engine::probe
