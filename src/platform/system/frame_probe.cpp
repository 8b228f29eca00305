#include "platform/frame_probe.h"

namespace engine::probe {
namespace {

using Milliseconds = std::chrono::duration<double, std::milli>;

Clock::time_point lastMark;
FrameRecord record;

}  // namespace

void beginFrame() {
    record = {};
    lastMark = Clock::now();
}

void mark(const char* piece) {
    if (!isOn) return;
    const Clock::time_point now = Clock::now();
    record.pieces.emplace_back(piece, Milliseconds(now - lastMark).count());
    lastMark = now;
}

void noteCall(const char* name, double milliseconds, double ranMs) {
    record.callsMs += milliseconds;
    ++record.calls;
    if (milliseconds > kSlowCallMs) record.slowCalls.push_back({name, milliseconds, ranMs, record.pieces.size()});
}

FrameRecord endFrame() {
    return std::exchange(record, {});
}

}  // namespace engine::probe
