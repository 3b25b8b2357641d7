/*
 * Keeps a capped list of played rounds, converts it to and from text, and sums it up. AddToHistory
 * appends at the back and trims the front, and the other functions keep that order, so "recent"
 * means last in the list rather than latest by clock. Reading leans on BodyLines and HallLine for
 * its checks.
 */
#include "records/History.h"

#include "base/GameRules.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr std::string_view kMark = "dorobera history 1";
constexpr std::size_t kFields = 7;

HistoryLine ParseLine(const HallLine& line) {
    // The field order here must stay that of FormatHistory.
    const std::vector<std::string_view> f = line.Fields(kFields);
    HistoryLine h;
    h.when = line.Time(f[0]);
    h.score = line.Count(f[1], QT_TRANSLATE_NOOP("Message", "score"));
    h.combo = line.Count(f[2], QT_TRANSLATE_NOOP("Message", "combo"));
    h.pierce = line.Count(f[3], QT_TRANSLATE_NOOP("Message", "pierce chain"));
    h.drops = line.Count(f[4], QT_TRANSLATE_NOOP("Message", "drops"));
    h.cars = line.Count(f[5], QT_TRANSLATE_NOOP("Message", "cars"));
    h.gas = line.Count(f[6], QT_TRANSLATE_NOOP("Message", "gas"));
    return h;
}

} // namespace

void AddToHistory(std::vector<HistoryLine>& history, HistoryLine round) {
    history.push_back(round);
    // Removes the whole excess at once: 10001 lines lose one, and a longer list is cut back to the
    // limit too.
    if (history.size() > kMostHistoryLines)
        history.erase(history.begin(),
                      history.begin() + std::ptrdiff_t(history.size() - kMostHistoryLines));
}

std::string FormatHistory(const std::vector<HistoryLine>& history) {
    std::string out = std::string(kMark) + "\n";
    for (const HistoryLine& h : history) {
        out += IsoTime(h.when);
        for (std::int32_t count : {h.score, h.combo, h.pierce, h.drops, h.cars, h.gas})
            out.append("\t").append(std::to_string(count));
        out += "\n";
    }
    return out;
}

std::vector<HistoryLine> ParseHistory(std::string_view bytes) {
    std::vector<HistoryLine> history;
    for (const HallLine& line : BodyLines(bytes, kMark, kMostHistoryLines))
        history.push_back(ParseLine(line));
    return history;
}

Lifetime LifetimeFigures(const std::vector<HistoryLine>& history) {
    Lifetime life;
    life.rounds = std::int64_t(history.size());
    life.secondsPlayed = life.rounds * kRoundSeconds;
    for (const HistoryLine& h : history) {
        life.drops += h.drops;
        life.cars += h.cars;
        life.gas += h.gas;
    }
    // Taking the smaller count keeps the start iterator inside the list. With 60 rounds the loop
    // begins at index 10; with 3 it covers all of them.
    const std::size_t recent = std::min(history.size(), std::size_t(kRecentRounds));
    life.recentRounds = std::int32_t(recent);
    // Fifty scores near the 32-bit limit would overflow a 32-bit sum.
    std::int64_t total = 0;
    for (auto h = history.end() - std::ptrdiff_t(recent); h != history.end(); ++h) {
        total += h->score;
        life.recentBest = std::max(life.recentBest, h->score);
    }
    // Skipped for an empty history, which avoids dividing zero by zero.
    if (recent > 0) life.recentAverage = double(total) / double(recent);
    return life;
}

} // namespace dorobera
