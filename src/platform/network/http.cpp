/*
 * Runs form POSTs side by side on one shared curl pool without blocking the caller. The
 * constructor only queues a request; pumpHttp moves the data and hands each finished transfer to
 * finish, which records the outcome that the accessors return. Until pumpHttp is called
 * repeatedly, a queued request makes no progress. Destroying an HttpPost abandons its request if
 * it is still running.
 */
#include "platform/http.h"

#include <curl/curl.h>

#include <algorithm>

namespace engine {

// Curl holds raw pointers to this object and to its body, so it must stay at one address until the
// handle has left the pool.
struct HttpPost::Transfer {
    CURL* handle = nullptr;
    bool isDone = false;
    std::string error;
    std::string body;
    long retryAfterSeconds = 0;
};

namespace {

constexpr long kConnectTimeoutSeconds = 10;
constexpr long kTotalTimeoutSeconds = 30;
constexpr std::size_t kMaxReplyBytes = 1024 * 1024;
/// A reply may ask for any wait; none longer than this is taken from it.
constexpr curl_off_t kLongestRetryAfterSeconds = 3600;

// Made for the first request and kept for the life of the process, since requests may end during its exit.
CURLM* pool = nullptr;

std::string escape(const std::string& text) {
    // The text comes from curl's allocator and must go back through curl_free. A failed escape
    // yields an empty string.
    const std::unique_ptr<char, void (*)(void*)> escaped(
        curl_easy_escape(nullptr, text.c_str(), static_cast<int>(text.size())), curl_free);
    return escaped ? escaped.get() : "";
}

std::string encodeForm(const FormFields& form) {
    std::string body;
    // Names and values are escaped before joining, so separators inside them cannot split a field:
    // a = "1 2" and b = "x&y" become a=1%202&b=x%26y.
    for (const auto& [name, value] : form) body += (body.empty() ? "" : "&") + escape(name) + "=" + escape(value);
    return body;
}

// Curl may call this many times for one reply. The unnamed argument is the item size, which curl
// fixes at 1, so `count` is in bytes.
std::size_t appendToBody(char* bytes, std::size_t, std::size_t count, void* target) {
    std::string& body = *static_cast<std::string*>(target);
    // Returning less than was offered makes curl end the transfer with a write error, which finish
    // records. The body keeps the pieces that came before.
    if (body.size() + count > kMaxReplyBytes) return 0;
    body.append(bytes, count);
    return count;
}

void finish(CURL* handle, CURLcode result) {
    HttpPost::Transfer* transfer = nullptr;
    long status = 0;
    // The pointer that the constructor stored with CURLOPT_PRIVATE leads from the curl handle back
    // to its request.
    curl_easy_getinfo(handle, CURLINFO_PRIVATE, &transfer);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
    transfer->isDone = true;
    curl_off_t retryAfter = 0;
    // Read before success is judged, so that a refusal such as status 503 still passes on its
    // wait. Without a usable header the field stays 0.
    if (curl_easy_getinfo(handle, CURLINFO_RETRY_AFTER, &retryAfter) == CURLE_OK && retryAfter > 0)
        transfer->retryAfterSeconds = static_cast<long>(std::min<curl_off_t>(retryAfter, kLongestRetryAfterSeconds));
    // Curl counts any complete HTTP reply as a success here, so the status needs its own test: 204
    // / 100 is 2 and passes, 404 / 100 is 4 and fails. The body is kept either way.
    if (result != CURLE_OK) {
        transfer->error = curl_easy_strerror(result);
    } else if (status / 100 != 2) {
        transfer->error = "HTTP status " + std::to_string(status);
    }
}

}  // namespace

HttpPost::HttpPost(const std::string& url, const FormFields& form) : transfer_(std::make_unique<Transfer>()) {
    // If the start fails, the pool stays null and the next request tries again.
    if (!pool && curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK) pool = curl_multi_init();
    CURL* handle = transfer_->handle = pool ? curl_easy_init() : nullptr;
    if (!handle) {
        // Already done with an error, so a caller that polls isDone() does not wait forever.
        transfer_->isDone = true;
        transfer_->error = "The HTTP client could not start";
        return;
    }
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_NOPROXY, "localhost,127.0.0.1");
    // Curl must copy the form, because the temporary string is gone after this statement. Setting
    // it also makes the request a POST.
    curl_easy_setopt(handle, CURLOPT_COPYPOSTFIELDS, encodeForm(form).c_str());
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, kConnectTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_TIMEOUT, kTotalTimeoutSeconds);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    // Abandoning a request must not wait for a name look-up that is still running.
    curl_easy_setopt(handle, CURLOPT_QUICK_EXIT, 1L);
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, appendToBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer_->body);
    curl_easy_setopt(handle, CURLOPT_PRIVATE, transfer_.get());
    curl_multi_add_handle(pool, handle);
}

HttpPost::~HttpPost() {
    // The handle is null when the constructor could not start, and then nothing was added to the
    // pool.
    if (!transfer_->handle) return;
    // Leaving the pool comes before the cleanup, and both before the Transfer is freed, so curl no
    // longer writes into its body.
    curl_multi_remove_handle(pool, transfer_->handle);
    curl_easy_cleanup(transfer_->handle);
}

bool HttpPost::isDone() const {
    return transfer_->isDone;
}

const std::string& HttpPost::error() const {
    return transfer_->error;
}

const std::string& HttpPost::body() const {
    return transfer_->body;
}

long HttpPost::retryAfterSeconds() const {
    return transfer_->retryAfterSeconds;
}

void pumpHttp() {
    if (!pool) return;
    int remaining = 0;
    curl_multi_perform(pool, &remaining);
    // Several transfers may end in one pump, so the queue is emptied. Finished handles stay in the
    // pool until their HttpPost is destroyed.
    while (const CURLMsg* message = curl_multi_info_read(pool, &remaining)) {
        if (message->msg == CURLMSG_DONE) finish(message->easy_handle, message->data.result);
    }
}

}  // namespace engine
