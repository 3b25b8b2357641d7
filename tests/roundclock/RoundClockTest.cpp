/*
 * Steps the game timer by hand on a fake clock and checks what each event does to the round.
 * Button1Click starts a round, then each Timer3Timer event compares the clock with two deadlines
 * kept in the game: NextTickAt for the next frame, NextSecondAt for the next counted second and
 * its caption. Two paths go round the clock: GameTick runs one tick directly, and RunTimerEvent
 * runs an event whose outcome is already decided. A round must be started first, because a stopped
 * game ignores timer events.
 */
#include "roundclock/RoundClock.h"

#include "support/GameFixture.h"

using namespace dorobera;
using namespace dorobera::test;

class RoundClock : public GameFixture {
  protected:
    // No round is under way when a test begins, so a test that needs one calls Button1Click
    // itself.
    void SetUp() override { g.Stopped = true; }
    // One timer event `ms` after the last one.
    void EventAfter(double ms) {
        // The clock moves before the event runs, because the event decides by the time it finds
        // there.
        fake.clock.AdvanceMs(ms);
        Timer3Timer(g);
    }
};

TEST_F(RoundClock, DoesNothingWhileStopped) {
    // A value unlike the 0.0 of NextSecondAt, so that a write to either deadline would show.
    g.NextTickAt = 0.5;
    for (int i = 0; i < 30; ++i)
        EventAfter(1000);
    EXPECT_EQ(g.FrameCount, 0);
    EXPECT_EQ(g.Seconds, 0);
    EXPECT_EQ(g.NextTickAt, 0.5);
    EXPECT_EQ(g.NextSecondAt, 0.0);
    EXPECT_EQ(fake.window.caption, "");
}

TEST_F(RoundClock, FirstEventAfterStartTicksAndCountsASecond) {
    Button1Click(g);
    // No time has to pass: START leaves both deadlines behind the clock, so the very first event
    // finds the tick and the second due.
    EventAfter(0);
    EXPECT_EQ(g.FrameCount, 1);
    EXPECT_EQ(g.Seconds, 1);
    EXPECT_EQ(fake.window.caption, "FLM:1");
}

TEST_F(RoundClock, RunsAtMostOneTickPerEventAndPer50Ms) {
    Button1Click(g);
    EventAfter(0);
    ASSERT_EQ(g.FrameCount, 1);
    EventAfter(30);
    EXPECT_EQ(g.FrameCount, 1) << "30 ms after the tick";
    // Set to the deadline rather than advanced to it, so that the comparison is between equal
    // numbers and rounding cannot tip it.
    fake.clock.now = g.NextTickAt;
    Timer3Timer(g);
    EXPECT_EQ(g.FrameCount, 1) << "at the deadline itself: strictly later only";
    EventAfter(0.5);
    EXPECT_EQ(g.FrameCount, 2);
    // 500 ms would hold ten ticks of 50 ms. The event after it, with no time passed, gets none, so
    // the new deadline is counted from the late event and not from the missed one.
    EventAfter(500);
    EXPECT_EQ(g.FrameCount, 3) << "a late event runs one tick, nothing is made up";
    EventAfter(0);
    EXPECT_EQ(g.FrameCount, 3);
}

TEST_F(RoundClock, AnEventWithoutATickMayStillCountASecond) {
    Button1Click(g);
    EventAfter(0);
    fake.clock.now = g.NextSecondAt + kMillisecond;
    // A clock past the second's deadline is past the tick's as well, so the tick's is moved up to
    // now; being equal, it is not yet due.
    g.NextTickAt = fake.clock.now; // tick not due
    Timer3Timer(g);
    EXPECT_EQ(g.FrameCount, 1);
    EXPECT_EQ(g.Seconds, 2);
}

TEST_F(RoundClock, RoundEndsInTheEventThatReachesSixtyOneAfterItsTick) {
    Button1Click(g);
    int ticks = 0;
    // 1001 ms passes both deadlines, so each event gives one tick and one second, and 61 events
    // end the round. The bound of 70 keeps the test finite if the round fails to stop.
    for (int event = 0; event < 70 && !g.Stopped; ++event) {
        const int before = g.FrameCount;
        EventAfter(1001);
        ticks += g.FrameCount - before;
    }
    EXPECT_TRUE(g.Stopped);
    EXPECT_EQ(g.Seconds, 61);
    EXPECT_EQ(ticks, 61);
    EXPECT_EQ(fake.window.roundsOver, 1) << "the window is told once, to save the round";
    const int frames = g.FrameCount;
    // Both deadlines have passed again here, so it is the stop alone that keeps this event from
    // counting.
    EventAfter(1001);
    EXPECT_EQ(g.FrameCount, frames);
    EXPECT_EQ(g.Seconds, 61);
    EXPECT_EQ(fake.window.roundsOver, 1);
}

