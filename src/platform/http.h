#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {

using FormFields = std::vector<std::pair<std::string, std::string>>;

/// A form post that runs beside the frames. Destroying it abandons the request. Certificates are always checked.
class HttpPost {
public:
    HttpPost(const std::string& url, const FormFields& form);
    ~HttpPost();

    bool isDone() const;
    /// What went wrong on the network, or the status of a reply that is not a success; empty when all went well.
    const std::string& error() const;
    const std::string& body() const;
    /// The seconds that a refused reply asks to be waited before asking again, or 0 when it names none.
    long retryAfterSeconds() const;

    struct Transfer;

private:
    std::unique_ptr<Transfer> transfer_;
};

/// Moves every request on as far as it can go without waiting.
void pumpHttp();

}  // namespace engine
