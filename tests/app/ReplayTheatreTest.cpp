// A replay watched in the theatre: the speeds and their limits, the pause and the step,
// seeking by events and by seconds, and what is heard. A seek lands on exactly the
// picture that playing up to the same point draws, and the end is the recorded one.

#include "app/ReplayTheatre.h"

#include "app/StartUp.h"
#include "replay/FrameHash.h"
#include "support/FakeHost.h"
#include "support/ShortRound.h"

#include <gtest/gtest.h>

#include <string>

namespace dorobera {
namespace {

Replay Golden(const std::string& name) {
    return ReadReplayFile(std::string(DOROBERA_GOLDEN_REPLAYS) + "/" + name + ".rep");
}

// The game the window shows, lending its sprites; and a theatre over a replay whose cues
// go to `heard`.
class Theatre : public ::testing::Test {
  protected:
    void SetUp() override {
        shown.DataDir = DOROBERA_BUILD_DIR;
        LoadSprites(shown);
    }

    std::unique_ptr<ReplayTheatre> Watch(Replay replay) {
        return std::make_unique<ReplayTheatre>(std::move(replay), shown, heard, dialogs,
                                               [this](const std::string& c) { caption = c; });
    }

    // The picture and the figures at point `at`, reached by playing at 1x from START.
    static std::uint64_t Played(ReplayTheatre& t, std::size_t at) {
        while (t.At() < at && t.Turn()) {
        }
        return FrameHash(t.game().cg);
    }

