#pragma once

#include <optional>
#include <string>
#include <vector>

// A program started by a test, without a shell, with its standard error collected; killed if the test leaves
// it running. A command without a slash is looked up on PATH.
class CHILD_PROCESS {
public:
    explicit CHILD_PROCESS(const std::vector<std::string>& command,
                           const std::vector<std::string>& extra_env = {});
    ~CHILD_PROCESS();
    CHILD_PROCESS(const CHILD_PROCESS&) = delete;
    CHILD_PROCESS& operator=(const CHILD_PROCESS&) = delete;

    int pid() const { return pid_; }

    // The exit code once the program has ended by itself within timeout_ms; 128 + N when signal N ended it;
    // nothing if it is still running.
    std::optional<int> wait_for_exit(int timeout_ms);
    bool running();
    void send_signal(int signal);

    // Everything the program wrote to standard error so far.
    std::string error_output();

private:
    int pid_ = -1;
    int stderr_fd_ = -1;
    std::optional<int> status_;
    std::string stderr_;
};
