/*
 * Steps a 32-bit seed and scales it to a range, and reads the clock for a seed.
 */
#include "base/Random.h"

#include <chrono>

namespace dorobera {

int LcgRandom::Random(int n) {
    seed_ = seed_ * 134775813u + 1u;
    if (n <= 0) return 0;
    // Scales seed_ / 2^32, a fraction below 1: 0x80000000 with n = 6 gives 3.
    return int((std::uint64_t(seed_) * std::uint64_t(n)) >> 32);
}

std::uint32_t MillisecondsSinceMidnightUtc() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const auto sinceMidnight = now - floor<days>(now);
    return std::uint32_t(duration_cast<milliseconds>(sinceMidnight).count());
}

} // namespace dorobera
