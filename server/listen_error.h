#pragma once

#include <stdexcept>
#include <string>

namespace server {

struct ListenError : std::runtime_error {
    ListenError(const std::string& address, int port)
        : std::runtime_error("cannot listen on " + address + ":" + std::to_string(port) + "; is it in use?") {}
};

}  // namespace server
