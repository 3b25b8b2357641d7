/*
 * Turns the daily table into text and back, adds rounds to it and works out the figures shown from
 * it. One order, given by Before, holds it together: the parser refuses lines that break it,
 * AddDailyRound inserts by it, and DailyFiguresOn relies on it to find streaks in one pass.
 * CountedRound is the shared test that keeps a day to a single counted round.
 */
#include "records/DailyTable.h"

#include "records/HallText.h"
#include "records/RecordsFiles.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr std::string_view kMark = "dorobera daily 1";
constexpr std::size_t kFields = 6;
constexpr std::string_view kCountedWord = "counted";
constexpr std::string_view kPracticeWord = "practice";
constexpr std::string_view kNoReplay = "-";
constexpr std::string_view kExtension = kReplayExtension;
constexpr int kMostNumber = 999;

DailyEntry ParseLine(const HallLine& line) {
    const std::vector<std::string_view> f = line.Fields(kFields);
    DailyEntry e;
    const std::optional<DayDate> day = ParseDayDate(f[0]);
    if (!day) line.Fail(Message(QT_TRANSLATE_NOOP("Message", "the day is not a date")));
    e.day = *day;
    if (f[1] == kCountedWord)
        e.kind = DailyKind::Counted;
    else if (f[1] == kPracticeWord)
        e.kind = DailyKind::Practice;
    else
        line.Fail(
            Message(QT_TRANSLATE_NOOP("Message", "the round is neither counted nor practice")));
    e.score = line.Count(f[2], QT_TRANSLATE_NOOP("Message", "score"));
    e.combo = line.Count(f[3], QT_TRANSLATE_NOOP("Message", "combo"));
    e.pierce = line.Count(f[4], QT_TRANSLATE_NOOP("Message", "pierce chain"));
    // The kind decides what the last field may be: exactly "-" for practice, a replay name of this
    // same day for a counted round.
    if (e.kind == DailyKind::Practice ? f[5] != kNoReplay : !IsDailyReplayName(f[5], e.day))
        line.Fail(Message(QT_TRANSLATE_NOOP("Message", "the replay name does not fit the round")));
    if (e.kind == DailyKind::Counted) e.replay = std::string(f[5]);
    return e;
}

// Before: the earlier day, and of one day the counted round first.
bool Before(const DailyEntry& a, const DailyEntry& b) {
    if (a.day != b.day) return a.day < b.day;
    // Two practice rounds of one day come out as neither before the other, so several may follow
    // each other in any order.
    return a.kind == DailyKind::Counted && b.kind == DailyKind::Practice;
}

} // namespace

bool IsDailyReplayName(std::string_view name, DayDate day) {
    const std::string date = FormatDayDate(day);
    if (!name.starts_with(date) || !name.ends_with(kExtension)) return false;
    // The lengths cannot go below zero: the date holds no dot, so the extension's dot must come
    // after it and the two never overlap. For "2024-05-01.12.rep" the middle is ".12".
    std::string_view middle =
        name.substr(date.size(), name.size() - date.size() - kExtension.size());
    if (middle.empty()) return true;
    if (middle[0] != '.') return false;
    middle.remove_prefix(1);
    // Refusing a leading zero rules out both "0" and "07", so each number has one spelling; three
    // digits cap it at 999.
    if (middle.empty() || middle.size() > 3 || middle[0] == '0') return false;
    return std::all_of(middle.begin(), middle.end(), [](char c) { return c >= '0' && c <= '9'; });
}

std::string DailyReplayName(DayDate day, int number) {
    return FormatDayDate(day) + (number > 0 ? "." + std::to_string(number) : "") +
           std::string(kExtension);
}

std::string FormatDailyTable(const std::vector<DailyEntry>& table) {
    std::string out = std::string(kMark) + "\n";
    for (const DailyEntry& e : table) {
        out += FormatDayDate(e.day);
        out.append("\t").append(e.kind == DailyKind::Counted ? kCountedWord : kPracticeWord);
        for (std::int32_t count : {e.score, e.combo, e.pierce})
            out.append("\t").append(std::to_string(count));
        out.append("\t").append(e.kind == DailyKind::Counted ? e.replay : std::string(kNoReplay));
        out += "\n";
    }
    return out;
}