TEST_F(RoundClock, CaptionCountsTheTicksOfTheLastSecond) {
    Button1Click(g);
    EventAfter(0); // FLM:1, the next caption one second later
    // Each 60 ms step is over the 50 ms between ticks, so all 16 events tick. The 17th comes at
    // 1020 ms, past the second, and brings the count to 17.
    for (int i = 0; i < 16; ++i)
        EventAfter(60);
    EXPECT_EQ(fake.window.caption, "FLM:1") << "960 ms: not yet";
    EventAfter(60);
    EXPECT_EQ(fake.window.caption, "FLM:17") << "includes the tick that updates it";
}

// A round that stood 5 s (a pause) with its deadlines moved on by as much runs on as if
// the 5 s had not passed: the tick, the second and the caption each come when they
// would have come without them.
TEST_F(RoundClock, DeadlinesMovedOnByTheTimeStoodLetNoneOfItCount) {
    Button1Click(g);
    EventAfter(0); // tick 1, second 1, FLM:1; the next tick 50 ms on, the rest 1 s on
    // Emptied so that an early caption would show; the old FLM:1 could hide one.
    fake.window.caption.clear();
    fake.clock.AdvanceMs(5000);
    // No timer event runs between the pause and this call; one that did would find both deadlines
    // long past and count the pause as play.
    MoveDeadlinesOn(g, 5000 * kMillisecond);
    EventAfter(40);
    EXPECT_EQ(g.FrameCount, 1) << "40 ms of play since the tick";
    EXPECT_EQ(g.Seconds, 1);
    EventAfter(20);
    EXPECT_EQ(g.FrameCount, 2) << "60 ms of play since the tick";
    // With the tick at 60 ms these make 16 ticks by 960 ms; the event at 1020 ms adds the 17th.
    for (int i = 0; i < 15; ++i)
        EventAfter(60);
    EXPECT_EQ(g.Seconds, 1) << "960 ms of play";
    EXPECT_EQ(fake.window.caption, "");
    EventAfter(60);
    EXPECT_EQ(g.Seconds, 2) << "1020 ms of play";
    EXPECT_EQ(fake.window.caption, "FLM:17");
}

TEST_F(RoundClock, StartTwiceResetsTheRoundAndCountsTwoPlays) {
    // Each field gets a value START would not give it, so the checks can tell what is reset from
    // what is left. Cars, droppings and effects are cleared through their age alone.
    g.my.PlayCount = 7;
    g.my.HiScore = 99;
    g.my.MaxPierce = 4;
    g.FrameCount = 123;
    g.EffCursor = 9;
    PutCar(3, 100, 100).Points = 5;
    PutDrop(5, 200, 40, 10, 2).Pierce = 2;
    g.EffAge[7] = 4;
    g.my.Score = 30;
    g.my.Combo = 6;
    g.ComboTimer = 12;
    g.SlowTimer = 9;
    g.ChargeState = kCooling;
    g.my.Charge = 40;
    Button1Click(g);
    Button1Click(g);
    EXPECT_EQ(g.my.PlayCount, 9);
    EXPECT_FALSE(g.Stopped);
    EXPECT_EQ(g.Cars[3].Age, 0);
    EXPECT_EQ(g.Cars[3].Hits, 0);
    EXPECT_EQ(g.Cars[3].Points, 5); // left as it was
    EXPECT_EQ(g.Drops[5].Age, 0);
    EXPECT_EQ(g.Drops[5].Hits, 2); // left as it was
    EXPECT_EQ(g.Drops[5].Pierce, 2);
    EXPECT_EQ(g.EffAge[7], 0);
    EXPECT_EQ(g.EffCursor, 9);
    EXPECT_EQ(g.FrameCount, 123);
    EXPECT_EQ(g.my.Score, 0);
    EXPECT_EQ(g.my.Combo, 0);
    EXPECT_EQ(g.my.Gas, 1);
    EXPECT_EQ(g.ComboTimer, 0);
    EXPECT_EQ(g.SlowTimer, 0);
    EXPECT_EQ(g.ChargeState, kIdle);
    EXPECT_EQ(g.my.Charge, 0);
    EXPECT_EQ(g.my.HiScore, 99);
    EXPECT_EQ(g.my.MaxPierce, 4);
    EXPECT_FALSE(fake.window.titleTimer);
    EXPECT_EQ(fake.sound.cues, (std::vector<Cue>{kStartCue, kStartCue}));
}

