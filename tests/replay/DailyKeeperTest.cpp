// The daily table of a running game: the first daily round of a day played to its end
// counts and keeps its replay, the later ones are practice; a round counts for the day it
// started on when midnight UTC passes during it; a damaged table is kept aside and no
// replay is lost; --scores --daily prints what the table holds.

#include "app/DailyKeeper.h"
#include "ScriptedRound.h"
#include "app/DailyScores.h"
#include "app/ReplayCheck.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "records/DailyFiles.h"
#include "records/RecordsFiles.h"
#include "support/FakeHost.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace dorobera {
namespace {

constexpr std::int64_t kDay = 86400;
const std::int64_t kDec16Noon = DayNumber(*ParseDayDate("2026-12-16")) * kDay + kDay / 2;

// A records folder, a wall clock the test sets, and a keeper on both.
struct Records {
    test::TempFolder dir;
    std::int64_t now = kDec16Noon;
    DailyKeeper keeper{dir.path(), [this] { return now; }};
    Records() { std::filesystem::create_directories(dir / "dat"); }

    // A daily round as the window plays it: its day set at START by the keeper, played
    // by the script, kept at its end. `endAt`: the clock at the end, when it moved on.
    const DailyKeeper::Outcome& Play(int seed, std::optional<DayDate> pastDay = std::nullopt,
                                     std::optional<std::int64_t> endAt = std::nullopt) {
        test::LiveHost live;
        Game g(live.host);
        Session session(g);
        keeper.PlayDaily(session, pastDay);
        test::RoundScript s;
        s.seed = std::uint32_t(seed);
        s.day = session.Day();
        for (int at = 10 + seed % 7; at < 1000; at += 50)
            test::Drop(s, at, 30);
        const Replay replay = test::PlayScriptedRound(s, DOROBERA_BUILD_DIR).replay;
        if (endAt) now = *endAt;
        return keeper.RoundOver(replay, CheckReplay(replay, DOROBERA_BUILD_DIR).tally);
    }
};

std::vector<DailyKind> Kinds(const std::vector<DailyEntry>& table) {
    std::vector<DailyKind> kinds;
    for (const DailyEntry& e : table)
        kinds.push_back(e.kind);
    return kinds;
}

TEST(DailyKeeper, TheFirstRoundOfADayCountsAndTheRestArePractice) {
    Records r;
    const DayDate day = *ParseDayDate("2026-12-16");
    EXPECT_TRUE(r.keeper.Load().empty());
    test::LiveHost live;
    Game g(live.host);
    Session session(g);
    r.keeper.PlayDaily(session);
    EXPECT_TRUE(r.keeper.MayCount());

    const DailyKeeper::Outcome first = r.Play(1);
    EXPECT_TRUE(first.counted);
    EXPECT_EQ(first.day, day);
    ASSERT_TRUE(std::filesystem::exists(first.replayPath));
    EXPECT_EQ(ReadReplayFile(first.replayPath).day, day);
    EXPECT_TRUE(CheckShareLine(first.shareLine, first.replayPath, DOROBERA_BUILD_DIR).Empty())
        << first.shareLine;

    r.keeper.PlayDaily(session);
    EXPECT_FALSE(r.keeper.MayCount()) << "today has its counted round";
    const DailyKeeper::Outcome second = r.Play(2);
    EXPECT_TRUE(second.daily);
    EXPECT_FALSE(second.counted);
    EXPECT_TRUE(second.shareLine.empty());
    const DailyKeeper::Outcome past = r.Play(3, *ParseDayDate("2026-12-01"));
    EXPECT_FALSE(past.counted) << "a past day is practice";
    EXPECT_EQ(past.day, ParseDayDate("2026-12-01"));

    EXPECT_EQ(Kinds(r.keeper.Table()),
              (std::vector<DailyKind>{DailyKind::Counted, DailyKind::Practice}));
    EXPECT_EQ(r.keeper.Figures().practiceToday, 1);
    EXPECT_EQ(r.keeper.Table()[0].score, ReadReplayFile(first.replayPath).end.score);
    // Read again by another run, the table is the same.
    DailyKeeper again(r.dir.path(), [&] { return r.now; });
    EXPECT_TRUE(again.Load().empty());
    EXPECT_EQ(again.Table(), r.keeper.Table());

    // An ordinary round is nothing of the table's.
    r.keeper.PlayOrdinary(session);
    EXPECT_EQ(session.Day(), std::nullopt);
    EXPECT_FALSE(r.keeper.MayCount());
}

TEST(DailyKeeper, ARoundStartedBeforeMidnightCountsForTheDayItStartedOn) {
    Records r;
    const std::int64_t midnight = DayNumber(*ParseDayDate("2026-12-17")) * kDay;
    r.now = midnight - 10;
    const DailyKeeper::Outcome late = r.Play(1, std::nullopt, midnight + 50);
    EXPECT_TRUE(late.counted);
    EXPECT_EQ(late.day, ParseDayDate("2026-12-16"));
    // The next round, started after midnight, is the new day's, and counts too.
    const DailyKeeper::Outcome next = r.Play(2);
    EXPECT_TRUE(next.counted);
    EXPECT_EQ(next.day, ParseDayDate("2026-12-17"));
    ASSERT_EQ(r.keeper.Table().size(), 2u);
    EXPECT_EQ(r.keeper.Table()[0].day, ParseDayDate("2026-12-16"));
    const DailyFigures f = r.keeper.Figures();
    EXPECT_EQ(f.currentStreak, 2);
    EXPECT_EQ(f.longestStreak, 2);
    EXPECT_EQ(f.lastDays.back(), r.keeper.Table().back().score);

    // A day counted already: its round that runs past midnight is that day's practice,
    // and leaves the new day's round to count.
    Records s;
    s.now = midnight - 3600;
    ASSERT_TRUE(s.Play(1).counted);
    s.now = midnight - 10;
    const DailyKeeper::Outcome over = s.Play(2, std::nullopt, midnight + 50);
    EXPECT_FALSE(over.counted);
    EXPECT_EQ(over.day, ParseDayDate("2026-12-16"));
    EXPECT_TRUE(s.Play(3).counted) << "the new day's first round";
}

TEST(DailyKeeper, ADamagedTableIsKeptAsideAndNoReplayIsLost) {
    Records r;
    const DailyKeeper::Outcome first = r.Play(1);
    ASSERT_TRUE(first.counted);
    const std::string kept = test::ReadBytes(first.replayPath);
    const std::string table = RecordsPath(r.dir.path(), kDailyTableFile);
    test::WriteBytes(table, "dorobera daily 1\n2026-12-16\tcounted\tlots\n");

    DailyKeeper later(r.dir.path(), [&] { return r.now; });
    const std::vector<Message> told = later.Load();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].English().find("daily.txt.damaged"), std::string::npos) << told[0].English();
    EXPECT_TRUE(later.Table().empty());
    EXPECT_EQ(test::ReadBytes(table + ".damaged").substr(0, 16), "dorobera daily 1");

    // The day played again counts anew, under a name of its own: the kept replay stays.
    test::LiveHost live;
    Game g(live.host);
    Session session(g);
    later.PlayDaily(session);
    test::RoundScript s;
    s.day = session.Day();
    const Replay replay = test::PlayScriptedRound(s, DOROBERA_BUILD_DIR).replay;
    const DailyKeeper::Outcome again =
        later.RoundOver(replay, CheckReplay(replay, DOROBERA_BUILD_DIR).tally);
    EXPECT_TRUE(again.counted);
    EXPECT_NE(again.replayPath, first.replayPath);
    EXPECT_EQ(test::ReadBytes(first.replayPath), kept) << "the earlier replay is as it was";
}

