#pragma once
// Running the outside tools the tests drive the desktop with, and the game itself.

#include <chrono>
#include <string>
#include <sys/types.h>
#include <vector>

namespace e2e {

using namespace std::chrono_literals;

struct CommandResult {
    int status = -1; // exit code, or -1 when the command did not end by itself
    std::string out; // what it wrote to its standard output
};

// Runs a command to its end and collects its output. A command that hangs (an X server
// gone away) is killed after the timeout, so no test can stall on a tool.
CommandResult RunCommand(const std::vector<std::string>& argv,
                         std::chrono::milliseconds timeout = 20s);

// A child process that runs beside the test, its output going to a log file. The
// destructor kills it if it is still running, by its own process id.
class ChildProcess {
  public:
    ChildProcess() = default;
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    // Starts argv[0] (searched on PATH) with extra environment settings "NAME=value".
    // keepFd, when not -1, stays open in the child under its own number.
    void Start(const std::vector<std::string>& argv, const std::string& logPath,
               const std::vector<std::string>& env = {}, int keepFd = -1);

    bool Running();
    // Waits for the process to end; false when it is still running after the timeout.
    bool WaitForExit(std::chrono::milliseconds timeout);
    // The exit code once it has ended (-1 when it was killed by a signal).
    int ExitCode() const { return exitCode_; }
    pid_t Pid() const { return pid_; }
    void Kill();

  private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int exitCode_ = -1;
};

} // namespace e2e
