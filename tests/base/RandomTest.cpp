#include "base/Random.h"

#include <gtest/gtest.h>

#include <array>

using namespace dorobera;

// Pins the generator's sequence: replays and recorded rounds depend on it.
TEST(LcgRandom, FixedSeedGivesAFixedSequence) {
    LcgRandom a(12345), b(12345);
    std::array<int, 8> first{}, second{};
    for (int& v : first)
        v = a.Random(1000);
    for (int& v : second)
        v = b.Random(1000);
    EXPECT_EQ(first, second);
    LcgRandom c(0);
    EXPECT_EQ(c.Random(100), 0); // seed 1 after the first step: 1 × 100 >> 32
    EXPECT_EQ(c.SeedValue(), 1u);
}

TEST(LcgRandom, StaysInRangeAndCoversIt) {
    LcgRandom r(42);
    std::array<int, 20> seen{};
    for (int i = 0; i < 20000; ++i) {
        const int v = r.Random(20);
        ASSERT_GE(v, 0);
        ASSERT_LT(v, 20);
        ++seen[v];
    }
    for (int count : seen)
        EXPECT_GT(count, 800);
}
