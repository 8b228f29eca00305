#pragma once

#include <atomic>
#include <string>
#include <thread>

/// A bad network made on loopback: a UDP port that passes datagrams to another, late and with some missing.
class LossyProxy {
public:
    /// One packet that the network loses again and again: the first `times` datagrams that hold `bytes` and go the
    /// given way go missing, whatever else gets through.
    struct Snag {
        std::string bytes;
        int times = 0;
        bool isOnWayBack = false;
    };

    /// The delay and the share lost (0 to 1) apply in each direction.
    LossyProxy(int targetPort, int delayMs, double loss);
    LossyProxy(int targetPort, int delayMs, double loss, Snag snag);

    int port() const { return port_; }
    /// How many more of the snagged datagrams it will lose.
    int snagsLeft() const { return snagsLeft_; }

private:
    int port_ = 0;
    std::atomic<int> snagsLeft_;
    std::jthread thread_;
};
