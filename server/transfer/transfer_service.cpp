/*
 * Serves three POST routes that create, overwrite and return stored records, answering in JSON.
 * `route` wraps each answer function in one handler: the sender's pace is checked, then the body
 * is read and parsed, then the store is asked. A `Rejection` thrown on the way becomes an error
 * status, any other standard exception a 500. The constructor binds the port before it starts the
 * listening thread; the destructor stops the loop, then joins.
 */
#include "server/transfer/transfer_service.h"

#include <httplib.h>

#include <charconv>
#include <iostream>
#include <nlohmann/json.hpp>

#include "server/listen_error.h"
#include "server/transfer/guarded_http.h"

namespace server {
namespace {

using Form = httplib::Params;
using nlohmann::json;

constexpr std::size_t kMaxBodyBytes = 64 * 1024;

/// The client's fault, with the HTTP status that says so.
struct Rejection {
    int status;
    std::string reason;
};

// An empty value counts as missing. The result points into `form`, which must outlive it.
const std::string& field(const Form& form, const std::string& name) {
    const auto found = form.find(name);
    if (found == form.end() || found->second.empty()) throw Rejection{400, "the form lacks " + name};
    return found->second;
}

// "QQ==" passes; "Q===" fails, since only two '=' are stripped. A '+' must arrive as %2B, because
// form decoding turns a bare one into a space.
bool isBase64(std::string_view text) {
    if (text.size() % 4 != 0) return false;
    for (int i = 0; i < 2 && text.ends_with('='); ++i) text.remove_suffix(1);
    return std::ranges::all_of(text, [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '/'; });
}

const std::string& recordOf(const Form& form) {
    const std::string& record = field(form, "record");
    if (!isBase64(record)) throw Rejection{400, "the record is not Base64"};
    return record;
}

/// An id that is no number is just a wrong id: it becomes 0, which no record has.
RecordStore::Claim claimOf(const Form& form) {
    RecordStore::Claim claim{.code = field(form, "code")};
    const std::string& id = field(form, "id");
    const char* end = id.data() + id.size();
    // "12x" stops at the x and is reset to 0. A number too large for 64 bits is read to its end
    // but leaves `claim.id` untouched, so still 0.
    if (std::from_chars(id.data(), end, claim.id).ptr != end) claim.id = 0;
    return claim;
}

// The reply is the one chance to learn the code, as the store keeps only its hash.
json transfer(RecordStore& store, const Form& form) {
    const RecordStore::Claim claim = store.add(recordOf(form));
    return {{"id", claim.id}, {"code", claim.code}};
}

// Both arguments are checked before `replace` runs, so a malformed record costs no slow hash.
json transferUpdate(RecordStore& store, const Form& form) {
    return {{"state", store.replace(claimOf(form), recordOf(form)) ? "ok" : "fail"}};
}

// A wrong id and a wrong code give the same "fail", so the reply does not tell which ids exist.
json retrieve(RecordStore& store, const Form& form) {
    const std::optional<std::string> record = store.find(claimOf(form));
    if (!record) return {{"state", "fail"}};
    return {{"state", "ok"}, {"record", *record}};
}

/// Read here rather than by the library, whose own limit for forms is too small and misses chunked bodies.
Form readForm(const httplib::Request& request, const httplib::ContentReader& readContent) {
    if (request.is_multipart_form_data()) throw Rejection{415, "the form must be URL-encoded"};
    std::string body;
    // A chunked body announces no length and counts as 0 here, so the bytes are also counted as
    // they arrive. Exactly 65536 bytes still pass.
    bool isTooLarge = request.get_header_value<std::uint64_t>("Content-Length") > kMaxBodyBytes;
    const bool isComplete = readContent([&](const char* bytes, std::size_t count) {
        isTooLarge |= body.append(bytes, count).size() > kMaxBodyBytes;
        return !isTooLarge;
    });
    // Tested first, because stopping the reader for size makes the body look incomplete too.
    if (isTooLarge) throw Rejection{413, "the body is over 64 KiB"};
    if (!isComplete) throw Rejection{400, "the body is cut short"};
    Form form;
    httplib::detail::parse_query_text(body, form);
    return form;
}

/// Before the form is read, and before any code is hashed.
void keepPace(RequestPace& pace, const httplib::Request& request, httplib::Response& response) {
    const std::optional<std::chrono::milliseconds> wait = pace.wait(request.remote_addr);
    if (!wait) return;
    // Rounded up, as the header takes whole seconds: 2500 ms gives 3, where 2 would bring the
    // client back too early.
    response.set_header("Retry-After", std::to_string(std::chrono::ceil<std::chrono::seconds>(*wait).count()));
    throw Rejection{429, "too many requests from this address"};
}

// The handler keeps references to `store` and `pace`, so both must outlive the server.
httplib::Server::HandlerWithContentReader route(RecordStore& store, RequestPace& pace,
                                                json (*answer)(RecordStore&, const Form&)) {
    return [&store, &pace, answer](const httplib::Request& request, httplib::Response& response,
                                   const httplib::ContentReader& readContent) {
        json reply;
        try {
            keepPace(pace, request, response);
            reply = answer(store, readForm(request, readContent));
        } catch (const Rejection& rejection) {
            response.status = rejection.status;
            reply = {{"error", rejection.reason}};
        } catch (const std::exception& fault) {
            // The details go to the log only; the client gets a fixed text.
            std::cerr << "brawlvane-server: " << fault.what() << '\n';
            response.status = 500;
            reply = {{"error", "the server failed"}};
        }
        response.set_content(reply.dump(), "application/json");
    };
}

/// The library's default would let a second server share the port and take half of the requests.
void claimPortAlone(socket_t socket) {
    const int yes = 1;
    // On Linux this still lets a restarted server bind while old connections linger in TIME_WAIT.
    setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof yes);
}

int bindPort(httplib::Server& http, const TransferOptions& options) {
    int port = options.port;
    if (port == 0) {
        port = http.bind_to_any_port(options.listenAddress);
    } else if (!http.bind_to_port(options.listenAddress, port)) {
        port = -1;
    }
    // Reports the port that was asked for, since `port` is -1 by now.
    if (port < 0) throw ListenError(options.listenAddress, options.port);
    return port;
}

}  // namespace

TransferService::TransferService(const TransferOptions& options)
    : store_(options.dataFolder),
      codeTries_(options.requests.codeTries),
      newRecords_(options.requests.newRecords),
      http_(makeGuardedServer(options.limits, options.certificate, options.key)) {
    http_->Post("/api/transfer", route(store_, newRecords_, transfer));
    // Updates and retrieves share one pace, so alternating between them gains no extra tries at a
    // code.
    http_->Post("/api/transferupdate", route(store_, codeTries_, transferUpdate));
    http_->Post("/api/retrieve", route(store_, codeTries_, retrieve));
    http_->set_payload_max_length(kMaxBodyBytes);
    // Must come before the bind, which creates the socket these options apply to.
    http_->set_socket_options(claimPortAlone);
    port_ = bindPort(*http_, options);
    thread_ = std::thread([this] { http_->listen_after_bind(); });
    // A stop that came before the loop had begun would be lost.
    while (!http_->is_running()) std::this_thread::yield();
}

TransferService::~TransferService() {
    http_->stop();
    // The thread uses the members, so it must end before they are destroyed.
    thread_.join();
}

}  // namespace server
