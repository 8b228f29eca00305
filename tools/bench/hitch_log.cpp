/*
 * Explains slow frames by taking a snapshot of the process's counters before and after each frame
 * and subtracting one from the other. watch installs the two hooks: the first fills `before` and
 * starts the probe, the second, report, builds a Frame from the difference, logs it if it passes a
 * limit, and keeps it while isWatching is set. describeLongestFrame later picks one of the kept
 * frames by its time and shortens it to a label. All of them share the variables below without a
 * lock, and the thread that takes the snapshots is the one counted as main.
 */
#include "tools/bench/hitch_log.h"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <sched.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <numeric>
#include <sstream>

#include "director/game_ui.h"
#include "platform/bitmap.h"
#include "platform/frame_probe.h"
#include "tools/common/game_run.h"

namespace {

/// A file of the system read again and again, kept open: each frame reads a few dozen, and opening each anew cost
/// a frame a third of a millisecond.
class ProcFile {
public:
    // A failed open leaves -1, which read turns into empty text, so callers need no check of their
    // own. O_CLOEXEC keeps these descriptors out of programs that the process starts.
    explicit ProcFile(const std::string& path) : fd_(open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}
    ProcFile(const ProcFile&) = delete;
    ProcFile& operator=(const ProcFile&) = delete;
    // The source is left with -1, so its destructor closes nothing and the descriptor keeps a
    // single owner as a Thread moves into the map.
    ProcFile(ProcFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    ~ProcFile() {
        if (fd_ >= 0) close(fd_);
    }

    /// Empty once the file is gone, as a thread's is when it ends.
    std::string read() const {
        char text[4096];
        // Reading at offset 0 leaves no position to rewind, so the same descriptor gives the
        // current figures on each call.
        const ssize_t length = fd_ < 0 ? -1 : pread(fd_, text, sizeof text - 1, 0);
        return length > 0 ? std::string(text, static_cast<std::size_t>(length)) : std::string();
    }

private:
    int fd_;
};

struct Thread {
    /// Threads of one kind together: the rasteriser has one a processor, numbered.
    std::string kind;
    ProcFile schedstat;
};

/// From the scheduler, in nanoseconds: on a processor, and ready to run but waiting for one.
struct ThreadTimes {
    // Running totals, so just the difference between two snapshots says anything about a frame.
    long long ran = 0, waited = 0;
};

// The counters at one moment, mostly running totals; frameBetween needs two of these, taken on the
// same thread.
struct Snapshot {
    std::map<int, ThreadTimes> threads;
    rusage main{}, process{};
    long residentPages = 0;
    // The program break, so memory that is mapped apart from it does not show here.
    std::uintptr_t heapTop = 0;
    /// Of the processors that the process may run on, in the system's ticks: time taken by the machine's host, and
    /// time that anything at all ran there.
    long long stolenTicks = 0, busyTicks = 0;
};

/// A frame's times, kept for every frame of a place until the longest is known.
struct KindTimes {
    // In milliseconds. The first two are sums over the threads of a kind, the last the most that
    // one of them ran: threads of 3 and 5 ms give ran 8, busiest 5.
    double ran = 0, waited = 0, busiest = 0;
};

// The difference of two snapshots with the probe's record, already in milliseconds and megabytes,
// so that it can be written or labelled after the snapshots are gone. report fills in the number
// and the state; the start-up line leaves them at 0.
struct Frame {
    std::string heading;
    long number = 0;
    int state = 0;
    double ms = 0;
    double mainRan = 0, mainWaited = 0;
    long voluntary = 0, involuntary = 0, mainFaults = 0, otherFaults = 0, majorFaults = 0;
    std::map<std::string, KindTimes> kinds;
    /// Of the process's time, what threads that began and ended in the frame ran.
    double passingRan = 0;
    double residentMb = 0, heapMb = 0;
    double stolenMs = 0, coresBusyMs = 0, processMs = 0;
    std::string load;
    engine::probe::FrameRecord record;
};

// Null means that there is no log, and write must not be called then.
std::FILE* logFile = nullptr;
bool isWatching = false;
// Set by the hook before a frame and cleared by report, so a frame whose beginning was not
// measured is not reported either.
bool isFrameWatched = false;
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
// By thread id. takeSnapshot adds the threads it has not met and drops those whose times can no
// longer be read.
std::map<int, Thread> threads;
std::vector<Frame> placeFrames;
double childMainAt = 0;
Snapshot startUpBefore;

// The environment variable that carries the parent's steady time to the child, which subtracts it
// from its own.
constexpr const char* kSpawnedAt = "HITCH_SPAWNED_AT";
/// Below these a frame's faults and its change of memory are not worth a label's room.
constexpr long kFaultsWorthTelling = 100;
constexpr double kMegabytesWorthTelling = 1;
constexpr std::size_t kPiecesTold = 3;

double steadyMs() {
    return std::chrono::duration<double, std::milli>(engine::probe::Clock::now().time_since_epoch()).count();
}

std::string readLine(const std::string& path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

ProcFile& statFile() {
    static ProcFile file("/proc/stat");
    return file;
}

ProcFile& memoryFile() {
    static ProcFile file("/proc/self/statm");
    return file;
}

ProcFile& loadFile() {
    static ProcFile file("/proc/loadavg");
    return file;
}

/// Sums the stolen and the busy ticks of the processors that the process may run on.
void readProcessors(Snapshot& snapshot) {
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    sched_getaffinity(0, sizeof allowed, &allowed);
    std::istringstream lines(statFile().read());
    for (std::string line; std::getline(lines, line);) {
        // Keeps lines such as "cpu0" and passes over the "cpu" line that sums all processors,
        // whose fourth character is a space.
        if (!line.starts_with("cpu") || line.size() < 4 || !std::isdigit(line[3])) continue;
        // What follows "cpu" starts with the processor's number, so "cpu12 500" gives processor 12
        // and user 500.
        std::istringstream fields(line.substr(3));
        int processor = 0;
        long long user = 0, nice = 0, system = 0, idle = 0, io = 0, irq = 0, softIrq = 0, steal = 0;
        fields >> processor >> user >> nice >> system >> idle >> io >> irq >> softIrq >> steal;
        if (!CPU_ISSET(processor, &allowed)) continue;
        snapshot.stolenTicks += steal;
        // Idle time and waiting for input or output are left out, since nothing ran in them;
        // stolen time is summed apart.
        snapshot.busyTicks += user + nice + system + irq + softIrq;
    }
}

Snapshot takeSnapshot() {
    Snapshot snapshot;
    // This is the usage of the calling thread, so a snapshot has to be taken on the thread that
    // runs the frames.
    getrusage(RUSAGE_THREAD, &snapshot.main);
    getrusage(RUSAGE_SELF, &snapshot.process);
    snapshot.heapTop = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // The first number, the total size, is overwritten by the second, the resident pages.
    std::istringstream(memoryFile().read()) >> snapshot.residentPages >> snapshot.residentPages;
    readProcessors(snapshot);
    if (DIR* tasks = opendir("/proc/self/task")) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.') continue;
            const int id = std::atoi(entry->d_name);
            // A known thread is passed over, so its name is read and its schedstat opened once,
            // not every frame.
            if (threads.contains(id)) continue;
            const std::string folder = fmt::format("/proc/self/task/{}/", id);
            // Trailing digits and hyphens are cut off below, so "worker-12" and "worker-3" both
            // count as "worker".
            std::string kind = readLine(folder + "comm");
            while (!kind.empty() && (std::isdigit(kind.back()) || kind.back() == '-')) kind.pop_back();
            threads.try_emplace(id, Thread{std::move(kind), ProcFile(folder + "schedstat")});
        }
        closedir(tasks);
    }
    for (auto thread = threads.begin(); thread != threads.end();) {
        ThreadTimes times;
        // An ended thread reads as empty text, which fails to parse; erasing its entry closes the
        // file and gives the next iterator, so the loop must not advance again.
        if (!(std::istringstream(thread->second.schedstat.read()) >> times.ran >> times.waited)) {
            thread = threads.erase(thread);
            continue;
        }
        snapshot.threads[thread->first] = times;
        ++thread;
    }
    return snapshot;
}

double milliseconds(const timeval& time) {
    return time.tv_sec * 1e3 + time.tv_usec / 1e3;
}

double cpuMs(const rusage& from, const rusage& to) {
    return milliseconds(to.ru_utime) + milliseconds(to.ru_stime) - milliseconds(from.ru_utime) -
           milliseconds(from.ru_stime);
}

// Must run on the thread that took the snapshots, because gettid decides which entry is the main
// thread's. The load is read here, not taken from either snapshot.
Frame frameBetween(std::string heading, double frameMs, const Snapshot& from, const Snapshot& to,
                   engine::probe::FrameRecord record) {
    Frame frame{.heading = std::move(heading), .ms = frameMs, .record = std::move(record)};
    const rusage& was = from.main;
    const rusage& is = to.main;
    frame.voluntary = is.ru_nvcsw - was.ru_nvcsw;
    frame.involuntary = is.ru_nivcsw - was.ru_nivcsw;
    frame.mainFaults = is.ru_minflt - was.ru_minflt;
    frame.otherFaults = to.process.ru_minflt - from.process.ru_minflt - frame.mainFaults;
    frame.majorFaults = to.process.ru_majflt - from.process.ru_majflt;
    const int mainId = static_cast<int>(gettid());
    double threadsRan = 0;
    for (const auto& [id, times] : to.threads) {
        const auto old = from.threads.find(id);
        // A thread missing from the first snapshot began during the frame, so its whole total
        // belongs to the frame.
        const ThreadTimes start = old == from.threads.end() ? ThreadTimes{} : old->second;
        const double ran = (times.ran - start.ran) / 1e6, waited = (times.waited - start.waited) / 1e6;
        threadsRan += ran;
        if (id == mainId) {
            frame.mainRan = ran;
            frame.mainWaited = waited;
            continue;
        }
        const auto thread = threads.find(id);
        // The name comes from the shared map, not the snapshot, so a thread dropped from the map
        // since then is counted as "ended".
        KindTimes& kind = frame.kinds[thread == threads.end() ? "ended" : thread->second.kind];
        kind.ran += ran;
        kind.waited += waited;
        kind.busiest = std::max(kind.busiest, ran);
    }
    frame.processMs = cpuMs(from.process, to.process);
    // What the process ran beyond the threads still listed. The two figures come from different
    // counters and may disagree a little: 10.0 ms for the process against 10.2 for its threads
    // gives 0, not -0.2.
    frame.passingRan = std::max(frame.processMs - threadsRan, 0.0);
    // With pages of 4096 bytes, 256 of them make 1 MB.
    const double pageMb = static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
    frame.residentMb = static_cast<double>(to.residentPages - from.residentPages) * pageMb;
    // Made into doubles before the subtraction, since a heap that shrank would wrap round in
    // unsigned arithmetic.
    frame.heapMb = (static_cast<double>(to.heapTop) - static_cast<double>(from.heapTop)) / (1 << 20);
    // At 100 ticks a second a tick is 10 ms, so the stolen and busy times move in steps of 10 ms.
    const double tickMs = 1e3 / static_cast<double>(sysconf(_SC_CLK_TCK));
    frame.stolenMs = static_cast<double>(to.stolenTicks - from.stolenTicks) * tickMs;
    frame.coresBusyMs = static_cast<double>(to.busyTicks - from.busyTicks) * tickMs;
    frame.load = loadFile().read();
    // The newline would break the log's rule of one line a frame.
    if (!frame.load.empty() && frame.load.back() == '\n') frame.load.pop_back();
    return frame;
}

/// "12" for a count or a large amount, "1.5" for a small one.
std::string amount(double value) {
    constexpr double kLarge = 10;
    return value == std::round(value) || value >= kLarge ? fmt::format("{:.0f}", value) : fmt::format("{:.1f}", value);
}

std::string madeBy(const engine::probe::FrameRecord& record) {
    std::string made;
    for (const auto& [kind, value] : record.made)
        made += fmt::format("{}{} {}", made.empty() ? "" : ", ", amount(value), kind);
    return made;
}

/// Whatever the frame did that may have held it: memory from the system, time taken by the machine's host.
std::string machineBy(const Frame& frame) {
    // Each part brings its own leading "; ", so the result can be appended as it is, and is empty
    // when nothing is worth telling.
    std::string told;
    if (frame.mainFaults + frame.otherFaults >= kFaultsWorthTelling || frame.majorFaults > 0)
        told += fmt::format("; faults {}+{}", frame.mainFaults, frame.otherFaults);
    if (frame.majorFaults > 0) told += fmt::format(" ({} from disk)", frame.majorFaults);
    if (std::abs(frame.residentMb) >= kMegabytesWorthTelling)
        told += fmt::format("; resident {:+.1f} MB", frame.residentMb);
    if (std::abs(frame.heapMb) >= kMegabytesWorthTelling) told += fmt::format("; heap {:+.1f} MB", frame.heapMb);
    if (frame.stolenMs > 0) told += fmt::format("; {:.0f} ms stolen", frame.stolenMs);
    return told;
}

void write(const Frame& frame) {
    const engine::probe::FrameRecord& record = frame.record;
    std::string line = fmt::format(
        "{} {:.1f} ms; main thread ran {:.1f} waited {:.1f} switches {}+{} faults {}+{} "
        "({} from disk);",
        frame.heading, frame.ms, frame.mainRan, frame.mainWaited, frame.voluntary, frame.involuntary, frame.mainFaults,
        frame.otherFaults, frame.majorFaults);
    line += " threads (ran/waited ms, busiest)";
    // Kinds below 0.05 ms in all would print as 0.0 and are left out.
    for (const auto& [kind, times] : frame.kinds)
        if (times.ran + times.waited >= 0.05)
            line += fmt::format(" {} {:.1f}/{:.1f} {:.1f}", kind, times.ran, times.waited, times.busiest);
    if (frame.passingRan >= 0.05) line += fmt::format(" passing {:.1f}", frame.passingRan);
    line += fmt::format(
        "; process ran {:.1f}, its processors busy {:.0f} and stolen {:.0f}; memory resident "
        "{:+.1f} MB, heap {:+.1f} MB; load {}",
        frame.processMs, frame.coresBusyMs, frame.stolenMs, frame.residentMb, frame.heapMb, frame.load);
    line += fmt::format("; driver {:.1f} ms in {} calls", record.callsMs, record.calls);
    for (const auto& call : record.slowCalls) {
        line += fmt::format(" {} {:.1f}", call.name, call.ms);
        if (call.ranMs >= 0) line += fmt::format(" (ran {:.1f})", call.ranMs);
        // A call whose index lies past the pieces is printed without a piece's name.
        if (call.piece < record.pieces.size()) line += fmt::format(" in {}", record.pieces[call.piece].name);
    }
    line += "; pieces (ms/ran)";
    for (const auto& piece : record.pieces)
        if (piece.ms >= 0.5) line += fmt::format(" {} {:.1f}/{:.1f}", piece.name, piece.ms, piece.ranMs);
    if (const std::string made = madeBy(record); !made.empty()) line += "; made " + made;
    std::fprintf(logFile, "%s\n", line.c_str());
    // Flushed line by line, so a process that dies later still leaves its frames in the log.
    std::fflush(logFile);
}

void shootFrame() {
    // Each change of state allows twelve more pictures, so a state that comes back later is saved
    // again.
    if (GameUI::state != shotState) shotsLeft = kShotsPerState;
    shotState = GameUI::state;
    if (shotFolder.empty() || shotsLeft-- <= 0) return;
    std::string name = place;
    // A place may contain slashes, which would otherwise be taken for folders in the picture's
    // path.
    std::ranges::replace(name, '/', '-');
    engine::savePng(engine::captureScreen(),
                    fmt::format("{}/{}-{:05}-state{}.png", shotFolder, name, frameNumber, GameUI::state));
}

void report(double frameMs) {
    if (!std::exchange(isFrameWatched, false)) return;
    // Taken before the picture is saved, so that the saving stays out of the counters compared.
    const Snapshot after = takeSnapshot();
    ++frameNumber;
    shootFrame();
    // The start on the steady clock, which a profiler can be told to use, finds the frame's samples among its own.
    Frame frame = frameBetween(
        fmt::format("{} frame {} state {} at {:.3f} s", place, frameNumber, GameUI::state, frameStartMs / 1e3), frameMs,
        before, after, engine::probe::endFrame());
    frame.number = frameNumber;
    frame.state = GameUI::state;
    // Either limit is enough: a frame can be short and still have kept the main thread busy.
    if (logFile && (frameMs > longestMs || cpuMs(before.main, after.main) >= busiestMs)) write(frame);
    // Comes last because it moves the frame away, after write has used it.
    if (isWatching) placeFrames.push_back(std::move(frame));
}

void watch() {
    engine::probe::isOn = true;
    watchFrames({.begin =
                     [] {
                         // A case that times frames in its own way may turn the probe off meanwhile.
                         isFrameWatched = engine::probe::isOn;
                         if (!isFrameWatched) return;
                         before = takeSnapshot();
                         frameStartMs = steadyMs();
                         engine::probe::beginFrame();
                     },
                 .end = report});
}

}  // namespace

