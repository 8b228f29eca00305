#include "server/transfer/record_store.h"

#include <openssl/rand.h>
#include <openssl/sha.h>
#include <sqlite3.h>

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

std::string newCode() {
    // Bytes beyond the last whole round of the alphabet would favour its first letters.
    constexpr unsigned kFairLimit = 256 - 256 % kCodeAlphabet.size();
    std::string code;
    while (code.size() < kCodeLength) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1) throw std::runtime_error("the secure random source failed");
        if (byte < kFairLimit) code += kCodeAlphabet[byte % kCodeAlphabet.size()];
    }
    return code;
}

/// Codes are typed by hand, so their case does not matter.
std::string hashOf(std::string code) {
    for (char& letter : code) letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    SHA256(reinterpret_cast<const unsigned char*>(code.data()), code.size(),
           reinterpret_cast<unsigned char*>(hash.data()));
    return hash;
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
    std::filesystem::create_directories(folder);
    sqlite3* database = nullptr;
    const int status = sqlite3_open((folder / "transfers.db").c_str(), &database);
    database_.reset(database);
    check(database, status);
    sqlite3_busy_timeout(database, kBusyTimeoutMs);
    check(database, sqlite3_exec(database, kSchema, nullptr, nullptr, nullptr));
}

RecordStore::Claim RecordStore::add(const std::string& record) {
    const std::string code = newCode();
    const std::scoped_lock lock(mutex_);
    run(database_.get(), "INSERT INTO transfers (code_hash, record) VALUES (?, ?)", hashOf(code), record);
    return {sqlite3_last_insert_rowid(database_.get()), code};
}

bool RecordStore::replace(const Claim& claim, const std::string& record) {
    const std::scoped_lock lock(mutex_);
    run(database_.get(), "UPDATE transfers SET record = ? WHERE id = ? AND code_hash = ?", record, claim.id,
        hashOf(claim.code));
    return sqlite3_changes(database_.get()) == 1;
}

std::optional<std::string> RecordStore::find(const Claim& claim) {
    const std::scoped_lock lock(mutex_);
    return run(database_.get(), "SELECT record FROM transfers WHERE id = ? AND code_hash = ?", claim.id,
               hashOf(claim.code));
}

}  // namespace server
