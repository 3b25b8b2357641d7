// The X server every end-to-end test meets the game on, started once for the program.

#include "VirtualScreen.h"

#include <gtest/gtest.h>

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
        setenv("ALSOFT_DRIVERS", "null", 1);
        screen_.Start((fs::current_path() / "e2e-xvfb.log").string());
    }
    void TearDown() override { screen_.Stop(); }

  private:
    VirtualScreen screen_;
};

[[maybe_unused]] const testing::Environment* const kScreen =
    testing::AddGlobalTestEnvironment(new ScreenEnvironment);

} // namespace
} // namespace e2e
