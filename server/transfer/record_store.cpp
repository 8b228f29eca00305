#include "server/transfer/record_store.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>
#include <unistd.h>

#include <cstring>
#include <span>
#include <stdexcept>

namespace server {
namespace {

// Leaves out whatever looks like something else: 0 O Q, 1 I L, 2 Z, 5 S, 6 G, 8 B, U V.
constexpr std::string_view kCodeAlphabet = "3479ACDEFHJKMNPRTWXY";
constexpr std::size_t kCodeLength = 12;
constexpr int kBusyTimeoutMs = 5000;

constexpr const char* kSchema = R"(
    PRAGMA journal_mode = WAL;
    PRAGMA synchronous = FULL;
    CREATE TABLE IF NOT EXISTS transfers (
        id INTEGER PRIMARY KEY AUTOINCREMENT,
        code_hash BLOB NOT NULL,
        record BLOB NOT NULL
    ))";

void fillRandom(std::span<unsigned char> bytes) {
    if (RAND_bytes(bytes.data(), static_cast<int>(bytes.size())) != 1)
        throw std::runtime_error("the secure random source failed");
}

std::string newCode() {
    // Bytes beyond the last whole round of the alphabet would favour its first letters.
    constexpr unsigned kFairLimit = 256 - 256 % kCodeAlphabet.size();
    std::string code;
    while (code.size() < kCodeLength) {
        unsigned char byte = 0;
        fillRandom({&byte, 1});
        if (byte < kFairLimit) code += kCodeAlphabet[byte % kCodeAlphabet.size()];
    }
    return code;
}

/// Codes are typed by hand, so their case does not matter.
std::string canonical(std::string code) {
    for (char& letter : code) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    return code;
}

// A stored code is a salted PBKDF2 of it: one version byte, the rounds (4 bytes, little-endian), the salt and the
// digest. Rows from before are a bare SHA-256 of the code, and take the new form the first time the code is given.
constexpr unsigned char kSaltedVersion = 1;
constexpr std::uint32_t kRounds = 100'000;
constexpr std::size_t kSaltBytes = 16;
constexpr std::size_t kDigestBytes = 32;
constexpr std::size_t kSaltedBytes = 1 + 4 + kSaltBytes + kDigestBytes;

std::string pbkdf2(const std::string& code, std::string_view salt, std::uint32_t rounds) {
    std::string digest(kDigestBytes, '\0');
    const bool isDone = PKCS5_PBKDF2_HMAC(code.data(), static_cast<int>(code.size()),
                                          reinterpret_cast<const unsigned char*>(salt.data()),
                                          static_cast<int>(salt.size()), static_cast<int>(rounds), EVP_sha256(),
                                          kDigestBytes, reinterpret_cast<unsigned char*>(digest.data())) == 1;
    if (!isDone) throw std::runtime_error("the code cannot be hashed");
    return digest;
}

std::string saltedHashOf(const std::string& code) {
    std::string stored(kSaltedBytes - kDigestBytes, '\0');
    stored[0] = static_cast<char>(kSaltedVersion);
    for (int i = 0; i < 4; ++i) stored[1 + i] = static_cast<char>(kRounds >> (8 * i));
    fillRandom({reinterpret_cast<unsigned char*>(stored.data()) + 5, kSaltBytes});
    return stored + pbkdf2(canonical(code), std::string_view(stored).substr(5), kRounds);
}

bool isSame(std::string_view a, std::string_view b) {
    return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

/// Whether `code` is the one that `stored` was made from, in either form. A missing row costs as much time as a wrong
/// code, so that the time of an answer does not tell which ids exist.
bool matches(const std::string& code, const std::optional<std::string>& stored) {
    if (stored && stored->size() == SHA256_DIGEST_LENGTH) {
        const std::string upper = canonical(code);
        std::string digest(SHA256_DIGEST_LENGTH, '\0');
        SHA256(reinterpret_cast<const unsigned char*>(upper.data()), upper.size(),
               reinterpret_cast<unsigned char*>(digest.data()));
        return isSame(digest, *stored);
    }
    const bool isSalted = stored && stored->size() == kSaltedBytes && (*stored)[0] == kSaltedVersion;
    const std::string_view salted = isSalted ? std::string_view(*stored) : std::string_view();
    std::uint32_t rounds = kRounds;
    if (isSalted) {
        rounds = 0;
        for (int i = 0; i < 4; ++i) rounds |= std::uint32_t{static_cast<unsigned char>(salted[1 + i])} << (8 * i);
    }
    // A row that is no hash at all is matched by no code, in the time that a real one takes.
    if (rounds == 0 || rounds > 100 * kRounds) rounds = kRounds;
    const std::string digest = pbkdf2(canonical(code), isSalted ? salted.substr(5, kSaltBytes) : "-", rounds);
    return isSalted && isSame(digest, salted.substr(5 + kSaltBytes));
}

/// Made before SQLite opens the database, whose journals then take the same mode. A file from before is narrowed.
void keepToOwner(const std::filesystem::path& database) {
    const int file = open(database.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (file < 0) throw std::runtime_error("record store: cannot open " + database.string());
    close(file);
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
        std::error_code ignored;
        std::filesystem::permissions(database.string() + suffix,
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_write, ignored);
    }
}

void check(sqlite3* database, int status) {
    if (status == SQLITE_OK || status == SQLITE_ROW || status == SQLITE_DONE) return;
    throw std::runtime_error(std::string("record store: ") + sqlite3_errmsg(database));
}

int bindValue(sqlite3_stmt* statement, int index, std::int64_t number) {
    return sqlite3_bind_int64(statement, index, number);
}

int bindValue(sqlite3_stmt* statement, int index, const std::string& bytes) {
    return sqlite3_bind_blob64(statement, index, bytes.data(), bytes.size(), SQLITE_STATIC);
}

/// Runs one statement; gives the first column of its first row, if it has one.
std::optional<std::string> run(sqlite3* database, const char* sql, const auto&... parameters) {
    sqlite3_stmt* statement = nullptr;
    check(database, sqlite3_prepare_v2(database, sql, -1, &statement, nullptr));
    const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> owner(statement, sqlite3_finalize);
    int index = 0;
    (check(database, bindValue(statement, ++index, parameters)), ...);
    const int status = sqlite3_step(statement);
    check(database, status);
    if (status != SQLITE_ROW) return std::nullopt;
    const auto* bytes = static_cast<const char*>(sqlite3_column_blob(statement, 0));
    return std::string(bytes, bytes + sqlite3_column_bytes(statement, 0));
}

}  // namespace

RecordStore::RecordStore(const std::filesystem::path& folder) : database_(nullptr, sqlite3_close) {
    if (std::filesystem::create_directories(folder)) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    }
    keepToOwner(folder / "transfers.db");
    sqlite3* database = nullptr;
    const int status = sqlite3_open((folder / "transfers.db").c_str(), &database);
    database_.reset(database);
    check(database, status);
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    check(database, sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr));
}

