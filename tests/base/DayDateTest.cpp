// The daily round's day: the dates a player may type, the day of an instant in universal
// time, and the seed of the day's traffic, which must never change once players share it.

#include "base/DayDate.h"

#include <gtest/gtest.h>

namespace dorobera {
namespace {

TEST(DayDate, OnlyARealDayInTheFormYyyyMmDdReads) {
    const struct {
        const char* text;
        bool reads;
    } cases[] = {
        {"2026-12-16", true},   {"2024-02-29", true},
        {"2000-01-01", true},   {"9999-12-31", true},
        {"2026-02-29", false},  {"1900-02-29", false},
        {"2026-13-01", false},  {"2026-00-10", false},
        {"2026-04-31", false},  {"2026-4-01", false},
        {"2026/04/01", false},  {" 2026-04-01", false},
        {"2026-04-01 ", false}, {"+026-04-01", false},
        {"1999-12-31", false},  {"", false},
        {"today", false},       {"2026-04-0\xff", false},
    };
    for (const auto& c : cases) {
        const std::optional<DayDate> d = ParseDayDate(c.text);
        EXPECT_EQ(d.has_value(), c.reads) << c.text;
        if (d) {
            EXPECT_EQ(FormatDayDate(*d), c.text);
            EXPECT_EQ(UnpackDayDate(PackDayDate(*d)), d) << c.text;
        }
    }
    EXPECT_EQ(UnpackDayDate(20260230), std::nullopt);
    EXPECT_EQ(UnpackDayDate(0), std::nullopt);
}

TEST(DayDate, TheDayOfAnInstantChangesAtMidnightUtc) {
    constexpr std::int64_t kDay = 86400;
    const std::int64_t newYear2027 = 1798761600; // 2027-01-01T00:00:00Z
    EXPECT_EQ(FormatDayDate(UtcDateOf(newYear2027 - 1)), "2026-12-31");
    EXPECT_EQ(FormatDayDate(UtcDateOf(newYear2027)), "2027-01-01");
    EXPECT_EQ(FormatDayDate(UtcDateOf(newYear2027 + kDay - 1)), "2027-01-01");
    EXPECT_EQ(FormatDayDate(UtcDateOf(0)), "1970-01-01");
    EXPECT_EQ(FormatDayDate(UtcDateOf(-1)), "1969-12-31");
    EXPECT_EQ(FormatDayDate(UtcDateOf(951782400)), "2000-02-29");
    // Every day of the years a daily round can be of, and back.
    const std::int64_t first = DayNumber(*ParseDayDate("2000-01-01"));
    const std::int64_t last = DayNumber(*ParseDayDate("9999-12-31"));
    for (std::int64_t n = first; n <= last; ++n) {
        const DayDate d = DateOfDayNumber(n);
        ASSERT_EQ(DayNumber(d), n);
        ASSERT_EQ(ParseDayDate(FormatDayDate(d)), d) << n;
    }
}

TEST(DayDate, TheTrafficSeedIsFixedByTheDateAlone) {
    // FNV-1a 32 of "2026-12-16": the same number on every machine and in every version.
    EXPECT_EQ(DailyTrafficSeed(*ParseDayDate("2026-12-16")), 0xbc211693u);
    EXPECT_NE(DailyTrafficSeed(*ParseDayDate("2026-12-16")),
              DailyTrafficSeed(*ParseDayDate("2026-12-17")));
}

} // namespace
} // namespace dorobera
