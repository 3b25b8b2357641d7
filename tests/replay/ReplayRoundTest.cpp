// Recording and playing again: a round recorded as it is played replays to the same
// score, records and round-end screen, and a replay that strays from its round says how.

#include "ScriptedRound.h"
#include "app/ReplayCheck.h"
#include "drawing/Game.h"
#include "replay/HeadlessHost.h"
#include "replay/ReplayDrive.h"
#include "replay/RoundRecorder.h"

#include <gtest/gtest.h>

#include <random>

namespace dorobera {
namespace {

// One English line per message, for the text of a failed check. An empty list gives an empty
// string.
std::string Joined(const std::vector<Message>& lines) {
    std::string out;
    for (const Message& l : lines)
        out += l.English() + "\n";
    return out;
}

// Rounds of busy, irregular play on irregular timer events, each replayed on a fresh game.
TEST(ReplayRound, ARecordedRoundReplaysToItsRecordedEnd) {
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        // A fixed seed gives the same numbers on every run, so a failing round can be played again
        // from the seed in its message.
        std::mt19937 pick(seed);
        test::RoundScript script;
        script.seed = seed * 7919;
        script.frameCountAtStart = int(pick() % 1000);
        for (int at = 0; at < 1100; at += 1 + int(pick() % 15)) {
            // One draw in ten presses another button. START is pressed only between 51 and 59, so
            // a restart comes early and leaves most of the round to play. Every other draw,
            // including kind 1 outside that window, becomes a drop.
            const int kind = int(pick() % 10);
            if (kind == 0)
                script.inputs.emplace(at, std::uint8_t(kPressButton + 1));
            else if (kind == 1 && at > 50 && at < 60)
                script.inputs.emplace(at, kStartPressed);
            else
                test::Drop(script, at, int(pick() % 40), int(pick() % 3));
        }
        // Intervals from 10 to 129, drawn from the same generator as the inputs while the round is
        // being played. It is captured by reference, so pick must outlive the call below.
        script.interval = [&pick](int) { return 10.0 + double(pick() % 120); };
        const test::PlayedRound played = test::PlayScriptedRound(script, DOROBERA_BUILD_DIR);
        const ReplayCheck check = CheckReplay(played.replay, DOROBERA_BUILD_DIR);
        EXPECT_TRUE(check.mismatches.empty()) << "seed " << seed << ":\n"
                                              << Joined(check.mismatches);
        EXPECT_TRUE(check.outcome.roundOver);
        // All events must be used up: a replay that ended early would leave some over even if its
        // score agreed.
        EXPECT_EQ(check.outcome.eventsRun, played.replay.events.size());
    }
}

TEST(ReplayRound, TheRecorderKeepsOnlyTheRoundFromItsStart) {
    HeadlessHost headless;
    Game g(headless.host);
    RoundRecorder recorder;
    recorder.Pressed(MouseButton::Left);
    recorder.Heard({.tick = true});
    EXPECT_FALSE(recorder.Recording()) << "nothing is recorded before START";

    // Values that Begin must copy from the game into the replay's start, each different from the
    // others so that a mixed-up field shows.
    g.FrameCount = 602, g.CarCursor = 3, g.DropCursor = 98, g.EffCursor = 12;
    g.my.HiScore = 500, g.my.MaxPierce = 4, g.my.MaxCombo = 9;
    recorder.Begin(g, 1234);
    recorder.Heard({.tick = true, .second = true});
    recorder.Pressed(MouseButton::Left);
    // START again: the round so far is cut short and dropped.
    g.my.HiScore = 501;
    // The second Begin must forget the two events recorded since the first and take the start
    // afresh: seed 5678 and hi-score 501, not 1234 and 500.
    recorder.Begin(g, 5678);
    recorder.Pressed(MouseButton::Middle);
    recorder.Released(MouseButton::Middle);
    recorder.Pressed(MouseButton::Right);
    recorder.Released(MouseButton::Left);
    // A timer event that brings neither a tick nor a second is still recorded, as code 0x00.
    recorder.Heard({});
    recorder.Heard({.second = true});
    recorder.Heard({.tick = true});
    // Set just before Finish, because the end is read from the game at that moment, while the
    // start was read at Begin.
    g.my.Score = 77;
    const Replay r = recorder.Finish(g);
    EXPECT_FALSE(recorder.Recording());
    EXPECT_EQ(r.start, (ReplayStart{.seed = 5678,
                                    .frameCount = 602,
                                    .carCursor = 3,
                                    .dropCursor = 98,
                                    .effCursor = 12,
                                    .hiScore = 501,
                                    .maxPierce = 4,
                                    .maxCombo = 9}));
    // A press is 0x10 and a release 0x20, plus the button: left 0, right 1, middle 2. In timer
    // codes bit 0 is the tick and bit 1 the second, so the middle press is 0x12 and the last tick
    // 0x01.
    EXPECT_EQ(r.events, (std::vector<std::uint8_t>{0x12, 0x22, 0x11, 0x20, 0x00, 0x02, 0x01}));
    EXPECT_EQ(r.end.score, 77);
    recorder.Heard({.tick = true});
    EXPECT_FALSE(recorder.Recording()) << "nothing after the end";
}

// The window hears every event of a round; none of them may cost a fresh buffer.
TEST(ReplayRound, ARoundsEventsGoIntoOneBuffer) {
    HeadlessHost headless;
    Game g(headless.host);
    RoundRecorder recorder;
    recorder.Begin(g, 1);
    recorder.Heard({.tick = true});
    // A short round comes first because Finish hands its events away. The next Begin must have
    // room ready again, not depend on what the first round left.
    EXPECT_EQ(recorder.Finish(g).events.size(), 1u);
    recorder.Begin(g, 1);
    for (int i = 0; i < 3000; ++i) {
        recorder.Heard({.tick = true});
        // Presses fall at 0, 500, 1000, 1500, 2000 and 2500: six of them, which with the 3000
        // ticks makes 3006 events.
        if (i % 500 == 0) recorder.Pressed(MouseButton::Left);
    }
    const Replay second = recorder.Finish(g);
    EXPECT_EQ(second.events.size(), 3006u);
    EXPECT_GE(second.events.capacity(), 3006u);
    EXPECT_LE(second.events.capacity(), 4096u) << "the buffer grew during the round";
}

Replay QuietRound() {
    return test::PlayScriptedRound(test::GoldenScript("quiet"), DOROBERA_BUILD_DIR).replay;
}

TEST(ReplayRound, AReplayThatStraysSaysHow) {
    const Replay quiet = QuietRound();
    Replay tooLong = quiet;
    // One tick after the event that ended the round, so the replay must stop with one event
    // unused.
    tooLong.events.push_back(kTimerEvent | kTimerTickBit);
    Replay tooShort = quiet;
    // Takes away the timer event on which the round ends. The score and records still agree, so
    // only the missing end and the screen are reported.
    tooShort.events.pop_back();
    Replay otherEnd = quiet;
    otherEnd.end.hiScore += 3;
    otherEnd.end.maxPierce += 1;
    // Flipping one bit is enough, as the hashes are compared for equality.
    otherEnd.end.frameHash ^= 1;
    struct Case {
        const char* what;
        // A reference, so the replays named in the table must live as long as it does.
        const Replay& replay;
        std::vector<std::string> mismatches;
    } cases[] = {
        {"events after the end",
         tooLong,
         {"the round ends at event " + std::to_string(quiet.events.size()) + " of " +
          std::to_string(tooLong.events.size())}},
        {"events run out",
         tooShort,
         {"the round does not end: its " + std::to_string(tooShort.events.size()) +
              " events run out first",
          "round-end screen: recorded frame hash"}},
        {"other records and screen",
         otherEnd,
         {"hi-score: recorded " + std::to_string(otherEnd.end.hiScore) + ", replayed " +
              std::to_string(quiet.end.hiScore),
          "best pierce chain: recorded " + std::to_string(otherEnd.end.maxPierce) + ", replayed " +
              std::to_string(quiet.end.maxPierce),
          "round-end screen: recorded frame hash"}},
    };
    for (const Case& c : cases) {
        const ReplayCheck check = CheckReplay(c.replay, DOROBERA_BUILD_DIR);
        // Stops the test on a wrong number of lines, because the loop below indexes both lists by
        // the same i.
        ASSERT_EQ(check.mismatches.size(), c.mismatches.size()) << c.what << ":\n"
                                                                << Joined(check.mismatches);
        // rfind from position 0 gives 0 only if the line starts with the expected text, so the
        // hash values need not be spelled out here.
        for (std::size_t i = 0; i < c.mismatches.size(); ++i)
            EXPECT_EQ(check.mismatches[i].English().rfind(c.mismatches[i], 0), 0u)
                << c.what << ": " << check.mismatches[i].English();
    }
}

// Any file the reader lets through plays without harm, however little it resembles a
// round: every code, START anywhere, cursors at their edges.
TEST(ReplayRound, AnyValidReplayPlaysWithoutHarm) {
    std::mt19937 pick(42);
    const std::uint8_t codes[] = {0x00, 0x01, 0x02, 0x03, 0x10, 0x11, 0x12, 0x20, 0x21, 0x22, 0x30};
    for (int round = 0; round < 30; ++round) {
        Replay r;
        // The cursors sit at 0 or at their highest valid value. Because 2, 3 and 5 share no
        // factor, 30 rounds bring every mix of the three conditions. Round 0 has the drop cursor
        // alone at 99, and round 1 has the other two cursors and the frame count at their tops.
        r.start = {.seed = std::uint32_t(pick()),
                   .frameCount = round % 2 ? 999 : 0,
                   .carCursor = round % 3 ? 99 : 0,
                   .dropCursor = round % 5 ? 0 : 99,
                   .effCursor = round % 2 ? 49 : 0,
                   .hiScore = int(pick() % 100000),
                   .maxPierce = int(pick() % 10),
                   .maxCombo = int(pick() % 50)};
        // With eleven codes, 200 draws hold about 18 STARTs, well below the limit of 100, and the
        // ticks cannot come near 8000.
        for (int i = 0; i < 200; ++i)
            r.events.push_back(codes[pick() % std::size(codes)]);
        // The reader refuses a replay that does not end on a timer event, whatever was drawn
        // before it.
        r.events.push_back(kTimerEvent | kTimerTickBit);
        // Written and read back first, so what gets played is exactly what the reader lets
        // through. A refusal would throw and fail the test.
        const Replay read = ParseReplay(FormatReplay(r));
        HeadlessHost headless;
        Game g(headless.host);
        const ReplayOutcome outcome = RunReplay(read, g, headless.rng);
        // Not an equality: random events may end the round before the list is used up, or not end
        // it at all.
        EXPECT_LE(outcome.eventsRun, read.events.size());
        EXPECT_GE(outcome.end.score, 0);
    }
}

} // namespace
} // namespace dorobera
