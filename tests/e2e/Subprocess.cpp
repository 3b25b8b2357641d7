/*
 * Starts programs with fork and exec, either to completion with their output collected, or beside
 * the caller with their output in a log. Both ways merge the environment before the fork and end
 * in the same exec helper in the child. For a ChildProcess, Start must come first. Running then
 * polls without blocking and records the end of the process, and WaitForExit, Kill and the
 * destructor all rely on it.
 */
#include "Subprocess.h"

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace e2e {

namespace {

using Clock = std::chrono::steady_clock;

// The pointers borrow the strings' own storage, so the argument must outlive the result. The
// closing null is the end mark exec needs.
std::vector<char*> CStrings(const std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (const std::string& s : strings)
        out.push_back(const_cast<char*>(s.c_str()));
    out.push_back(nullptr);
    return out;
}

// The test's own environment with the given "NAME=value" settings put over it.
std::vector<std::string> MergedEnvironment(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        // With "LC_ALL=C" in extra, an inherited "LC_ALL=de_DE" has the same name before '=' and
        // is dropped, so the name is not listed twice.
        const std::string name = entry.substr(0, entry.find('='));
        bool overridden = false;
        for (const std::string& x : extra)
            overridden |= x.substr(0, x.find('=')) == name;
        if (!overridden) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

[[noreturn]] void ExecOrDie(const std::vector<std::string>& argv,
                            const std::vector<std::string>& env) {
    std::vector<char*> args = CStrings(argv);
    std::vector<char*> envp = CStrings(env);
    execvpe(args[0], args.data(), envp.data());
    // Reached only when exec fails. _exit skips the exit handlers and stream buffers the child
    // copied from its parent.
    _exit(127);
}

int DecodeStatus(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

CommandResult RunCommand(const std::vector<std::string>& argv, std::chrono::milliseconds timeout) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::vector<std::string> env = MergedEnvironment({});
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        // The copy made by dup2 does not inherit O_CLOEXEC, so it survives the exec while both
        // pipe ends close.
        dup2(fds[1], STDOUT_FILENO);
        const int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDERR_FILENO);
        ExecOrDie(argv, env);
    }
    // While the parent held this write end open, read would never report end of file.
    close(fds[1]);

    CommandResult result;
    const auto deadline = Clock::now() + timeout;
    bool timedOut = false;
    for (;;) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0) {
            timedOut = true;
            break;
        }
        pollfd p{fds[0], POLLIN, 0};
        // A timeout or an interrupted poll goes back to the deadline check.
        if (poll(&p, 1, static_cast<int>(left.count())) <= 0) continue;
        char buf[65536];
        const ssize_t n = read(fds[0], buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        result.out.append(buf, static_cast<size_t>(n));
    }
    close(fds[0]);
    if (timedOut) kill(pid, SIGKILL);
    int status = 0;
    waitpid(pid, &status, 0);
    result.status = timedOut ? -1 : DecodeStatus(status);
    return result;
}

ChildProcess::~ChildProcess() {
    Kill();
}

void ChildProcess::Start(const std::vector<std::string>& argv, const std::string& logPath,
                         const std::vector<std::string>& env, int keepFd) {
    const std::vector<std::string> merged = MergedEnvironment(env);
    const int log = open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (log < 0) throw std::runtime_error("cannot create " + logPath);
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork failed");
    if (pid_ == 0) {
        dup2(log, STDOUT_FILENO);
        dup2(log, STDERR_FILENO);
        // Clears close-on-exec in the child alone; the parent's descriptor keeps its flag.
        if (keepFd >= 0) fcntl(keepFd, F_SETFD, 0);
        ExecOrDie(argv, merged);
    }
    close(log);
    ended_ = false;
    exitCode_ = -1;
}

bool ChildProcess::Running() {
    if (pid_ < 0 || ended_) return false;
    int status = 0;
    // A successful waitpid reaps the child, so ended_ stops later calls from using a process id
    // the system may give out again.
    if (waitpid(pid_, &status, WNOHANG) == pid_) {
        ended_ = true;
        exitCode_ = DecodeStatus(status);
    }
    return !ended_;
}

bool ChildProcess::WaitForExit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (Running()) {
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

void ChildProcess::Kill() {
    if (!Running()) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    // exitCode_ keeps the -1 from Start, the value for death by signal.
    ended_ = true;
}

} // namespace e2e