RecordStore::Claim RecordStore::add(const std::string& record) {
    const std::string code = newCode();
    const std::string stored = saltedHashOf(code);
    const std::scoped_lock lock(mutex_);
    run(database_.get(), "INSERT INTO transfers (code_hash, record) VALUES (?, ?)", stored, record);
    return {sqlite3_last_insert_rowid(database_.get()), code};
}

std::optional<std::string> RecordStore::storedCode(const Claim& claim) {
    std::optional<std::string> stored;
    {
        const std::scoped_lock lock(mutex_);
        stored = run(database_.get(), "SELECT code_hash FROM transfers WHERE id = ?", claim.id);
    }
    // Hashed without the lock, which would otherwise keep every other request waiting.
    if (!matches(claim.code, stored)) return std::nullopt;
    if (stored->size() == kSaltedBytes) return stored;
    const std::string salted = saltedHashOf(claim.code);
    const std::scoped_lock lock(mutex_);
    run(database_.get(), "UPDATE transfers SET code_hash = ? WHERE id = ? AND code_hash = ?", salted, claim.id,
        *stored);
    return salted;
}

bool RecordStore::replace(const Claim& claim, const std::string& record) {
    const std::optional<std::string> stored = storedCode(claim);
    if (!stored) return false;
    const std::scoped_lock lock(mutex_);
    run(database_.get(), "UPDATE transfers SET record = ? WHERE id = ? AND code_hash = ?", record, claim.id, *stored);
    return sqlite3_changes(database_.get()) == 1;
}

std::optional<std::string> RecordStore::find(const Claim& claim) {
    const std::optional<std::string> stored = storedCode(claim);
    if (!stored) return std::nullopt;
    const std::scoped_lock lock(mutex_);
    return run(database_.get(), "SELECT record FROM transfers WHERE id = ? AND code_hash = ?", claim.id, *stored);
}

}  // namespace server
