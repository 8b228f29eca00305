/*
 * Measures a cold launch of the game by running it in a child process. StartUp notes the time, and
 * runChild spawns this same executable with kStartUpChildFlag and reads its standard output
 * through a pipe. The child, in runStartUpChild, prints when its first frame was shown, how many
 * frames were blank, and then its frame times. The order of those fields is a contract: the
 * printing and the parsing have to change together.
 */
#include "tools/bench/start_up.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <sstream>

#include "app/game.h"
#include "platform/bitmap.h"
#include "platform/log.h"
#include "tools/bench/frame_times.h"
#include "tools/bench/hitch_log.h"
#include "tools/common/game_run.h"

namespace {

using Clock = std::chrono::steady_clock;
using Milliseconds = std::chrono::duration<double, std::milli>;

/// By then the title has faded in and listens.
constexpr int kTitleFrames = 80;

/// A frame of one colour shows nothing.
bool isBlank(const engine::Bitmap& frame) {
    if (frame.bytes.empty()) return true;
    const std::uint8_t* first = frame.bytes.data();
    // Steps a whole pixel at a time and compares each with the first, so the size must be a
    // multiple of kChannels.
    for (std::size_t i = 0; i < frame.bytes.size(); i += engine::Bitmap::kChannels)
        if (!std::equal(first, first + engine::Bitmap::kChannels, frame.bytes.data() + i)) return false;
    return true;
}

double sinceEpoch(Clock::time_point when) {
    return Milliseconds(when.time_since_epoch()).count();
}

struct ChildReport {
    /// On the steady clock, which every process shares.
    double firstShownAt = 0;
    int blankFrames = 0;
    /// Of the frames after the first.
    std::vector<double> frameMs;
};

/// Null when the child failed.
std::optional<ChildReport> runChild() {
    int pipe[2];
    if (::pipe(pipe) != 0) return std::nullopt;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipe[0]);
    // The link leads to the running executable, so the child is the same build as its parent.
    char program[] = "/proc/self/exe";
    std::string flag = kStartUpChildFlag;
    char* arguments[] = {program, flag.data(), nullptr};
    pid_t child = 0;
    const bool started = posix_spawn(&child, program, &actions, nullptr, arguments, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipe[1]);
    std::string output;
    char buffer[256];
    // The output is read to its end before the wait below, or a child with a full pipe would block
    // and never exit. The end comes only once the parent's own copy of the write end is closed.
    for (ssize_t got; started && (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) output.append(buffer, got);
    ::close(pipe[0]);
    int status = 0;
    if (!started || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    ChildReport report;
    std::istringstream line(output);
    // The first two figures are required; a line that stops after them gives an empty frameMs.
    if (!(line >> report.firstShownAt >> report.blankFrames)) return std::nullopt;
    for (double frame; line >> frame;) report.frameMs.push_back(frame);
    return report;
}

}  // namespace

void StartUp(benchmark::State& state) {
    double latest = 0;
    int blank = 0;
    openHitchLog();
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        noteChildStarting();
        const std::optional<ChildReport> report = runChild();
        if (!report) return state.SkipWithError("the game did not start");
        // Both times are milliseconds on one clock: a start at 5000 and a first frame at 5820 give
        // 820. The worst iteration is kept.
        latest = std::max(latest, report->firstShownAt - sinceEpoch(start));
        blank = std::max(blank, report->blankFrames);
        reportFrameTimes(state, report->frameMs);
    }
    state.counters["first_frame_ms"] = latest;
    state.counters["blank_frames"] = blank;
}

int runStartUpChild() {
    engine::setLogEnabled(false);
    openHitchLog();
    setHitchPlace("StartUp");
    beginStartUpLog();
    launchGame({.display = engine::Display::Offscreen, .isPaced = true});
    endStartUpLog();
    paintFrames();
    ChildReport report;
    for (int frame = 0; frame < kTitleFrames; ++frame) {
        runFrames();
        if (frame == 0) report.firstShownAt = sinceEpoch(Clock::now());
        // The two are equal only while every earlier frame was blank, so this counts the leading
        // run: blank, blank, title, blank gives 2. After the run ends no more screens are
        // captured.
        if (report.blankFrames == frame && isBlank(engine::captureScreen())) ++report.blankFrames;
        // The first frame's cost is the start-up's.
        if (frame == 0) takeFrameTimes();
    }
    std::printf("%.3f %d", report.firstShownAt, report.blankFrames);
    for (const double frame : takeFrameTimes()) std::printf(" %.3f", frame);
    std::printf("\n");
    return 0;
}
