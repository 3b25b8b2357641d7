// The daily round: the cars of a day come from its date alone, whatever the player does
// and whatever the game's own generator holds; its replay names the day, and is checked
// against that day's traffic, so it cannot pass for another day's.

#include "ScriptedRound.h"
#include "app/ReplayCheck.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "replay/FrameHash.h"
#include "support/FakeHost.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace dorobera {
namespace {

DayDate Day(const char* text) {
    return *ParseDayDate(text);
}

// A car that came onto the road: the tick it came at, the side and the height.
using Arrival = std::tuple<int, int, int>;

// The cars a recorded round met, found by playing its replay again: a car in its first
// tick is one CarSpawnChance just placed.
std::vector<Arrival> Arrivals(const Replay& replay) {
    std::vector<Arrival> arrivals;
    int tick = 0;
    const ReplayCheck check = CheckReplay(replay, DOROBERA_BUILD_DIR, [&](Game& g) {
        ++tick;
        for (const TActor& c : g.Cars)
            if (c.Age == 2) arrivals.emplace_back(tick, c.DX > 0 ? 0 : 1, c.Y);
    });
    EXPECT_TRUE(check.mismatches.empty()) << "the replay verifies";
    return arrivals;
}

// One round charging for seconds at a time, with the game's generator seeded one way.
test::RoundScript Charging(DayDate day) {
    test::RoundScript s;
    s.seed = 7;
    s.day = day;
    for (int at = 10; at < 1000; at += 120)
        test::Drop(s, at, 90);
    s.inputs.emplace(500, std::uint8_t(kPressButton + 1)); // gas, which slows the cars
    s.inputs.emplace(503, std::uint8_t(kReleaseButton + 1));
    return s;
}

// One round left alone, the game's generator seeded another way.
test::RoundScript Idle(DayDate day) {
    test::RoundScript s;
    s.seed = 123456789;
    s.frameCountAtStart = 0;
    s.day = day;
    return s;
}

test::PlayedRound Played(const test::RoundScript& s) {
    return test::PlayScriptedRound(s, DOROBERA_BUILD_DIR);
}

TEST(DailyRound, EveryPlayerOfADayMeetsTheSameCarsAtTheSameTicks) {
    const DayDate day = Day("2026-12-16");
    const test::PlayedRound charging = Played(Charging(day));
    const test::PlayedRound idle = Played(Idle(day));
    ASSERT_GT(charging.droppings, 5) << "the charging round drops";
    ASSERT_EQ(idle.droppings, 0);
    EXPECT_EQ(charging.replay.day, day);
    const std::vector<Arrival> a = Arrivals(charging.replay);
    EXPECT_GT(a.size(), 30u) << "a round meets many cars";
    EXPECT_EQ(a, Arrivals(idle.replay));
    EXPECT_NE(charging.replay.start.seed, idle.replay.start.seed);
}

TEST(DailyRound, AnotherDayOrAnOrdinaryRoundMeetsOtherCars) {
    const std::vector<Arrival> day1 = Arrivals(Played(Idle(Day("2026-12-16"))).replay);
    const std::vector<Arrival> day2 = Arrivals(Played(Idle(Day("2026-12-17"))).replay);
    test::RoundScript ordinary = Idle(Day("2026-12-16"));
    ordinary.day.reset();
    const test::PlayedRound plain = Played(ordinary);
    EXPECT_NE(day1, day2);
    EXPECT_NE(day1, Arrivals(plain.replay));
    EXPECT_EQ(plain.replay.day, std::nullopt);
}

// The generator of a day is the session's own: an ordinary START after a daily round
// gives the traffic back to the game's one generator.
TEST(DailyRound, AnOrdinaryStartAfterADailyOneDrawsTrafficFromTheOneGenerator) {
    test::LiveHost live;
    Game g(live.host);
    Session session(g);
    session.PlayDay(Day("2026-12-16"));
    session.Start();
    EXPECT_NE(g.traffic, nullptr);
    session.PlayDay(std::nullopt);
    session.Start();
    EXPECT_EQ(g.traffic, nullptr);
}

// The day is in the file: a replay given another day plays another traffic and no longer
// matches, so it cannot be passed off as that day's.
TEST(DailyRound, AReplayMovedToAnotherDayNoLongerVerifies) {
    const Replay played = Played(Charging(Day("2026-12-16"))).replay;
    const Replay read = ParseReplay(FormatReplay(played));
    ASSERT_EQ(read, played);
    EXPECT_EQ(FormatReplay(played)[8], 3) << "a daily round is kept in format 3";
    EXPECT_TRUE(CheckReplay(read, DOROBERA_BUILD_DIR).mismatches.empty());
    for (const char* other : {"2026-12-15", "2026-12-17", "2025-12-16"}) {
        Replay moved = read;
        moved.day = Day(other);
        EXPECT_FALSE(CheckReplay(moved, DOROBERA_BUILD_DIR).mismatches.empty()) << other;
    }
    Replay ordinary = read;
    ordinary.day.reset();
    EXPECT_FALSE(CheckReplay(ordinary, DOROBERA_BUILD_DIR).mismatches.empty())
        << "nor as an ordinary round";
}

// Where the mode and the day lie in a format-3 file: after the versions.
constexpr std::size_t kModeAt = 14, kDayAt = 15;

std::string WithTerms(std::string bytes, std::uint8_t mode, std::uint32_t day) {
    bytes[kModeAt] = char(mode);
    for (int i = 0; i < 4; ++i)
        bytes[kDayAt + std::size_t(i)] = char((day >> (8 * i)) & 0xFF);
    const std::size_t body = bytes.size() - 8;
    const std::uint64_t sum = Fnv1a64(std::string_view(bytes).substr(0, body));
    for (int i = 0; i < 8; ++i)
        bytes[body + std::size_t(i)] = char((sum >> (8 * i)) & 0xFF);
    return bytes;
}

TEST(DailyRound, TheModeAndTheDayAreReadStrictly) {
    Replay r;
    r.day = Day("2026-12-16");
    r.events = {kTimerEvent | kTimerTickBit};
    const std::string good = FormatReplay(r);
    EXPECT_EQ(ParseReplay(WithTerms(good, 1, 20261216)).day, r.day);
    EXPECT_EQ(ParseReplay(WithTerms(good, 0, 0)).day, std::nullopt) << "an ordinary round";
    const struct {
        std::uint8_t mode;
        std::uint32_t day;
        const char* message;
    } cases[] = {
        {2, 20261216, "the mode is 2"},
        {0, 20261216, "the mode is 0"},
        {1, 0, "the day 0 is no day"},
        {1, 20260230, "the day 20260230 is no day"},
        {1, 19991231, "the day 19991231 is no day"},
    };
    for (const auto& c : cases) {
        try {
            ParseReplay(WithTerms(good, c.mode, c.day));
            ADD_FAILURE() << c.message << ": read without complaint";
        } catch (const ReplayError& e) {
            EXPECT_NE(e.message().English().find(c.message), std::string::npos)
                << e.message().English();
        }
    }
    // An ordinary round keeps format 2, byte for byte as before.
    r.day.reset();
    EXPECT_EQ(FormatReplay(r)[8], 2);
}

} // namespace
} // namespace dorobera
