// The daily table's text: what is written reads back byte for byte, anything else is
// refused naming the line; a round finds its place; the streaks and the chart of the
// last days are reckoned from the counted days.

#include "records/DailyTable.h"
#include "records/HallText.h"

#include <gtest/gtest.h>

namespace dorobera {
namespace {

// Dereferences the parse result unchecked, so pass only literals that parse as a date. Text meant
// to be refused goes to ParseDailyTable as raw bytes instead.
DayDate D(const char* text) {
    return *ParseDayDate(text);
}

// The replay name is built from the day, so "2026-12-15" gives "2026-12-15.rep". The parser
// refuses a counted row whose replay is named after another day, so a fixed name here would break
// the round trip.
DailyEntry Counted(const char* day, int score) {
    return {.day = D(day),
            .kind = DailyKind::Counted,
            .score = score,
            .combo = 3,
            .pierce = 2,
            .replay = std::string(day) + ".rep"};
}

// Practice rounds carry no replay; the empty name is written as "-" in the last field. Combo and
// pierce differ from those of Counted, so a mix-up of the two kinds shows in a comparison.
DailyEntry Practice(const char* day, int score) {
    return {.day = D(day),
            .kind = DailyKind::Practice,
            .score = score,
            .combo = 1,
            .pierce = 0,
            .replay = {}};
}

TEST(DailyTable, WhatIsWrittenReadsBackAndNothingElse) {
    // The rows must already obey the parser's order: days ascending, the counted round before the
    // practice of its day, and practice under one day only.
    const std::vector<DailyEntry> table = {Counted("2026-12-15", 90), Counted("2026-12-16", 120),
                                           Practice("2026-12-16", 300)};
    const std::string bytes = FormatDailyTable(table);
    EXPECT_EQ(bytes, "dorobera daily 1\n2026-12-15\tcounted\t90\t3\t2\t2026-12-15.rep\n"
                     "2026-12-16\tcounted\t120\t3\t2\t2026-12-16.rep\n"
                     "2026-12-16\tpractice\t300\t1\t0\t-\n");
    EXPECT_EQ(ParseDailyTable(bytes), table);
    const std::string mark = "dorobera daily 1\n";
    // Each entry breaks the format in one place, and `why` is a fragment the refusal must contain,
    // so a row refused for the wrong reason still fails.
    const struct {
        std::string bytes;
        const char* why;
    } cases[] = {
        {"dorobera daily 2\n", ""},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t2026-12-16.rep", "line feed"},
        {mark + "2026-12-16\tcounted\t1\t2\t2026-12-16.rep\n", "fields"},
        {mark + "2026-02-30\tcounted\t1\t2\t3\t2026-02-30.rep\n", "not a date"},
        {mark + "2026-12-16\tbest\t1\t2\t3\t2026-12-16.rep\n", "neither counted"},
        {mark + "2026-12-16\tcounted\t-1\t2\t3\t2026-12-16.rep\n", "score"},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t2026-12-15.rep\n", "replay name"},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t../../my.dat\n", "replay name"},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t2026-12-16.01.rep\n", "replay name"},
        {mark + "2026-12-16\tpractice\t1\t2\t3\t2026-12-16.rep\n", "replay name"},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t2026-12-16.rep\n" +
             "2026-12-16\tcounted\t1\t2\t3\t2026-12-16.1.rep\n",
         "second counted"},
        {mark + "2026-12-16\tcounted\t1\t2\t3\t2026-12-16.rep\n" +
             "2026-12-15\tcounted\t1\t2\t3\t2026-12-15.rep\n",
         "out of order"},
        {mark + "2026-12-15\tpractice\t1\t2\t3\t-\n2026-12-16\tpractice\t1\t2\t3\t-\n",
         "more than one day"},
    };
    for (const auto& c : cases) {
        try {
            // The parse has to throw to skip the failure below it. ADD_FAILURE doesn't end the
            // test, so the remaining cases still run.
            ParseDailyTable(c.bytes);
            ADD_FAILURE() << c.bytes << ": read without complaint";
        } catch (const HallFormatError& e) {
            EXPECT_NE(e.message().English().find(c.why), std::string::npos)
                << e.message().English();
        }
    }
}

