#pragma once

#include <thread>

/// A bad network made on loopback: a UDP port that passes datagrams to another, late and with some missing.
class LossyProxy {
public:
    /// The delay and the share lost (0 to 1) apply in each direction.
    LossyProxy(int targetPort, int delayMs, double loss);

    int port() const { return port_; }

private:
    int port_ = 0;
    std::jthread thread_;
};
