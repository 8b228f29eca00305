#pragma once

#include <thread>

#include "server/transfer/guarded_http.h"
#include "server/transfer/record_store.h"
#include "server/transfer/request_pace.h"

namespace httplib {
class Server;
}

namespace server {

struct TransferOptions {
    std::string listenAddress = "127.0.0.1";
    /// 0 takes any free port.
    int port = 0;
    std::filesystem::path dataFolder;
    /// PEM files; with them the service speaks TLS only.
    std::string certificate;
    std::string key;
    ConnectionLimits limits;
    RequestLimits requests;
};

/// The record transfer over HTTP, served by threads of its own from construction to destruction.
class TransferService {
public:
    /// Throws `ListenError` when the port cannot be had, and `std::runtime_error` when a file cannot be used.
    explicit TransferService(const TransferOptions& options);
    ~TransferService();

    int port() const { return port_; }

private:
    RecordStore store_;
    RequestPace codeTries_, newRecords_;
    std::unique_ptr<httplib::Server> http_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace server
