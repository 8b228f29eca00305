#include "tools/common/online/child_process.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

#include "platform/paths.h"

namespace {

constexpr int kPatienceMs = 90'000;

/// Runs between fork and exec, where nothing may allocate.
[[noreturn]] void become(char* const* command, int socket, pid_t parent) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    const bool isOrphan = getppid() != parent;
    if (!isOrphan && dup2(socket, STDIN_FILENO) >= 0 && dup2(socket, STDOUT_FILENO) >= 0) execv(command[0], command);
    _exit(127);
}

}  // namespace

ChildProcess::ChildProcess(const std::string& program, std::vector<std::string> arguments) : program_(program) {
    std::string path = engine::programFolder() + "/" + program;
    if (access(path.c_str(), X_OK) != 0) throw std::runtime_error(path + " has not been built");
    std::vector<char*> command{path.data()};
    for (std::string& argument : arguments) command.push_back(argument.data());
    command.push_back(nullptr);

    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("Out of sockets");
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) become(command.data(), ends[1], parent);
    close(ends[1]);
    socket_ = ends[0];
    if (pid_ > 0) return;
    close(socket_);
    throw std::runtime_error("Cannot start " + program);
}

ChildProcess::~ChildProcess() {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
    close(socket_);
}

void ChildProcess::writeLine(const std::string& line) const {
    // A child that has ended is noticed by the next read.
    send(socket_, (line + '\n').data(), line.size() + 1, MSG_NOSIGNAL);
}

std::string ChildProcess::readLine() {
    while (unread_.find('\n') == std::string::npos) {
        pollfd wanted{.fd = socket_, .events = POLLIN};
        if (poll(&wanted, 1, kPatienceMs) == 0) throw std::runtime_error(program_ + " hangs");
        char buffer[8192];
        const ssize_t count = read(socket_, buffer, sizeof buffer);
        if (count <= 0) throw std::runtime_error(program_ + " has ended unexpectedly");
        unread_.append(buffer, count);
    }
    const std::string line = unread_.substr(0, unread_.find('\n'));
    unread_.erase(0, line.size() + 1);
    return line;
}