TEST_F(RoundClock, PlayCountStopsAtItsCeiling) {
    // One below the largest 32-bit int: the first START reaches the ceiling and the second must
    // stay on it.
    g.my.PlayCount = 2147483646;
    Button1Click(g);
    EXPECT_EQ(g.my.PlayCount, 2147483647);
    Button1Click(g);
    EXPECT_EQ(g.my.PlayCount, 2147483647) << "wrapped to a negative count";
}

TEST_F(RoundClock, FrameCountWrapsAfter999) {
    Button1Click(g);
    // Set after START and ticked directly, so exactly one step is taken from the last value of the
    // range 0 to 999.
    g.FrameCount = 999;
    GameTick(g);
    EXPECT_EQ(g.FrameCount, 0);
}

TEST_F(RoundClock, TimersCountDownAfterTheFrame) {
    Button1Click(g);
    EXPECT_EQ(g.my.Combo, 0);
    GameTick(g);
    EXPECT_EQ(g.my.Combo, 1) << "the first tick ends the zero combo of START";
    g.SlowTimer = 2;
    // With 2 on the timer the combo of 5 outlives one tick and falls back to 1 on the second, when
    // the timer reaches 0. A further tick leaves both timers at 0, not below.
    g.ComboTimer = 2;
    g.my.Combo = 5;
    GameTick(g);
    EXPECT_EQ(g.SlowTimer, 1);
    EXPECT_EQ(g.my.Combo, 5);
    GameTick(g);
    EXPECT_EQ(g.SlowTimer, 0);
    EXPECT_EQ(g.my.Combo, 1);
    GameTick(g);
    EXPECT_EQ(g.SlowTimer, 0);
    EXPECT_EQ(g.ComboTimer, 0);
}

// What each event did, as a recording hears it: heard before the round-end screen, so
// the last event is in by the time the window is told the round is over.
class HeardEvents : public TimerListener {
  public:
    std::vector<TimerEvent> events;
    // Must be set before the first event is heard, since Heard reads through it.
    const test::FakeWindow* window = nullptr;
    // -1 means nothing heard yet, which a plain 0 would confuse with an event heard before the
    // round was over.
    int roundsOverWhenLastHeard = -1;
    void Heard(TimerEvent e) override {
        events.push_back(e);
        roundsOverWhenLastHeard = window->roundsOver;
    }
};

TEST_F(RoundClock, ListenerHearsEachEventAsDecidedBeforeTheRoundEnds) {
    HeardEvents heard;
    heard.window = &fake.window;
    Timer3Timer(g, &heard);
    EXPECT_TRUE(heard.events.empty()) << "nothing is heard while stopped";
    Button1Click(g);
    // Traced from the first tick: 30 ms is too soon, 55 ms ticks, 1055 ms gives tick and second,
    // 10 ms later is too soon again, and 70 ms after that tick the next is due.
    const double intervals[] = {0, 30, 25, 1000, 10, 60};
    const TimerEvent expected[] = {{.tick = true, .second = true}, {}, {.tick = true},
                                   {.tick = true, .second = true}, {}, {.tick = true}};
    for (double ms : intervals) {
        fake.clock.AdvanceMs(ms);
        Timer3Timer(g, &heard);
    }
    EXPECT_EQ(heard.events, std::vector<TimerEvent>(std::begin(expected), std::end(expected)));

    // Puts the round one counted second from its end, so the next event both ticks and finishes
    // it.
    g.Seconds = kRoundSeconds;
    fake.clock.AdvanceMs(1001);
    Timer3Timer(g, &heard);
    EXPECT_EQ(heard.events.back(), (TimerEvent{.tick = true, .second = true}));
    EXPECT_EQ(heard.roundsOverWhenLastHeard, 0);
    EXPECT_EQ(fake.window.roundsOver, 1);
}

// A replay runs recorded events through the same tick, second and end, without the clock.
TEST_F(RoundClock, RecordedEventsRunWithoutTheClock) {
    Button1Click(g);
    g.NextTickAt = g.NextSecondAt = 5.0; // far ahead: the clock would allow nothing
    // Tick and second are carried out independently: one event of each kind and an empty one leave
    // both counts at 1.
    RunTimerEvent(g, {.tick = true});
    RunTimerEvent(g, {.second = true});
    RunTimerEvent(g, {});
    EXPECT_EQ(g.FrameCount, 1);
    EXPECT_EQ(g.Seconds, 1);
    g.Seconds = kRoundSeconds;
    RunTimerEvent(g, {.second = true});
    EXPECT_TRUE(g.Stopped);
    EXPECT_EQ(fake.window.roundsOver, 1);
    RunTimerEvent(g, {.tick = true, .second = true});
    EXPECT_EQ(g.FrameCount, 1) << "nothing runs once the round is over";
    EXPECT_EQ(g.Seconds, kRoundSeconds + 1);
}