void openHitchLog() {
    const char* path = std::getenv("HITCH_LOG");
    // Once the file is open, further calls do nothing; if it could not be opened, the next call
    // tries again.
    if (!path || logFile) return;
    // Opened for appending, so later runs and child processes add to what is there.
    logFile = std::fopen(path, "a");
    if (!logFile) return;
    if (const char* limit = std::getenv("HITCH_LOG_MS")) longestMs = std::atof(limit);
    if (const char* limit = std::getenv("HITCH_LOG_CPU_MS")) busiestMs = std::atof(limit);
    if (const char* folder = std::getenv("HITCH_SHOTS")) shotFolder = folder;
    watch();
}

void watchHitches() {
    openHitchLog();
    // Set before the early return, since a case may have turned the probe off while the watching
    // went on.
    engine::probe::isOn = true;
    if (std::exchange(isWatching, true)) return;
    // Without a log each draw's own time is left unread: it costs a call into the system before and after.
    if (!logFile) engine::probe::timesCallsRan = false;
    // Needed even when a log is open, because stopWatchingHitches may have taken its hooks away.
    watch();
}

void stopWatchingHitches() {
    // Without a watchHitches before it this does nothing, so a log opened by itself goes on.
    // Otherwise the hooks go, and the log gets no frames either until the next watchHitches.
    if (!std::exchange(isWatching, false)) return;
    watchFrames({});
    placeFrames.clear();
}

