#include "VirtualScreen.h"

#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <stdexcept>
#include <unistd.h>

namespace e2e {

namespace {

// Xvfb writes the display number it chose, then a newline, once it accepts clients.
std::string ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
    std::string number;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0) continue;
        char c = 0;
        if (read(fd, &c, 1) != 1) break;
        if (c == '\n') return number;
        number += c;
    }
    return {};
}

} // namespace

void VirtualScreen::Start(const std::string& logPath, int width, int height) {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) throw std::runtime_error("pipe failed");
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    // -noreset: by default the server resets when its last client leaves, and a game
    // launched in that moment finds no display.
    server_.Start({"Xvfb", "-displayfd", std::to_string(fds[1]), "-screen", "0", screen,
                   "-nolisten", "tcp", "-noreset"},
                  logPath, {}, fds[1]);
    close(fds[1]);
    const std::string number = ReadDisplayNumber(fds[0], 30s);
    close(fds[0]);
    if (number.empty()) {
        server_.Kill();
        throw std::runtime_error("Xvfb did not start; see " + logPath);
    }
    display_ = ":" + number;
    setenv("DISPLAY", display_.c_str(), 1);
}

} // namespace e2e