TEST(DailyTable, ARoundFindsItsPlaceAndOnlyTheFirstOfADayCounts) {
    std::vector<DailyEntry> table;
    AddDailyRound(table, Practice("2026-12-15", 5));
    AddDailyRound(table, Counted("2026-12-16", 100));
    AddDailyRound(table, Counted("2026-12-16", 200)); // the day has its counted round
    AddDailyRound(table, Counted("2026-12-14", 50));  // a day found again, in its place
    // Four rounds went in but three rows remain: the practice of 2026-12-15 is gone once the table
    // holds practice of 2026-12-16.
    ASSERT_EQ(table.size(), 3u);
    EXPECT_EQ(table[0], Counted("2026-12-14", 50));
    EXPECT_EQ(table[1], Counted("2026-12-16", 100));
    // Built from Counted rather than Practice because the demoted round keeps its own combo 3 and
    // pierce 2; only its kind and replay change.
    DailyEntry second = Counted("2026-12-16", 200);
    second.kind = DailyKind::Practice;
    second.replay.clear();
    EXPECT_EQ(table[2], second) << "kept as practice, without a replay";
    // Reading the result back shows that insertion leaves a table the strict parser accepts, even
    // after a day was added out of order.
    EXPECT_EQ(ParseDailyTable(FormatDailyTable(table)), table);
}

TEST(DailyTable, StreaksBestDayAndTheChart) {
    // Two runs of counted days: November 1 to 4 makes the longest streak, 4, and December 14 to 15
    // the current one, 2. The 900 is practice, so it must not beat the two counted 500s.
    const std::vector<DailyEntry> table = {Counted("2026-11-01", 500), Counted("2026-11-02", 10),
                                           Counted("2026-11-03", 10),  Counted("2026-11-04", 10),
                                           Counted("2026-12-14", 70),  Counted("2026-12-15", 500),
                                           Practice("2026-12-15", 900)};
    const struct {
        const char* today;
        int current, practice;
    } days[] = {
        {"2026-12-15", 2, 1}, // played today
        {"2026-12-16", 2, 0}, // not yet today: the streak still stands
        {"2026-12-17", 0, 0}, // a day missed
        {"2026-12-10", 0, 0}, // a clock set back, before the last day played
    };
    for (const auto& d : days) {
        const DailyFigures f = DailyFiguresOn(table, D(d.today));
        EXPECT_EQ(f.currentStreak, d.current) << d.today;
        EXPECT_EQ(f.longestStreak, 4) << d.today;
        EXPECT_EQ(f.practiceToday, d.practice) << d.today;
        ASSERT_TRUE(f.best);
        EXPECT_EQ(f.best->day, D("2026-11-01")) << "the earlier of two best days";
        EXPECT_EQ(f.lastDays.size(), std::size_t(kChartDays));
    }
    const DailyFigures f = DailyFiguresOn(table, D("2026-12-15"));
    // The chart ends with today, so each step down in the index is one day earlier. Today shows
    // the counted 500, not the practice 900.
    EXPECT_EQ(f.lastDays[kChartDays - 1], 500);
    EXPECT_EQ(f.lastDays[kChartDays - 2], 70);
    // 2026-12-13 has no counted round; it reads as no value, which keeps it apart from a day
    // played for a score of 0.
    EXPECT_EQ(f.lastDays[kChartDays - 3], std::nullopt);
    EXPECT_EQ(f.lastDays[0], std::nullopt) << "2026-11-16, thirty days back, was not played";
    EXPECT_EQ(DailyFiguresOn({}, D("2026-12-15")).best, std::nullopt);
}

} // namespace
} // namespace dorobera
