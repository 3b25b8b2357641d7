#pragma once
// Game time running twenty times as fast as the wall clock: every event of the game
// timer runs a tick and most count a second, so a round takes a few seconds.

#include "base/Host.h"

#include <chrono>

namespace dorobera::test {

class FastClock : public Clock {
  public:
    double Now() override {
        using namespace std::chrono;
        const auto ms = duration_cast<milliseconds>(steady_clock::now() - start_).count();
        return 1.0 + double(ms) * 20 * kMillisecond;
    }

  private:
    std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

} // namespace dorobera::test
