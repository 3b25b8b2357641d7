// The player's history keeps the last 10,000 rounds, reads back as it was written, and
// gives the lifetime figures and those of the last 50 rounds.

#include "records/History.h"
#include "base/GameRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorobera {
namespace {

constexpr std::int64_t kDec16 = 1797429901; // 2026-12-16T14:05:01Z

// Each round's score is its index and its time is one second after the round before, so a dropped
// or shifted entry shows in the scores. The fields not named here keep their defaults.
std::vector<HistoryLine> Rounds(std::size_t count) {
    std::vector<HistoryLine> history;
    for (std::size_t i = 0; i < count; ++i)
        history.push_back({.when = kDec16 + std::int64_t(i), .score = std::int32_t(i)});
    return history;
}

TEST(History, KeepsOnlyTheLastTenThousandRounds) {
    // Starting one short of the bound, the first add fills the history exactly and must drop
    // nothing. The second must push out the oldest round, which moves score 7 from the last place
    // to the one before it.
    std::vector<HistoryLine> history = Rounds(kMostHistoryLines - 1);
    AddToHistory(history, {.when = 1, .score = 7});
    ASSERT_EQ(history.size(), kMostHistoryLines);
    EXPECT_EQ(history.back().score, 7);
    AddToHistory(history, {.when = 2, .score = 8});
    ASSERT_EQ(history.size(), kMostHistoryLines);
    EXPECT_EQ(history.front().score, 1); // round 0 forgotten
    EXPECT_EQ(history[kMostHistoryLines - 2].score, 7);
    EXPECT_EQ(history.back().score, 8);
    // The bound fits the file: a full history reads back.
    EXPECT_EQ(ParseHistory(FormatHistory(history)), history);
}

TEST(History, WrittenHistoryReadsBackAsItWas) {
    // An ordinary round, then the lowest and the highest value of each field: the epoch with zero
    // counts, and the latest time with the largest signed 32-bit counts.
    const std::vector<HistoryLine> history = {
        {kDec16, 12345, 12, 3, 40, 17, 900},
        {0, 0, 0, 0, 0, 0, 0},
        {kLatestTime, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647, 2147483647},
    };
    const std::string bytes = FormatHistory(history);
    // The first line with its line feed takes bytes 0 to 18, so a search from 19 finds the end of
    // the first entry, and the + 1 keeps that line feed in the compared text.
    EXPECT_EQ(bytes.substr(0, bytes.find('\n', 19) + 1),
              "dorobera history 1\n2026-12-16T14:05:01Z\t12345\t12\t3\t40\t17\t900\n");
    EXPECT_EQ(ParseHistory(bytes), history);
    EXPECT_EQ(FormatHistory(ParseHistory(bytes)), bytes);
    EXPECT_EQ(FormatHistory({}), "dorobera history 1\n");
}

TEST(History, ParseRefusesWhatTheGameDoesNotWrite) {
    const std::string mark = "dorobera history 1\n";
    const std::string tooMany =
        FormatHistory(Rounds(kMostHistoryLines)) + "1970-01-01T00:00:00Z\t0\t0\t0\t0\t0\t0\n";
    // Here says holds only the beginning of the expected message. After the first case the mark is
    // right, so the error must name the line of the faulty entry. 4294967296 is 2 to the power 32,
    // too large even for an unsigned 32-bit count.
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"the hall of fame's mark", "dorobera hall of fame 1\n", "line 1: \"dorobera hall of"},
        {"a field short", mark + "2026-12-16T14:05:01Z\t1\t2\t3\t4\t5\n", "line 2: it has 6"},
        {"a count past 32 bits", mark + "2026-12-16T14:05:01Z\t1\t2\t3\t4\t5\t4294967296\n",
         "line 2: the gas \"4294967296\" is not"},
        {"a negative count", mark + "2026-12-16T14:05:01Z\t1\t2\t3\t-4\t5\t6\n",
         "line 2: the drops \"-4\""},
        {"a time in local form", mark + "2026-12-16T14:05:01\t1\t2\t3\t4\t5\t6\n",
         "line 2: the time"},
        {"no line feed at the end", mark + "2026-12-16T14:05:01Z\t1\t2\t3\t4\t5\t6",
         "line 2: the file ends"},
        {"one line too many", tooMany, "line 10002: more than 10000 entries"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseHistory(c.bytes);
            // This marks the test as failed without leaving the loop, so the remaining cases still
            // run.
            ADD_FAILURE() << "read without error";
        } catch (const HallFormatError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.says)) << e.what();
        }
    }
}

TEST(History, RoundsOutOfTimeOrderRead) {
    // The second round lies an hour before the first. Comparing the whole vector also shows that
    // reading keeps the written order instead of sorting by time.
    const std::vector<HistoryLine> history = {{kDec16, 1}, {kDec16 - 3600, 2}};
    EXPECT_EQ(ParseHistory(FormatHistory(history)), history);
}

TEST(History, LifetimeFiguresCountEveryRoundAndTheLastFiftyApart) {
    EXPECT_EQ(LifetimeFigures({}), Lifetime{});

    // The best score is in the middle, so taking the first or the last round as the best would
    // fail. The average is (100 + 300 + 200) / 3 = 200, divided by the three rounds there are and
    // not by fifty.
    const std::vector<HistoryLine> three = {
        {1, 100, 0, 0, 10, 2, 30}, {2, 300, 0, 0, 20, 4, 60}, {3, 200, 0, 0, 5, 1, 15}};
    const Lifetime few = LifetimeFigures(three);
    EXPECT_EQ(few.rounds, 3);
    EXPECT_EQ(few.secondsPlayed, 3 * kRoundSeconds);
    EXPECT_EQ(few.drops, 35);
    EXPECT_EQ(few.cars, 7);
    EXPECT_EQ(few.gas, 105);
    EXPECT_EQ(few.recentRounds, 3);
    EXPECT_DOUBLE_EQ(few.recentAverage, 200.0);
    EXPECT_EQ(few.recentBest, 300);

    // Sixty rounds: the best and the first ten lie before the last fifty.
    std::vector<HistoryLine> sixty = Rounds(60); // scores 0..59
    // Index 3 is outside the last fifty, which are indexes 10 to 59. If it were counted,
    // recentBest would be 5000 instead of 59.
    sixty[3].score = 5000;
    for (HistoryLine& h : sixty)
        h.drops = 2147483647; // the sums do not overflow
    const Lifetime many = LifetimeFigures(sixty);
    EXPECT_EQ(many.rounds, 60);
    EXPECT_EQ(many.secondsPlayed, 60 * kRoundSeconds);
    // The cast makes the product 64-bit: 60 * 2147483647 is 128849018820, which would overflow an
    // int.
    EXPECT_EQ(many.drops, 60 * std::int64_t(2147483647));
    EXPECT_EQ(many.recentRounds, kRecentRounds);
    EXPECT_DOUBLE_EQ(many.recentAverage, 34.5); // the mean of 10..59
    EXPECT_EQ(many.recentBest, 59);
}

} // namespace
} // namespace dorobera
