/*
 * Turns a calendar day into text, a packed number and a day count, and back. Text and packed
 * numbers coming in both pass through IsDay, so they yield a real day of the permitted years or
 * nothing. The conversions that start from a DayDate do no such check and take its fields as they
 * are. An instant becomes a date by way of the day count, and the traffic seed is hashed from the
 * formatted text, so a change to that format changes the seeds.
 */
#include "base/DayDate.h"

#include <cstdio>

namespace dorobera {

namespace {

bool IsLeap(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int DaysInMonth(int y, int m) {
    static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// The month is tested before DaysInMonth, which uses it as an array index.
bool IsDay(DayDate d) {
    return d.year >= kFirstDailyYear && d.year <= kLastDailyYear && d.month >= 1 && d.month <= 12 &&
           d.day >= 1 && d.day <= DaysInMonth(d.year, d.month);
}

// The caller ensures that the range lies within `text`; on failure `value` holds the digits read
// so far.
bool Digits(std::string_view text, std::size_t from, std::size_t count, int& value) {
    value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::optional<DayDate> ParseDayDate(std::string_view text) {
    DayDate d;
    // The length test comes first because the fixed positions after it are read without bounds
    // checks.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !Digits(text, 0, 4, d.year) ||
        !Digits(text, 5, 2, d.month) || !Digits(text, 8, 2, d.day) || !IsDay(d))
        return std::nullopt;
    return d;
}

std::string FormatDayDate(DayDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    return text;
}

std::uint32_t PackDayDate(DayDate date) {
    return std::uint32_t(date.year * 10000 + date.month * 100 + date.day);
}

std::optional<DayDate> UnpackDayDate(std::uint32_t packed) {
    // 20240229 splits into 2024, 202402 % 100 = 2, and 29.
    const DayDate d{
        .year = int(packed / 10000), .month = int(packed / 100 % 100), .day = int(packed % 100)};
    if (!IsDay(d)) return std::nullopt;
    return d;
}

// The civil-from-days and days-from-civil reckoning of the proleptic Gregorian calendar,
// by eras of 400 years.
std::int64_t DayNumber(DayDate date) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    const std::int64_t y = date.year - (date.month <= 2);
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t m = date.month;
    // Days since 1 March: for 1 January, m becomes 10 and (1530 + 2) / 5 gives 306.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + date.day - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 1970-01-01 has era 4 and doe 135080, so 584388 + 135080 - 719468 is 0.
    return era * 146097 + doe - 719468;
}

DayDate DateOfDayNumber(std::int64_t days) {
    days += 719468;
    // Division truncates towards zero, so negative counts are shifted first to round down.
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t doe = days - era * 146097;
    // Takes out the leap days before dividing: the era's last day, 146096, gives 145999 / 365 =
    // 399, not 400.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const std::int64_t d = doy - (153 * mp + 2) / 5 + 1;
    const std::int64_t m = mp < 10 ? mp + 3 : mp - 9;
    const std::int64_t y = yoe + era * 400 + (m <= 2);
    return {.year = int(y), .month = int(m), .day = int(d)};
}

DayDate UtcDateOf(std::int64_t unixSeconds) {
    constexpr std::int64_t kDay = 86400;
    // Rounds down before the epoch too: -1 second gives day -1, which is 1969-12-31.
    const std::int64_t days =
        unixSeconds >= 0 ? unixSeconds / kDay : -((-unixSeconds + kDay - 1) / kDay);
    return DateOfDayNumber(days);
}

std::uint32_t DailyTrafficSeed(DayDate date) {
    std::uint32_t hash = 2166136261u;
    for (const char c : FormatDayDate(date)) {
        hash ^= static_cast<unsigned char>(c);
        // The unsigned product wraps modulo 2^32, as the hash requires.
        hash *= 16777619u;
    }
    return hash;
}

} // namespace dorobera
