#pragma once
// The player's history: one line for every round played to its end, the last
// kMostHistoryLines kept, and the lifetime figures drawn from it. Pure functions over
// values and bytes; the file is records/HallFiles.h.
//
// The file, UTF-8, every line ending in LF: the mark line "dorobera history 1", then one
// line a round, oldest first, of tab-separated fields: the round's end as
// "2026-12-16T14:05:01Z" (UTC), score, combo, pierce, drops, cars, gas.

#include "records/HallText.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera {

struct HistoryLine {
    std::int64_t when = 0; // the round's end, seconds since the epoch
    std::int32_t score = 0;
    std::int32_t combo = 0, pierce = 0;        // the round's own best combo and pierce chain
    std::int32_t drops = 0, cars = 0, gas = 0; // droppings released, cars destroyed, gas spent
    bool operator==(const HistoryLine&) const = default;
};

constexpr std::size_t kMostHistoryLines = 10000;

// Appends the round, then forgets the oldest lines past kMostHistoryLines.
void AddToHistory(std::vector<HistoryLine>& history, HistoryLine round);

// The file's bytes; the written form of a history ParseHistory gave back is the bytes it
// read.
std::string FormatHistory(const std::vector<HistoryLine>& history);

// The history of a file's bytes. Throws HallFormatError, naming the line and what is
// wrong, for anything the game does not write: another mark, a field count other than
// seven, a count outside 0..2147483647 or not in plain digits, an impossible date, more
// than kMostHistoryLines lines. The lines need not be in time order: the clock may have
// been set back between two rounds.
std::vector<HistoryLine> ParseHistory(std::string_view bytes);

// The rounds the averages of "lately" are taken over.
constexpr int kRecentRounds = 50;

// The figures of the rounds the history holds (so at most its last kMostHistoryLines).
struct Lifetime {
    std::int64_t rounds = 0;
    std::int64_t secondsPlayed = 0; // every round lasts kRoundSeconds
    std::int64_t drops = 0, cars = 0, gas = 0;
    std::int32_t recentRounds = 0; // the last kRecentRounds rounds, or fewer when fewer were played
    double recentAverage = 0;      // their mean score; 0 when no round was played
    std::int32_t recentBest = 0;   // their best score
    bool operator==(const Lifetime&) const = default;
};

Lifetime LifetimeFigures(const std::vector<HistoryLine>& history);

} // namespace dorobera
