#pragma once
// The game's one pseudo-random generator: a 32-bit linear congruential generator,
// seeded once from the clock, whose Random(n) takes the high part of seed × n.

#include "base/Host.h"

#include <cstdint>

namespace dorobera {

class LcgRandom : public RandomSource {
  public:
    explicit LcgRandom(std::uint32_t seed = 0) : seed_(seed) {}
    void Seed(std::uint32_t seed) { seed_ = seed; }
    std::uint32_t SeedValue() const { return seed_; }
    int Random(int n) override;

  private:
    std::uint32_t seed_;
};

// Milliseconds since midnight, universal time: the seed taken at start-up.
std::uint32_t MillisecondsSinceMidnightUtc();

} // namespace dorobera