// Whatever stands in the table's place, the game neither waits on it nor reads it whole:
// it is kept aside and the table starts empty.
TEST(DailyKeeper, AnOddFileInTheTablesPlaceIsKeptAside) {
    const struct {
        const char* what;
        std::function<void(const std::string&)> make;
    } cases[] = {
        {"a named pipe", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
        {"a huge file",
         [](const std::string& p) {
             test::WriteBytes(p, "dorobera daily 1\n");
             std::filesystem::resize_file(p, kMostDailyTableBytes + 1);
         }},
        {"a folder", [](const std::string& p) { std::filesystem::create_directory(p); }},
        {"bytes that are not text", [](const std::string& p) { test::WriteBytes(p, "\xff\x00"); }},
    };
    for (const auto& c : cases) {
        Records r;
        const std::string table = RecordsPath(r.dir.path(), kDailyTableFile);
        c.make(table);
        const std::vector<Message> told = r.keeper.Load();
        EXPECT_EQ(told.size(), 1u) << c.what;
        EXPECT_TRUE(std::filesystem::exists(table + ".damaged")) << c.what;
        EXPECT_TRUE(r.Play(1).counted) << c.what << ": the day counts on an empty table";
    }
}

TEST(DailyKeeper, ScoresDailyPrintsTheTable) {
    Records r;
    const DailyKeeper::Outcome first = r.Play(1);
    r.Play(2);
    test::TempFolder out;
    std::FILE* to = std::fopen((out / "out.txt").c_str(), "w+");
    std::FILE* err = std::fopen((out / "err.txt").c_str(), "w+");
    EXPECT_EQ(PrintDailyScores(r.dir.path(), to, err), 0);
    std::fclose(to);
    std::fclose(err);
    const std::string printed = test::ReadBytes(out / "out.txt");
    const DailyEntry& c = r.keeper.Table()[0];
    EXPECT_EQ(printed, "day\tkind\tscore\tcombo\tpierce\treplay file\n2026-12-16\tcounted\t" +
                           std::to_string(c.score) + "\t" + std::to_string(c.combo) + "\t" +
                           std::to_string(c.pierce) + "\t" + first.replayPath +
                           "\n2026-12-16\tpractice\t" + std::to_string(r.keeper.Table()[1].score) +
                           "\t" + std::to_string(r.keeper.Table()[1].combo) + "\t" +
                           std::to_string(r.keeper.Table()[1].pierce) + "\t\n");

    // A damaged table is told and left where it is: --scores writes nothing.
    const std::string table = RecordsPath(r.dir.path(), kDailyTableFile);
    test::WriteBytes(table, "not a table\n");
    std::FILE* none = std::fopen("/dev/null", "w");
    std::FILE* err2 = std::fopen((out / "err2.txt").c_str(), "w+");
    EXPECT_EQ(PrintDailyScores(r.dir.path(), none, err2), 1);
    std::fclose(none);
    std::fclose(err2);
    EXPECT_NE(test::ReadBytes(out / "err2.txt").find("daily.txt"), std::string::npos);
    EXPECT_EQ(test::ReadBytes(table), "not a table\n");
}

} // namespace
} // namespace dorobera