    test::LiveHost host;
    Game shown{host.host};
    test::CueRecorder heard;
    test::FakeDialogs dialogs;
    std::string caption;
};

TEST_F(Theatre, EachSpeedRunsItsShareOfEventsATurnWithinAQuarterAndEightTimes) {
    struct Case {
        int slower, faster; // presses from 1x
        const char* text;
        std::size_t eventsIn8Turns;
    };
    const Case cases[] = {{3, 0, "1/4x", 2}, {1, 0, "1/2x", 4}, {0, 0, "1x", 8},
                          {0, 1, "2x", 16},  {0, 2, "4x", 32},  {0, 9, "8x", 64}};
    const Replay gas = Golden("gas");
    for (const Case& c : cases) {
        auto t = Watch(gas);
        for (int i = 0; i < c.slower; ++i)
            t->Slower();
        for (int i = 0; i < c.faster; ++i)
            t->Faster();
        EXPECT_EQ(t->SpeedText(), c.text);
        for (int i = 0; i < 8; ++i)
            t->Turn();
        EXPECT_EQ(t->At(), c.eventsIn8Turns) << c.text;
    }
    // At a limit a press changes nothing, and says so.
    auto t = Watch(gas);
    while (t->Faster()) {
    }
    EXPECT_EQ(t->Speed(), ReplayTheatre::kFastestSpeed);
    EXPECT_FALSE(t->Faster());
    while (t->Slower()) {
    }
    EXPECT_EQ(t->Speed(), ReplayTheatre::kSlowestSpeed);
    EXPECT_FALSE(t->Slower());
}

TEST_F(Theatre, PausedNothingMovesButAStepOfOneEventAndNothingPastTheEnd) {
    auto t = Watch(test::ShortRound(DOROBERA_BUILD_DIR));
    EXPECT_FALSE(t->StepOnce()) << "a step while playing";
    t->Turn();
    t->SetPaused(true);
    const std::uint64_t still = FrameHash(t->game().cg);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(t->Turn());
    EXPECT_EQ(t->At(), 1u);
    EXPECT_EQ(FrameHash(t->game().cg), still);
    ASSERT_TRUE(t->StepOnce());
    EXPECT_EQ(t->At(), 2u);
    EXPECT_NE(FrameHash(t->game().cg), still) << "a step drew nothing new";

    t->SeekToEnd();
    EXPECT_TRUE(t->AtEnd());
    EXPECT_TRUE(t->game().Stopped) << "the end is not the round-end screen";
    const std::size_t end = t->At();
    EXPECT_FALSE(t->StepOnce());
    t->SetPaused(false);
    EXPECT_FALSE(t->Turn());
    EXPECT_EQ(t->At(), end);
}

// A replay with no game-timer event, or none that counts a second, still seeks and
// stops: it is at its end, its seconds are none.
TEST_F(Theatre, AReplayOfNoEventsOrNoSecondsSeeksWithinWhatItHas) {
    Replay empty;
    empty.start.frameCount = 601;
    auto none = Watch(empty);
    EXPECT_EQ(none->Length(), 0u);
    none->SeekToEnd();
    EXPECT_TRUE(none->AtEnd());
    none->SeekSeconds(5);
    none->SeekSeconds(-5);
    EXPECT_EQ(none->At(), 0u);
    EXPECT_FALSE(none->Turn());

    Replay ticks = empty;
    ticks.events.assign(30, kTimerEvent | kTimerTickBit);
    auto t = Watch(ticks);
    EXPECT_EQ(t->Seconds(), 0);
    t->SeekSeconds(5);
    EXPECT_TRUE(t->AtEnd()) << "on by 5 seconds of none is its end";
    EXPECT_EQ(t->At(), 30u);
    t->SeekSeconds(-5);
    EXPECT_EQ(t->At(), 0u);
    EXPECT_FALSE(t->AtEnd());
}

// Seeking back rebuilds the round from START; forward goes on from where it stands;
// both land on the picture and the figures of the round played to that point.
TEST_F(Theatre, ASeekLandsOnThePictureOfTheRoundPlayedToThatPoint) {
    const Replay busy = Golden("busy");
    auto played = Watch(busy);
    auto sought = Watch(busy);
    sought->SeekToEnd();
    EXPECT_TRUE(sought->AtEnd());
    EXPECT_EQ(FrameHash(sought->game().cg), busy.end.frameHash)
        << "the end sought is not the recorded round-end screen";
    EXPECT_EQ(sought->game().my.Score, busy.end.score);
    const std::size_t length = sought->Length();
    ASSERT_GT(length, 900u);
    for (const std::size_t at :
         {std::size_t(1), std::size_t(17), length / 3, length / 2, length - 1}) {
        sought->SeekTo(length); // from the end: back
        sought->SeekTo(at / 2); // back again
        sought->SeekTo(at);     // and forward from there
        const std::uint64_t hash = Played(*played, at);
        EXPECT_EQ(sought->At(), at);
        EXPECT_EQ(FrameHash(sought->game().cg), hash) << "at " << at;
        EXPECT_EQ(sought->game().my.Score, played->game().my.Score) << "at " << at;
        EXPECT_FALSE(sought->AtEnd()) << "at " << at;
    }
    sought->SeekToStart();
    auto fresh = Watch(busy);
    EXPECT_EQ(sought->At(), 0u);
    EXPECT_EQ(FrameHash(sought->game().cg), FrameHash(fresh->game().cg));
    sought->SeekTo(length + 100);
    EXPECT_EQ(sought->At(), length) << "a point past the end is the end";
    EXPECT_EQ(FrameHash(sought->game().cg), busy.end.frameHash);
}

TEST_F(Theatre, SecondsAreCountedByTheEventsThatCarryThemAndSeekStopsAtEitherEnd) {
    auto t = Watch(Golden("gas"));
    ASSERT_GE(t->Seconds(), 60);
    struct Case {
        int delta;
        int second; // after the seek
    };
    // From START: on by 5, 5 more, back 7, back 5 (the START), on past the end.
    const Case cases[] = {{5, 5}, {5, 10}, {-7, 3}, {-5, 0}, {5, 5}, {200, t->Seconds()}};
    for (const Case& c : cases) {
        t->SeekSeconds(c.delta);
        EXPECT_EQ(t->Second(), c.second) << "after " << c.delta;
        if (c.delta == 200) {
            EXPECT_EQ(t->At(), t->Length()) << "on past the end is the end";
        } else if (c.second == 0) {
            EXPECT_EQ(t->At(), 0u);
        } else {
            // The first point at which that second is counted: one event before, it is not.
            auto before = Watch(Golden("gas"));
            before->SeekTo(t->At() - 1);
            EXPECT_EQ(before->Second(), c.second - 1) << "after " << c.delta;
        }
    }
    EXPECT_TRUE(t->AtEnd());
    t->SeekSeconds(-5);
    EXPECT_EQ(t->Second(), t->Seconds() - 5);
    EXPECT_FALSE(t->AtEnd());
}

TEST_F(Theatre, CuesAreHeardAtOneTimesOnlyNeverFasterOrWhileSeeking) {
    const Replay gas = Golden("gas");
    auto whole = Watch(gas);
    const std::size_t atStart = heard.cues.size(); // START's, heard as the replay shows
    while (whole->Turn()) {
    }
    const std::size_t all = heard.cues.size();
    ASSERT_GT(all, 5u) << "the round plays too few cues to tell";

    auto t = Watch(gas);
    heard.cues.clear(); // the START of a replay shown is heard
    t->SeekToEnd();
    EXPECT_TRUE(heard.cues.empty()) << "a seek was heard";
    t->SeekToStart();
    t->Faster();
    EXPECT_FALSE(t->Heard());
    while (t->Turn()) {
    }
    EXPECT_TRUE(heard.cues.empty()) << "2x was heard";

    // Back at 1x, from the START sought again: every cue of the round after it, as played.
    t->Slower();
    t->SeekToStart();
    EXPECT_TRUE(t->Heard());
    while (t->Turn()) {
    }
    EXPECT_EQ(heard.cues.size(), all - atStart);
}

} // namespace
} // namespace dorobera
