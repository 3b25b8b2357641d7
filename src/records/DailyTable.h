#pragma once
// The daily rounds' table: the counted round of each day played, with its replay, and
// the practice rounds of the last day played. Pure functions over values and bytes; the
// files are records/DailyFiles.h.
//
// The file, UTF-8, every line ending in LF: the mark line "dorobera daily 1", then one
// line a round, days in order and a day's counted round before its practice rounds, of
// tab-separated fields: the day "YYYY-MM-DD", "counted" or "practice", score, combo,
// pierce (the round's own best combo and pierce chain), and the replay's file name in
// kDailyReplayFolder ("YYYY-MM-DD.rep", or "YYYY-MM-DD.N.rep" when that was taken), or
// "-" for a practice round, whose replay is not kept here.

#include "base/DayDate.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera {

enum class DailyKind { Counted, Practice };

struct DailyEntry {
    DayDate day;
    DailyKind kind = DailyKind::Counted;
    std::int32_t score = 0, combo = 0, pierce = 0;
    std::string replay; // empty for a practice round
    bool operator==(const DailyEntry&) const = default;
};

// The most lines a table holds: a counted round a day for over fifty years, and the day's
// practice rounds. A table past it is none the game wrote.
constexpr std::size_t kMostDailyLines = 20000;

// Whether `name` is a replay name of `day`: "YYYY-MM-DD.rep" or "YYYY-MM-DD.N.rep", N from
// 1 to 999 without leading zeros.
bool IsDailyReplayName(std::string_view name, DayDate day);
// The replay name of `day` with `number` (0: none).
std::string DailyReplayName(DayDate day, int number);

std::string FormatDailyTable(const std::vector<DailyEntry>& table);
// Throws HallFormatError, naming the line, for anything FormatDailyTable does not write:
// another mark, a field count other than six, an impossible day, an unknown kind, a count
// not in plain digits, a counted round without a replay of its day or a practice round
// with one, a second counted round of a day, days out of order, practice rounds of more
// than one day, more than kMostDailyLines lines.
std::vector<DailyEntry> ParseDailyTable(std::string_view bytes);

// The counted round of `day`, if the day has one.
const DailyEntry* CountedRound(const std::vector<DailyEntry>& table, DayDate day);
// The round in its place; practice rounds of any day but the table's last are let go. A counted
// round of a day that has one already is kept as practice.
void AddDailyRound(std::vector<DailyEntry>& table, DailyEntry round);

// What the records window and --scores --daily show of the table on `today`.
struct DailyFigures {
    std::optional<DailyEntry> best; // the highest counted score, the earlier day on a tie
    int currentStreak = 0; // consecutive counted days ending today, or yesterday while today
                           // is not yet played
    int longestStreak = 0;
    int practiceToday = 0;
    // The counted score of each of the last kChartDays days, today last; none when unplayed.
    std::vector<std::optional<std::int32_t>> lastDays;
};
constexpr int kChartDays = 30;
DailyFigures DailyFiguresOn(const std::vector<DailyEntry>& table, DayDate today);

} // namespace dorobera
