/*
 * Starts a command in a forked child whose standard error runs into a pipe, and tracks it until it
 * has ended. Waiting, signalling and destruction go through running(), which collects the exit
 * status the first time the child is found ended and keeps it in status_. Text from the pipe moves
 * into stderr_ only when error_output() is called.
 */
#include "tests/support/child_process.h"

#include "tests/support/settle_until.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

CHILD_PROCESS::CHILD_PROCESS(const std::vector<std::string>& command,
                             const std::vector<std::string>& extra_env) {
    int pipe_fds[2];
    // Both ends close on exec, but the copy that dup2 makes on standard error does not inherit
    // that flag and stays open in the started program.
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) {
        throw std::runtime_error("pipe failed");
    }
    pid_ = fork();
    if (pid_ < 0) {
        throw std::runtime_error("fork failed");
    }
    if (pid_ == 0) {
        dup2(pipe_fds[1], STDERR_FILENO);
        for (const std::string& assignment : extra_env) {
            putenv(const_cast<char*>(assignment.c_str()));
        }
        std::vector<char*> argv;
        argv.reserve(command.size() + 1);
        for (const std::string& word : command) {
            argv.push_back(const_cast<char*>(word.c_str()));
        }
        argv.push_back(nullptr);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    close(pipe_fds[1]);
    stderr_fd_ = pipe_fds[0];
    // An empty pipe now makes read fail at once, so error_output() does not block while the
    // program still runs.
    fcntl(stderr_fd_, F_SETFL, O_NONBLOCK);
}

CHILD_PROCESS::~CHILD_PROCESS() {
    if (running()) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (stderr_fd_ >= 0) {
        close(stderr_fd_);
    }
}

std::optional<int> CHILD_PROCESS::wait_for_exit(int timeout_ms) {
    settle_until({}, [this] { return !running(); }, timeout_ms, 5);
    return status_;
}

bool CHILD_PROCESS::running() {
    if (status_) {
        return false;
    }
    int status = 0;
    // waitpid hands out the status only once, hence the copy in status_; a child ended by signal 9
    // yields 137.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        status_ = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        return false;
    }
    return true;
}

void CHILD_PROCESS::send_signal(int signal) {
    if (running()) {
        kill(pid_, signal);
    }
}

std::string CHILD_PROCESS::error_output() {
    char buffer[4096];
    for (;;) {
        const ssize_t n = read(stderr_fd_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        stderr_.append(buffer, std::size_t(n));
    }
    return stderr_;
}
