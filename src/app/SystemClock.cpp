#include "app/SystemClock.h"

#include <chrono>

namespace dorobera {

double SystemClock::Now() {
    using namespace std::chrono;
    const auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // One day on top keeps every reading later than the zero deadlines of a fresh game.
    return 1.0 + double(ms) * kMillisecond;
}

} // namespace dorobera
