#pragma once
// A private X server for the tests: Xvfb on a display number it picks itself, so runs
// side by side never meet on one screen.

#include "Subprocess.h"

#include <string>

namespace e2e {

class VirtualScreen {
  public:
    static constexpr int kWidth = 1024, kHeight = 768;

    // Starts the server with one screen of that size and points DISPLAY at it; throws
    // when it does not come up.
    void Start(const std::string& logPath, int width = kWidth, int height = kHeight);
    void Stop() { server_.Kill(); }
    const std::string& Display() const { return display_; }

  private:
    ChildProcess server_;
    std::string display_;
};

} // namespace e2e
