#pragma once

#include <string>
#include <vector>

/// Another of the build's programs, spoken to in lines. It dies with this object, and with this process however that
/// ends.
class ChildProcess {
public:
    /// `program` lies beside the running one.
    ChildProcess(const std::string& program, std::vector<std::string> arguments);
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;

    void writeLine(const std::string& line) const;
    /// Throws std::runtime_error when the child has ended or hangs.
    std::string readLine();

private:
    std::string program_;
    int pid_ = -1;
    int socket_ = -1;
    std::string unread_;
};