std::vector<DailyEntry> ParseDailyTable(std::string_view bytes) {
    std::vector<DailyEntry> table;
    std::optional<DayDate> practiceDay;
    for (const HallLine& line : BodyLines(bytes, kMark, kMostDailyLines)) {
        DailyEntry e = ParseLine(line);
        if (!table.empty() && Before(e, table.back()))
            line.Fail(Message(QT_TRANSLATE_NOOP("Message", "the rounds are out of order")));
        // Needed besides the order check, because two counted rounds of one day are equal under
        // Before and would pass it.
        if (e.kind == DailyKind::Counted && CountedRound(table, e.day))
            line.Fail(Message(QT_TRANSLATE_NOOP("Message", "a second counted round of the day")));
        if (e.kind == DailyKind::Practice) {
            if (practiceDay && *practiceDay != e.day)
                line.Fail(
                    Message(QT_TRANSLATE_NOOP("Message", "practice rounds of more than one day")));
            practiceDay = e.day;
        }
        table.push_back(std::move(e));
    }
    return table;
}

const DailyEntry* CountedRound(const std::vector<DailyEntry>& table, DayDate day) {
    for (const DailyEntry& e : table)
        if (e.day == day && e.kind == DailyKind::Counted) return &e;
    return nullptr;
}

void AddDailyRound(std::vector<DailyEntry>& table, DailyEntry round) {
    // Settled before the insertion, since the kind decides the round's place within its day.
    if (round.kind == DailyKind::Counted && CountedRound(table, round.day))
        round.kind = DailyKind::Practice;
    if (round.kind == DailyKind::Practice) round.replay.clear();
    // upper_bound lands after equal entries, so a day's practice rounds stay in the order they
    // were added.
    const auto at = std::upper_bound(table.begin(), table.end(), round, Before);
    table.insert(at, std::move(round));
    // Taken after the insertion, so the new round may itself set the last day, or be dropped at
    // once if it is practice of an earlier one. It is a copy because erase_if moves entries about
    // while the test still needs the day.
    const DayDate last = table.back().day;
    std::erase_if(
        table, [&](const DailyEntry& e) { return e.kind == DailyKind::Practice && e.day != last; });
    // One call adds at most one entry, so dropping the first, which is of the earliest day, brings
    // a table that was within the limit back to it.
    if (table.size() > kMostDailyLines) table.erase(table.begin());
}

DailyFigures DailyFiguresOn(const std::vector<DailyEntry>& table, DayDate today) {
    DailyFigures f;
    const std::int64_t now = DayNumber(today);
    std::vector<std::int64_t> days;
    for (const DailyEntry& e : table) {
        if (e.kind == DailyKind::Practice) {
            f.practiceToday += e.day == today;
            continue;
        }
        // The strict comparison, with days in ascending order, keeps the earlier day on a tie.
        if (!f.best || e.score > f.best->score) f.best = e;
        days.push_back(DayNumber(e.day));
    }
    int run = 0;
    for (std::size_t i = 0; i < days.size(); ++i) {
        // Day numbers 10, 11, 13 give runs of 1, 2, 1 and a longest streak of 2.
        run = i > 0 && days[i] == days[i - 1] + 1 ? run + 1 : 1;
        f.longestStreak = std::max(f.longestStreak, run);
    }
    // With those days, a today of 13 or 14 gives a current streak of 1, as 11 does not adjoin 13;
    // from 15 on it is 0. A last day later than today gives 0 as well.
    if (!days.empty() && (days.back() == now || days.back() == now - 1)) {
        f.currentStreak = 1;
        for (std::size_t i = days.size() - 1; i > 0 && days[i - 1] == days[i] - 1; --i)
            ++f.currentStreak;
    }
    f.lastDays.resize(kChartDays);
    for (const DailyEntry& e : table) {
        // Days before today: 0 goes to the last slot, 29 to slot 0, and days outside that span,
        // future ones included, are left out. The kind is tested too, or a practice score would
        // overwrite the counted one of its day.
        const std::int64_t back = now - DayNumber(e.day);
        if (e.kind == DailyKind::Counted && back >= 0 && back < kChartDays)
            f.lastDays[std::size_t(kChartDays - 1 - back)] = e.score;
    }
    return f;
}

} // namespace dorobera
