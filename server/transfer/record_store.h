#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

struct sqlite3;

namespace server {

/// Uploaded records, each under an id and a secret code, of which only a salted, slow hash is kept. The files are the
/// owner's alone. A call that returns has its change on disk; one that cannot do that throws. Safe to use from
/// several threads.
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
    /// The stored form of the claim's code, when the code is right; a code stored in the old form is stored anew.
    std::optional<std::string> storedCode(const Claim& claim);

    std::mutex mutex_;
    std::unique_ptr<sqlite3, int (*)(sqlite3*)> database_;
};

}  // namespace server
