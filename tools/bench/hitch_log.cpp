#include "tools/bench/hitch_log.h"

#include <dirent.h>
#include <fmt/format.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>

#include "director/game_ui.h"
#include "platform/bitmap.h"
#include "platform/frame_probe.h"
#include "tools/common/game_run.h"

namespace {

struct ThreadTimes {
    std::string name;
    /// From the scheduler, in nanoseconds: on a processor, and ready to run but waiting for one.
    long long ran = 0, waited = 0;
};

struct Snapshot {
    std::map<int, ThreadTimes> threads;
    rusage main{};
};

std::FILE* logFile = nullptr;
double longestMs = 25;
/// A frame whose main thread ran this long is logged however long it took.
double busiestMs = INFINITY;
std::string place;
long frameNumber = 0;
Snapshot before;
double frameStartMs = 0;
/// With HITCH_SHOTS naming a folder, the first frames of each state are saved there, to see what a change to them
/// shows.
std::string shotFolder;
constexpr int kShotsPerState = 12;
int shotsLeft = 0, shotState = -1;
std::map<int, std::string> threadNames;
double childMainAt = 0;
Snapshot startUpBefore;

constexpr const char* kSpawnedAt = "HITCH_SPAWNED_AT";

double steadyMs() {
    return std::chrono::duration<double, std::milli>(engine::probe::Clock::now().time_since_epoch()).count();
}

std::string readLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

Snapshot takeSnapshot() {
    Snapshot snapshot;
    getrusage(RUSAGE_THREAD, &snapshot.main);
    DIR* tasks = opendir("/proc/self/task");
    if (!tasks) return snapshot;
    while (const dirent* entry = readdir(tasks)) {
        if (entry->d_name[0] == '.') continue;
        const int id = std::atoi(entry->d_name);
        const std::string folder = fmt::format("/proc/self/task/{}/", id);
        ThreadTimes& times = snapshot.threads[id];
        auto [name, isNew] = threadNames.try_emplace(id);
        // Threads of one kind together: the rasteriser has one a processor, numbered.
        if (isNew) name->second = readLine(folder + "comm");
        while (isNew && !name->second.empty() && (std::isdigit(name->second.back()) || name->second.back() == '-'))
            name->second.pop_back();
        times.name = name->second;
        std::istringstream(readLine(folder + "schedstat")) >> times.ran >> times.waited;
    }
    closedir(tasks);
    return snapshot;
}

double milliseconds(const timeval& time) {
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

double mainCpuMs(const Snapshot& from, const Snapshot& to) {
    return milliseconds(to.main.ru_utime) + milliseconds(to.main.ru_stime) - milliseconds(from.main.ru_utime) -
           milliseconds(from.main.ru_stime);
}

void write(const std::string& heading, double frameMs, const Snapshot& from, const Snapshot& to,
           const engine::probe::FrameRecord& record) {
    const rusage& was = from.main;
    const rusage& is = to.main;
    std::string line =
        fmt::format("{} {:.1f} ms; main thread cpu {:.1f} switches {}+{} faults {}+{};", heading, frameMs,
                    mainCpuMs(from, to), is.ru_nvcsw - was.ru_nvcsw, is.ru_nivcsw - was.ru_nivcsw,
                    is.ru_minflt - was.ru_minflt, is.ru_majflt - was.ru_majflt);
    std::map<std::string, std::pair<double, double>> byName;
    const int mainId = static_cast<int>(gettid());
    for (const auto& [id, times] : to.threads) {
        const auto old = from.threads.find(id);
        const ThreadTimes start = old == from.threads.end() ? ThreadTimes{} : old->second;
        auto& [ran, waited] = byName[id == mainId ? "main" : times.name];
        ran += (times.ran - start.ran) / 1e6;
        waited += (times.waited - start.waited) / 1e6;
    }
    line += " threads (ran/waited ms)";
    for (const auto& [name, times] : byName)
        if (times.first + times.second >= 0.05)
            line += fmt::format(" {} {:.1f}/{:.1f}", name, times.first, times.second);
    line +=
        fmt::format("; load {}; driver {:.1f} ms in {} calls", readLine("/proc/loadavg"), record.callsMs, record.calls);
    for (const auto& call : record.slowCalls) {
        line += fmt::format(" {} {:.1f}", call.name, call.ms);
        if (call.ranMs >= 0) line += fmt::format(" (ran {:.1f})", call.ranMs);
        if (call.piece < record.pieces.size()) line += fmt::format(" in {}", record.pieces[call.piece].first);
    }
    line += "; pieces";
    for (const auto& [piece, ms] : record.pieces)
        if (ms >= 0.5) line += fmt::format(" {} {:.1f}", piece, ms);
    std::fprintf(logFile, "%s\n", line.c_str());
    std::fflush(logFile);
}

void shootFrame() {
    if (GameUI::state != shotState) shotsLeft = kShotsPerState;
    shotState = GameUI::state;
    if (shotFolder.empty() || shotsLeft-- <= 0) return;
    std::string name = place;
    std::ranges::replace(name, '/', '-');
    engine::savePng(engine::captureScreen(),
                    fmt::format("{}/{}-{:05}-state{}.png", shotFolder, name, frameNumber, GameUI::state));
}

void report(double frameMs) {
    const Snapshot after = takeSnapshot();
    const engine::probe::FrameRecord record = engine::probe::endFrame();
    ++frameNumber;
    shootFrame();
    // The start on the steady clock, which a profiler can be told to use, finds the frame's samples among its own.
    if (frameMs > longestMs || mainCpuMs(before, after) >= busiestMs)
        write(fmt::format("{} frame {} state {} at {:.3f} s", place, frameNumber, GameUI::state, frameStartMs / 1e3),
              frameMs, before, after, record);
}

}  // namespace

void openHitchLog() {
    const char* path = std::getenv("HITCH_LOG");
    if (!path || logFile) return;
    logFile = std::fopen(path, "a");
    if (!logFile) return;
    if (const char* limit = std::getenv("HITCH_LOG_MS")) longestMs = std::atof(limit);
    if (const char* limit = std::getenv("HITCH_LOG_CPU_MS")) busiestMs = std::atof(limit);
    if (const char* folder = std::getenv("HITCH_SHOTS")) shotFolder = folder;
    engine::probe::isOn = true;
    watchFrames({.begin =
                     [] {
                         before = takeSnapshot();
                         frameStartMs = steadyMs();
                         engine::probe::beginFrame();
                     },
                 .end = report});
}

void setHitchPlace(std::string where) {
    place = std::move(where);
}

void noteChildStarting() {
    if (logFile) setenv(kSpawnedAt, fmt::format("{:.3f}", steadyMs()).c_str(), 1);
}

void beginStartUpLog() {
    if (!logFile) return;
    childMainAt = steadyMs();
    startUpBefore = takeSnapshot();
    engine::probe::beginFrame();
}

void endStartUpLog() {
    if (!logFile) return;
    const char* spawnedAt = std::getenv(kSpawnedAt);
    const double sinceSpawn = spawnedAt ? childMainAt - std::atof(spawnedAt) : 0;
    write(fmt::format("{} before the first frame, its main {:.1f} ms after it was started,", place, sinceSpawn),
          steadyMs() - childMainAt, startUpBefore, takeSnapshot(), engine::probe::endFrame());
}
