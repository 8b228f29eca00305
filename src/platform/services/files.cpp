/*
 * Reads and replaces whole files through POSIX descriptors, so that data can be forced to disk
 * before a file takes its final name. replaceFile writes a draft beside the target, syncs it,
 * renames it over the target and syncs the folder. The draft's name ends in the writer's process
 * number, which removeLeftoverDrafts reads back to tell abandoned drafts from those in use.
 * OpenFile turns failed calls into std::system_error.
 */
#include "platform/services/files.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <optional>
#include <system_error>

namespace engine {
namespace {

// Owns one descriptor; a copy would close it a second time, so copying is ruled out.
class OpenFile {
public:
    OpenFile(const std::filesystem::path& path, int flags)
        : path_(path), descriptor_(::open(path.c_str(), flags | O_CLOEXEC, S_IRUSR | S_IWUSR)) {
        // Throwing from the constructor skips the destructor, so no invalid descriptor is closed.
        if (descriptor_ < 0) fail();
    }
    ~OpenFile() { ::close(descriptor_); }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;

    std::string readAll() {
        std::string bytes;
        char block[16384];
        // Zero means the end of the file; a read broken off by a signal is tried again.
        while (const ssize_t count = ::read(descriptor_, block, sizeof block)) {
            if (count > 0) bytes.append(block, count);
            if (count < 0 && errno != EINTR) fail();
        }
        return bytes;
    }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t count = ::write(descriptor_, bytes.data(), bytes.size());
            // write may take only part of the bytes; the rest goes round again.
            if (count > 0) bytes.remove_prefix(count);
            if (count < 0 && errno != EINTR) fail();
        }
    }

    void sync() {
        // Some file systems cannot sync a folder, and say so with EINVAL.
        if (::fsync(descriptor_) != 0 && errno != EINVAL) fail();
    }

private:
    // Reads errno, so it must be called before anything else can change it.
    [[noreturn]] void fail() const { throw std::system_error(errno, std::generic_category(), path_.string()); }

    std::filesystem::path path_;
    int descriptor_;
};

constexpr std::string_view kDraftMark = ".new";

/// The process that writes a draft of this name; nothing for any other file.
std::optional<pid_t> writerOfDraft(const std::string& name) {
    // "a.json.new123" gives 123; "a.json.new", "a.json.new12x" and ".new5" give nothing.
    const size_t mark = name.rfind(kDraftMark);
    if (mark == std::string::npos || mark == 0) return std::nullopt;
    const char* digits = name.data() + mark + kDraftMark.size();
    const char* end = name.data() + name.size();
    pid_t writer = 0;
    const auto [stop, error] = std::from_chars(digits, end, writer);
    if (digits == end || error != std::errc() || stop != end || writer <= 0) return std::nullopt;
    return writer;
}

bool isRunning(pid_t process) {
    // Signal 0 sends nothing and only tests for the process; EPERM means that it exists but may
    // not be signalled.
    return ::kill(process, 0) == 0 || errno == EPERM;
}

}  // namespace

void removeLeftoverDrafts(const std::filesystem::path& folder) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        const auto writer = writerOfDraft(entry.path().filename().string());
        // This process's own drafts are left alone too, since another of its threads may be
        // writing one.
        if (writer && *writer != ::getpid() && !isRunning(*writer) && entry.is_regular_file(ignored)) {
            std::filesystem::remove(entry.path(), ignored);
        }
    }
}

std::string readWholeFile(const std::filesystem::path& file) {
    return OpenFile(file, O_RDONLY).readAll();
}

void replaceFile(const std::filesystem::path& file, std::string_view bytes) {
    // Made absolute, because a bare file name has no parent folder to create or sync.
    const auto folder = std::filesystem::absolute(file).parent_path();
    std::filesystem::create_directories(folder);
    // Named for the process, so that two games on one profile never write into the same draft.
    const std::filesystem::path draft = file.string().append(kDraftMark) + std::to_string(::getpid());
    try {
        OpenFile out(draft, O_WRONLY | O_CREAT | O_TRUNC);
        out.writeAll(bytes);
        out.sync();
        // Draft and target share a folder, so the rename swaps the file in one step. It must
        // follow the sync, or a power cut could leave the final name on incomplete data.
        std::filesystem::rename(draft, file);
    } catch (const std::system_error&) {
        ::unlink(draft.c_str());
        throw;
    }
    // Makes the rename itself last through a power cut. If this throws, the new file is already in
    // place.
    OpenFile(folder, O_RDONLY | O_DIRECTORY).sync();
}

}  // namespace engine
