#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace server {

/// Uploaded records, each under an id and a secret code. A call that returns has its change on disk; one that cannot
/// do that throws. Safe to use from several threads.
class RecordStore {
public:
    struct Claim {
        std::int64_t id = 0;
        std::string code;
    };

    explicit RecordStore(const std::filesystem::path& folder);

    Claim add(const std::string& record);
    /// False when no record has this id and code.
    bool replace(const Claim& claim, const std::string& record);
    std::optional<std::string> find(const Claim& claim);

private:
    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace server
