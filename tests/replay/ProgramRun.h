#pragma once
// The built program run as a player runs it from a shell, its standard output and error
// read together: for the tests of what its command-line checks print and exit with.

#include <cstdio>
#include <string>
#include <sys/wait.h>

namespace dorobera::test {

struct ProgramRun {
    int status;
    std::string output;
};

// `dorobera ARGS` from the build folder, with `settings` (variable assignments) before it.
inline ProgramRun RunProgram(const std::string& args, const std::string& settings = "") {
    const std::string command =
        settings + " " + std::string(DOROBERA_BUILD_DIR) + "/dorobera " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    ProgramRun run{-1, {}};
    if (!pipe) return run;
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        run.output.append(buffer, n);
    const int status = ::pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

} // namespace dorobera::test
