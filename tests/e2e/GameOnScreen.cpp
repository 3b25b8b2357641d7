// The X server every end-to-end test meets the game on, started once for the program:
// once per case when ctest runs them.

#include "VirtualScreen.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>

namespace e2e {
namespace {

namespace fs = std::filesystem;

class ScreenEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // ctest hands every test the offscreen platform; the game must meet the X server.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        screen_.Start((fs::current_path() / LogName()).string());
    }
    void TearDown() override { screen_.Stop(); }

  private:
    // ctest runs each case alone in a process of its own, side by side with the others:
    // each server keeps its own log, named after the cases it serves.
    static std::string LogName() {
        std::string cases = testing::GTEST_FLAG(filter);
        if (cases == "*") return "e2e-xvfb.log";
        for (char& c : cases)
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.') c = '_';
        return "e2e-xvfb-" + cases + ".log";
    }

    VirtualScreen screen_;
};

[[maybe_unused]] const testing::Environment* const kScreen =
    testing::AddGlobalTestEnvironment(new ScreenEnvironment);

} // namespace
} // namespace e2e
