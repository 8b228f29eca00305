// The service as the game's own HTTP client and curl see it.
#include "server/transfer/transfer_service.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <openssl/sha.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/http.h"
#include "platform/json.h"
#include "server/listen_error.h"
#include "tests/support/net_peer.h"
#include "tools/common/temp_folder.h"

namespace {

using nlohmann::json;

// Holds '+', '/' and '=', which a form must escape: a bare '+' would arrive as a space.
const std::string kRecord = "Kz8+/w==";
const json kFail = {{"state", "fail"}};

// Returns what the command writes to its standard output; its exit status is dropped, so a failed
// command shows just by its output.
std::string outputOf(const std::string& command) {
    std::string output;
    const std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    for (int byte; (byte = std::fgetc(pipe.get())) != EOF;) output += static_cast<char>(byte);
    return output;
}

/// The first column of each row, as text.
std::vector<std::string> query(const std::filesystem::path& database, const std::string& sql) {
    // Opens a connection of its own, so it works beside a running service as well as on the file
    // of a stopped one.
    sqlite3* connection = nullptr;
    sqlite3_open(database.c_str(), &connection);
    std::vector<std::string> rows;
    const auto collect = [](void* rows, int, char** columns, char**) {
        static_cast<std::vector<std::string>*>(rows)->push_back(columns[0] ? columns[0] : "");
        return 0;
    };
    EXPECT_EQ(sqlite3_exec(connection, sql.c_str(), collect, &rows, nullptr), SQLITE_OK) << sqlite3_errmsg(connection);
    sqlite3_close(connection);
    return rows;
}

std::string hexSha256(const std::string& text) {
    unsigned char digest[SHA256_DIGEST_LENGTH];
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
    std::string hex;
    // High half first, so the byte 0x4B gives "4B". The capitals match what SQLite's hex()
    // returns, with which the tests compare this.
    for (const unsigned char byte : digest) hex += {"0123456789ABCDEF"[byte >> 4], "0123456789ABCDEF"[byte & 15]};
    return hex;
}

/// A bare TCP connection to the service, from a loopback address of its own.
class RawClient {
public:
    RawClient(const std::string& from, int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{.sin_family = AF_INET};
        inet_pton(AF_INET, from.c_str(), &address.sin_addr);
        // Binding before connecting sets the address the service sees, and with it whose share the
        // connection counts against. The port is still 0 here, so the system picks a free one.
        bind(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        address.sin_port = htons(static_cast<std::uint16_t>(port));
        inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
        isConnected_ = connect(socket_, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    }
    ~RawClient() { close(socket_); }

    bool isConnected() const { return isConnected_; }
    // The service may have closed the connection already; without MSG_NOSIGNAL such a send would
    // raise SIGPIPE and end the whole test program.
    void send(std::string_view bytes) const { ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL); }

    /// True once the service has ended the connection.
    bool isClosed() const {
        pollfd entry{.fd = socket_, .events = POLLIN};
        char byte = 0;
        // Does not wait, and peeks so that nothing is consumed. A result of 0 is an orderly end
        // and -1 a reset; a byte still unread counts as open.
        return poll(&entry, 1, 0) > 0 && recv(socket_, &byte, 1, MSG_DONTWAIT | MSG_PEEK) <= 0;
    }

private:
    int socket_;
    bool isConnected_ = false;
};

// Runs a real service on a data folder of its own and talks to it over HTTP. The members are
// destroyed in reverse order, so the service stops before its folder goes; it is optional so that
// a test can stop it or start another on the same data.
class Transfers : public testing::Test {
protected:
    std::string url(const std::string& request) const {
        return scheme + "://" + loopbackAddress(service->port()) + "/api/" + request;
    }

    /// The reply, or the error as a JSON string.
    json post(const std::string& request, const engine::FormFields& form) const {
        const engine::HttpPost post(url(request), form);
        // The request moves on only while pumpHttp is called, so the wait has to drive it.
        EXPECT_TRUE(waitUntil([&] { return post.isDone(); }, engine::pumpHttp));
        return post.error().empty() ? engine::parseJson(post.body(), "the reply") : json(post.error());
    }

    void upload() {
        const json reply = post("transfer", {{"record", kRecord}});
        // The id comes as a JSON number and goes back as form text. Each upload overwrites id and
        // code, so a test that needs an earlier pair must copy it first.
        id = reply.at("id").dump();
        code = reply.at("code");
    }

    json retrieve() const { return post("retrieve", {{"id", id}, {"code", code}}); }