// The frame number is not reset, so it goes on counting from one place to the next.
void setHitchPlace(std::string where) {
    place = std::move(where);
    placeFrames.clear();
}

// Empty when no times are given or no kept frame has exactly the longest one. The search starts
// from the newest frame, so the later of two equal ones is described.
std::string describeLongestFrame(const std::vector<double>& frames) {
    if (frames.empty()) return {};
    const double longest = std::ranges::max(frames);
    // The same figure that the frame's own report was given.
    const auto found = std::ranges::find(placeFrames.rbegin(), placeFrames.rend(), longest, &Frame::ms);
    if (found == placeFrames.rend()) return {};
    const Frame& frame = *found;
    // Logged again under its own heading whatever the limits, from a copy, so the kept frame stays
    // as it was.
    if (logFile) {
        Frame copy = frame;
        copy.heading = "longest of " + frame.heading;
        write(copy);
    }
    const std::vector<engine::probe::FrameRecord::Piece>& pieces = frame.record.pieces;
    std::vector<std::size_t> told(pieces.size());
    std::iota(told.begin(), told.end(), std::size_t{0});
    // Picks the longest pieces, then puts them back in the frame's order. Pieces of 2, 9, 1 and 5
    // ms sort to indices 1, 3, 0, 2, are cut to 1, 3, 0, and are told as 0, 1, 3.
    std::ranges::stable_sort(told, std::greater{}, [&](std::size_t piece) { return pieces[piece].ms; });
    told.resize(std::min(told.size(), kPiecesTold));
    std::ranges::sort(told);
    std::string label = fmt::format("frame {} state {}: main ran {:.1f}, waited {:.1f} to run;", frame.number,
                                    frame.state, frame.mainRan, frame.mainWaited);
    for (const std::size_t piece : told)
        label += fmt::format(" {} {:.1f} (ran {:.1f}),", pieces[piece].name, pieces[piece].ms, pieces[piece].ranMs);
    // Replaces the last piece's comma, or the same semicolon when there were no pieces.
    label.back() = ';';
    for (const auto& [kind, times] : frame.kinds)
        if (times.ran >= 1)
            label += fmt::format(" {} ran {:.1f}, waited {:.1f}, busiest {:.1f};", kind, times.ran, times.waited,
                                 times.busiest);
    // The parts that follow start with their own "; ", so the last one here has to go.
    label.pop_back();
    if (const std::string made = madeBy(frame.record); !made.empty()) label += "; made " + made;
    return label + machineBy(frame);
}

void noteChildStarting() {
    // The child inherits the variable; the final 1 replaces the moment noted for an earlier child.
    if (logFile) setenv(kSpawnedAt, fmt::format("{:.3f}", steadyMs()).c_str(), 1);
}

void beginStartUpLog() {
    // Does nothing without a log, so openHitchLog has to come first, here and in endStartUpLog.
    if (!logFile) return;
    childMainAt = steadyMs();
    startUpBefore = takeSnapshot();
    engine::probe::beginFrame();
}

void endStartUpLog() {
    if (!logFile) return;
    const char* spawnedAt = std::getenv(kSpawnedAt);
    // A parent's note of 1000.0 and a main that began at 1012.5 give 12.5 ms; without a note it is
    // 0.
    const double sinceSpawn = spawnedAt ? childMainAt - std::atof(spawnedAt) : 0;
    write(frameBetween(
        fmt::format("{} before the first frame, its main {:.1f} ms after it was started,", place, sinceSpawn),
        steadyMs() - childMainAt, startUpBefore, takeSnapshot(), engine::probe::endFrame()));
}
