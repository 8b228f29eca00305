#pragma once

#include <cerrno>
#include <string>
#include <system_error>

namespace server {

/// Thrown straight after the failed bind, while errno still says why.
struct ListenError : std::system_error {
    ListenError(const std::string& address, int port, int reason = errno)
        : std::system_error(reason, std::generic_category(),
                            "cannot listen on " + address + ":" + std::to_string(port)) {}

    bool isPortInUse() const { return code() == std::errc::address_in_use; }
};

}  // namespace server