    TempFolder folder;
    server::TransferOptions options{.dataFolder = folder.path() / "data"};
    std::optional<server::TransferService> service{options};
    std::string scheme = "http", id, code;
};

TEST_F(Transfers, ARecordComesBackUnderItsIdAndCodeAlsoAfterAnUpdateAndARestart) {
    upload();
    EXPECT_EQ(retrieve(), (json{{"state", "ok"}, {"record", kRecord}}));
    const std::string large(60 * 1024, 'A');
    EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", large}}).at("state"), "ok");
    // emplace destroys the running service before it builds the next one on the same folder, so
    // the record must come from disk.
    service.emplace(options);
    EXPECT_EQ(retrieve().at("record"), large);
}

TEST_F(Transfers, AWrongIdAndAWrongCodeGetTheSameAnswerAndChangeNothing) {
    upload();
    const std::string othersCode = post("transfer", {{"record", "AAAA"}}).at("code");
    // In turn: an id that does not exist, a real code that belongs to another record, SQL in the
    // id, SQL in the code, and an id too large for a 64-bit integer.
    const std::pair<std::string, std::string> claims[] = {
        {"999", code}, {id, othersCode}, {id + " OR 1=1", code}, {id, "' OR ''='"}, {std::string(30, '9'), code}};
    for (const auto& [claimedId, claimedCode] : claims) {
        EXPECT_EQ(post("retrieve", {{"id", claimedId}, {"code", claimedCode}}), kFail);
        EXPECT_EQ(post("transferupdate", {{"id", claimedId}, {"code", claimedCode}, {"record", "AAAA"}}), kFail);
    }
    EXPECT_EQ(retrieve().at("record"), kRecord);
}

TEST_F(Transfers, ABadFormIsRejectedAndChangesNothing) {
    upload();
    EXPECT_EQ(post("transfer", {{"other", "AAAA"}}), "HTTP status 400");
    EXPECT_EQ(post("retrieve", {{"id", id}}), "HTTP status 400");
    // Nothing, a length that is no multiple of 4, a character outside Base64, and too much
    // padding. The last is well formed, 66560 = 4 * 16640 characters, so its size alone is what
    // gets it refused.
    const std::pair<std::string, std::string> records[] = {
        {"", "400"}, {"AAA", "400"}, {"A*AA", "400"}, {"A===", "400"}, {std::string(65 * 1024, 'A'), "413"}};
    for (const auto& [record, status] : records) {
        EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", record}}), "HTTP status " + status);
    }
    // A chunked body states no length in advance, so the limit has to hold while the body is being
    // read.
    const std::string chunked = "curl -s -o /dev/null -w '%{http_code}' -H 'Transfer-Encoding: chunked' -d record=";
    EXPECT_EQ(outputOf(chunked + std::string(65 * 1024, 'A') + " " + url("transfer")), "413");
    EXPECT_EQ(retrieve().at("record"), kRecord);
}

TEST_F(Transfers, CodesAreLongEasyToReadAndNeverOnDisk) {
    upload();
    EXPECT_GE(code.size(), 10u);
    EXPECT_EQ(code.find_first_of("0O1Il"), std::string::npos);
    std::string onDisk;
    for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
        std::ifstream file(entry.path(), std::ios::binary);
        onDisk.append(std::istreambuf_iterator<char>(file), {});
    }
    // Finding the record proves that the search sees what was stored; without that, not finding
    // the code would mean nothing.
    EXPECT_NE(onDisk.find(kRecord), std::string::npos);
    EXPECT_EQ(onDisk.find(code), std::string::npos);
}

TEST_F(Transfers, TheFilesAreTheOwnersAloneAndACodeIsKeptOnlyAsASaltedSlowHash) {
    // The fixture's service has already made the folder, so it is removed and made again under a
    // umask of 022, which by itself would leave files readable by others. The umask belongs to the
    // whole process and is put back at once.
    service.reset();
    std::filesystem::remove_all(options.dataFolder);
    const mode_t usual = umask(022);
    service.emplace(options);
    umask(usual);
    upload();
    const std::string firstCode = code;
    upload();

    using std::filesystem::perms;
    std::vector<std::string> names;
    EXPECT_EQ(std::filesystem::status(options.dataFolder).permissions(), perms::owner_all);
    for (const auto& entry : std::filesystem::directory_iterator(options.dataFolder)) {
        names.push_back(entry.path().filename());
        EXPECT_EQ(entry.status().permissions() & (perms::group_all | perms::others_all), perms::none) << names.back();
    }
    std::ranges::sort(names);
    // The last two belong to SQLite's write-ahead log and are there while the database is open, so
    // the list is taken with the service running.
    EXPECT_EQ(names, (std::vector<std::string>{"transfers.db", "transfers.db-shm", "transfers.db-wal"}));

    const std::vector<std::string> stored =
        query(options.dataFolder / "transfers.db", "SELECT hex(code_hash) FROM transfers ORDER BY id");
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_NE(stored[0], hexSha256(firstCode));
    EXPECT_NE(stored[1], hexSha256(code));
    EXPECT_GT(stored[0].size(), hexSha256(code).size()) << "salt and digest";
    // The first 42 hex digits are 21 bytes. If two codes shared a salt, their stored values could
    // begin alike.
    EXPECT_NE(stored[0].substr(0, 42), stored[1].substr(0, 42)) << "each code has a salt of its own";
}

TEST_F(Transfers, ADatabaseOfAnEarlierServerIsNarrowedToItsOwnerAndItsCodesStillWork) {
    // The first service has made the table; it is stopped so that an old row can be put in and the
    // file's mode widened before the next one starts.
    service.reset();
    const std::filesystem::path database = options.dataFolder / "transfers.db";
    // As the server once kept a code: a bare SHA-256 of it in capitals, in a file that anyone could read.
    query(database,
          "INSERT INTO transfers (code_hash, record) VALUES (X'" + hexSha256("K4WHT9ACXM3P") + "', '" + kRecord + "')");
    chmod(database.c_str(), 0644);
    service.emplace(options);
    EXPECT_EQ(std::filesystem::status(database).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);

    id = "1";
    // The stored hash is of the capitals, so this also shows that a code may be typed in small
    // letters.
    code = "k4wht9acxm3p";
    EXPECT_EQ(retrieve().at("record"), kRecord);
    // The first good retrieve has replaced the bare hash. The update and retrieve below go through
    // the new one, and a code that differs in its last letter still fails.
    const std::vector<std::string> stored = query(database, "SELECT hex(code_hash) FROM transfers");
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_NE(stored[0], hexSha256("K4WHT9ACXM3P")) << "stored anew, salted";
    EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", "AAAA"}}).at("state"), "ok");
    EXPECT_EQ(retrieve().at("record"), "AAAA");
    code = "K4WHT9ACXM3Y";
    EXPECT_EQ(retrieve(), kFail);
}

TEST_F(Transfers, AGoodRequestIsAnsweredWhileSlowAndIdleClientsHoldTheirConnections) {
    using Clock = std::chrono::steady_clock;
    // Spread over enough addresses that each stays within its share, so the service holds every one of them.
    std::vector<std::unique_ptr<RawClient>> slow, idle;
    for (int i = 0; i < 200; ++i) {
        auto& group = i % 2 ? slow : idle;
        group.push_back(std::make_unique<RawClient>("127.0.2." + std::to_string(i / 4 + 1), service->port()));
        ASSERT_TRUE(group.back()->isConnected());
    }
    // From one address only a few are held, and the rest are closed unanswered.
    std::vector<std::unique_ptr<RawClient>> crowd;
    for (int i = 0; i < 40; ++i) crowd.push_back(std::make_unique<RawClient>("127.0.3.1", service->port()));

    // There is no blank line at the end, so the request stays unfinished even when trickle starts
    // again from its first byte. At two bytes a second its 46 bytes last 23 seconds.
    const std::string request = "POST /api/retrieve HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    std::size_t sent = 0;
    auto nextByte = Clock::now();
    const auto trickle = [&] {
        if (Clock::now() < nextByte) return;
        nextByte += std::chrono::milliseconds(500);
        for (const auto& client : slow) client->send(request.substr(sent % request.size(), 1));
        ++sent;
    };
    trickle();

    const auto asked = Clock::now();
    upload();
    const double seconds = std::chrono::duration<double>(Clock::now() - asked).count();
    std::cout << "answered in " << seconds << " s\n";
    EXPECT_FALSE(code.empty());
    const auto closedIn = [](const auto& clients) { return std::ranges::count_if(clients, &RawClient::isClosed); };
    // Checked right after the upload: had the service answered only once it had dropped some of
    // these clients, the count would not be 0.
    EXPECT_EQ(closedIn(slow) + closedIn(idle), 0) << "the answer came once they were let go";
    // Eight of the 40 are held, which leaves 32 closed.
    EXPECT_TRUE(waitUntil([&] { return closedIn(crowd) == 32; }));

    // An idle one ends after the time-out for a read, and a slow one, which reads well enough, after its lifetime.
    EXPECT_TRUE(waitUntil([&] { return closedIn(idle) == 100; }, trickle));
    const double idleEnd = std::chrono::duration<double>(Clock::now() - asked).count();
    EXPECT_TRUE(waitUntil([&] { return closedIn(slow) == 100; }, trickle));
    const double slowEnd = std::chrono::duration<double>(Clock::now() - asked).count();
    EXPECT_LT(idleEnd, slowEnd);
}

// The pace itself, on a clock of the test's own: a request beyond it counts nothing, and says how long to wait.
TEST(RequestPace, AnAddressHasItsBurstThenOneAnIntervalAndAnotherAddressItsOwn) {
    using namespace std::chrono_literals;
    server::RequestPace pace({.burst = 3, .interval = 1s});
    const auto start = server::RequestPace::Clock::now();
    // No value from wait means that the request may go ahead, which is read here as a wait of 0.
    const auto waitAt = [&](const std::string& address, std::chrono::milliseconds after) {
        return pace.wait(address, start + after).value_or(0ms);
    };
    for (int i = 0; i < 3; ++i) EXPECT_EQ(waitAt("a", 0ms), 0ms);
    // The burst of three is spent, so the next is due at 1 s. At 400 ms there are 600 ms left: the
    // refused request did not push it back. The one let through at 1 s spends what had grown, and
    // the wait is a full second again.
    EXPECT_EQ(waitAt("a", 0ms), 1s);
    EXPECT_EQ(waitAt("a", 400ms), 600ms);
    EXPECT_EQ(waitAt("b", 400ms), 0ms);
    EXPECT_EQ(waitAt("a", 1s), 0ms);
    EXPECT_EQ(waitAt("a", 1s), 1s);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(waitAt("a", 9s), 0ms) << "rested, it has its burst again";
}

// One address may try codes and make records only at a pace: a code typed wrong a few times and a record saved and
// moved again and again keep their answers, while guessing codes and filling the disk with records are soon refused,
// even the right code, and nobody else is held back for it.
TEST_F(Transfers, OneAddressTriesCodesAndMakesRecordsOnlyAtAPace) {
    // Three records, five wrong guesses, an update and a retrieve all fit in the allowance; the
    // refusals begin further down.
    for (int i = 0; i < 3; ++i) upload();
    const engine::FormFields guess = {{"id", id}, {"code", "K4WHT9ACXM3P"}};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(post("retrieve", guess), kFail);
    EXPECT_EQ(post("transferupdate", {{"id", id}, {"code", code}, {"record", "AAAA"}}).at("state"), "ok");
    EXPECT_EQ(retrieve().at("record"), "AAAA");

    const json refused = "HTTP status 429";
    const auto isRefusedWithin = [&](int tries, const std::string& request, const engine::FormFields& form) {
        // Stops at the first refusal, so the test needs no exact allowance, just one below 100
        // tries.
        for (int i = 0; i < tries; ++i)
            if (post(request, form) == refused) return true;
        return false;
    };
    EXPECT_TRUE(isRefusedWithin(100, "retrieve", guess));
    EXPECT_EQ(retrieve(), refused);
    EXPECT_TRUE(isRefusedWithin(100, "transfer", {{"record", kRecord}}));
    // curl sends from another loopback address, which has an allowance of its own, so the right
    // code works there while the first address is still refused.
    const std::string elsewhere = "curl -s --interface 127.0.0.9 -d id=" + id + " -d code=" + code + " ";
    EXPECT_EQ(engine::parseJson(outputOf(elsewhere + url("retrieve")), "the reply").at("record"), "AAAA");
}

TEST_F(Transfers, ASecondServiceCannotShareThePort) {
    options.port = service->port();
    EXPECT_THROW(server::TransferService{options}, server::ListenError);
}

TEST_F(Transfers, WithACertificateItSpeaksTlsAndTheGameRefusesOneItDoesNotTrust) {
    options.certificate = folder.path() / "certificate.pem";
    options.key = folder.path() / "key.pem";
    outputOf(
        "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -subj /CN=test "
        "-addext subjectAltName=IP:127.0.0.1 -out " +
        options.certificate + " -keyout " + options.key + " 2>&1");
    service.emplace(options);
    scheme = "https";

    // curl is told to trust this very certificate, which shows that TLS works. The game's client
    // is not, so its post ends in an error that names the certificate.
    const std::string trusting = "curl -s --cacert " + options.certificate + " -d record=AAAA " + url("transfer");
    EXPECT_EQ(engine::parseJson(outputOf(trusting), "curl's reply").at("id"), 1);
    EXPECT_NE(post("transfer", {{"record", kRecord}}).dump().find("certificate"), std::string::npos);
}

}  // namespace
