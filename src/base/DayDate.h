#pragma once
// A day of the calendar in universal time, as the daily round names it: the text
// "YYYY-MM-DD", the number YYYYMMDD a replay keeps, and the count of days since
// 1970-01-01 that tells one day from the next.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace dorobera {

struct DayDate {
    int year = 1970;
    int month = 1;
    int day = 1;
    auto operator<=>(const DayDate&) const = default;
};

// The first and last years a daily round can be of.
constexpr int kFirstDailyYear = 2000;
constexpr int kLastDailyYear = 9999;

// Exactly "YYYY-MM-DD", a real day of a year from kFirstDailyYear to kLastDailyYear;
// nothing otherwise (no sign, no spaces, no other separator).
std::optional<DayDate> ParseDayDate(std::string_view text);
std::string FormatDayDate(DayDate date);

// YYYYMMDD, as a replay keeps it, and back; nothing for a number that is no such day.
std::uint32_t PackDayDate(DayDate date);
std::optional<DayDate> UnpackDayDate(std::uint32_t packed);

// Days since 1970-01-01, and the day of such a count.
std::int64_t DayNumber(DayDate date);
DayDate DateOfDayNumber(std::int64_t days);
// The day, in universal time, of an instant in seconds since the epoch.
DayDate UtcDateOf(std::int64_t unixSeconds);

// The seed of the daily round's traffic: FNV-1a (32 bits) of the date's text
// "YYYY-MM-DD". It depends on the date alone, so every player of a day meets the same
// cars at the same ticks.
std::uint32_t DailyTrafficSeed(DayDate date);

} // namespace dorobera
