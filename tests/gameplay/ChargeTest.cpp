/*
 * Checks how a held mouse button charges a dropping, what the release gives for that charge and
 * how the gauge drains afterwards, along with the gas on the right button. The fixture starts a
 * round, and the tests drive the shared game state through mouse calls and the charge steps of
 * single ticks. Random numbers are queued in advance and sounds are collected, so exact positions
 * and cues can be compared. Letting go only changes the state; dropping, shout and sound come with
 * the next tick's steps.
 */
#include "gameplay/Charge.h"

#include "roundclock/RoundClock.h"
#include "support/GameFixture.h"

#include <optional>

using namespace dorobera;
using namespace dorobera::test;

class Charge : public GameFixture {
  protected:
    void SetUp() override {
        // The cue list is emptied after the start, so that no sound of the start itself is counted
        // by a test.
        Button1Click(g);
        fake.sound.cues.clear();
    }

    // The charge steps of one tick, as the game tick runs them.
    void ChargeSteps() {
        // These are separate ifs, not else branches: the release step can leave the state at
        // cooling, and the first drain then falls in the same tick.
        if (g.ChargeState == kCharging) ChargingStep(g);
        if (g.ChargeState == kReleased) ReleaseStep(g);
        if (g.ChargeState == kCooling) CoolingStep(g);
    }

    // Leaves the charge at the number of ticks, up to 150, and the state at released. No step runs
    // after the mouse-up, so the caller's next ChargeSteps is the release tick.
    void HoldFor(int ticks) {
        cgMouseDown(g, MouseButton::Left);
        for (int i = 0; i < ticks; ++i)
            ChargeSteps();
        cgMouseUp(g, MouseButton::Left);
    }

    // Age 1 marks a dropping that has just been released. If nothing was dropped, the cursor still
    // stands on an empty or older slot and the result is null.
    const TActor* LastDrop() const {
        const TActor& d = g.Drops[g.DropCursor];
        return d.Age == 1 ? &d : nullptr;
    }
};

TEST_F(Charge, ReleaseBuysADroppingByTheCharge) {
    // From a charge of 4 the radius equals the charge, hits are charge / 10 + 1 and the speed is 6
    // - charge / 30, in whole numbers: 65 gives 7 hits and speed 4. Pairs such as 29 and 30, or 79
    // and 80, stand on either side of a change in shout or sound.
    struct Case {
        int charge;
        int radius, hits, dy; // radius 0: nothing dropped
        const char* shout;
        Cue cue;
    } cases[] = {
        {0, 0, 0, 0, nullptr, {0, kPlopSmallSound}},
        {3, 0, 0, 0, nullptr, {0, kPlopSmallSound}},
        {4, 4, 1, 6, nullptr, {0, kPlopSmallSound}},
        {10, 10, 2, 6, "ンッ", {0, kPlopMediumSound}},
        {19, 19, 2, 6, "ンッ", {0, kPlopMediumSound}},
        {20, 20, 3, 6, "フン!", {1, kPlopMediumSound}},
        {29, 29, 3, 6, "フン!", {1, kPlopMediumSound}},
        {30, 30, 4, 5, "フン!!", {2, kPlopBigSound}},
        {45, 45, 5, 5, "フン!!", {2, kPlopBigSound}},
        {49, 49, 5, 5, "フン!!", {2, kPlopBigSound}},
        {50, 50, 6, 5, "ハッッ!!", {3, kPlopBigSound}},
        {65, 65, 7, 4, "ハッッ!!", {3, kPlopBigSound}},
        {79, 79, 8, 4, "ハッッ!!", {3, kPlopBigSound}},
        {80, 80, 9, 4, "ソリャッ!!!", {2, kPlopHugeSound}},
        {89, 89, 9, 4, "ソリャッ!!!", {2, kPlopHugeSound}},
        {95, 95, 10, 3, "ソリャッ!!!", {2, kPlopHugeSound}},
        {105, 105, 11, 3, "フンガーアアア!!!", {2, kPlopHugeSound}},
        {119, 119, 12, 3, "フンガーアアア!!!", {2, kPlopHugeSound}},
        {120, 120, 13, 2, "フンガーアアア!!!", {2, kPlopHugeSound}},
        {129, 129, 13, 2, "フンガーアアア!!!", {2, kPlopHugeSound}},
        {130, 130, 14, 2, "痛い!!!!!!!!", {3, kPlopHugeSound}},
        {135, 135, 14, 2, "痛い!!!!!!!!", {3, kPlopHugeSound}},
        {149, 149, 15, 2, "痛い!!!!!!!!", {3, kPlopHugeSound}},
        {150, 150, 16, 1, "痛い!!!!!!!!", {3, kPlopHugeSound}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.charge);
        Button1Click(g);
        fake.sound.cues.clear();
        const int cursor = g.EffCursor;
        HoldFor(c.charge);
        // Long holds add strain texts before the release. They are counted apart, or the "no
        // shout" check below would take them for a shout.
        const int strainTexts = g.EffCursor - cursor;
        ChargeSteps(); // the release tick
        EXPECT_EQ(fake.sound.cues.back(), c.cue);
        const TActor* d = LastDrop();
        if (c.radius == 0) {
            EXPECT_EQ(d, nullptr);
        } else {
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->Radius, c.radius);
            EXPECT_EQ(d->Hits, c.hits);
            EXPECT_EQ(d->DY, c.dy);
            EXPECT_EQ(d->X, 200);
            EXPECT_EQ(d->Y, 30);
            EXPECT_EQ(d->Pierce, 0);
        }
        if (c.shout) {
            const int slot = g.EffCursor;
            EXPECT_EQ(g.EffKind[slot], kShout);
            EXPECT_EQ(g.EffText[slot], c.shout);
        } else {
            EXPECT_EQ(g.EffCursor - cursor, strainTexts) << "no shout";
        }
        // No pass ages the droppings here, so one left at age 1 could be taken for the next row's.
        g.Drops = {};
    }
}

TEST_F(Charge, ShoutAnchorDrawsYBeforeX) {
    HoldFor(85); // band 8: y base 18
    // Queued after the hold, because the strain texts of a long hold draw numbers too and would
    // use these up.
    fake.rng.Push({7, 150});
    ChargeSteps();
    EXPECT_EQ(g.EffY[g.EffCursor], 18 + 7);
    EXPECT_EQ(g.EffX[g.EffCursor], 40 + 150);
}

TEST_F(Charge, FullChargeGroans14TimesAndNeverWhileHeldAtTheTop) {
    cgMouseDown(g, MouseButton::Left);
    std::vector<int> groans;
    for (int tick = 0; tick < 200; ++tick) {
        const int cursor = g.EffCursor;
        // This text draws x first and then y, the reverse of the shout. Each tick queues the same
        // pair, so pairs left over from ticks without a text cannot shift the order.
        fake.rng.Push({50, 5});
        ChargeSteps();
        if (g.EffCursor != cursor) groans.push_back(g.my.Charge);
    }
    // A groan comes at every tenth charge from 19 on, but not at 9. The last 50 of the 200 ticks
    // are held at 150 and add none.
    EXPECT_EQ(groans,
              (std::vector<int>{19, 29, 39, 49, 59, 69, 79, 89, 99, 109, 119, 129, 139, 149}));
    EXPECT_EQ(g.my.Charge, 150);
    EXPECT_EQ(g.EffText[g.EffCursor], "う～ん");
    EXPECT_EQ(g.EffX[g.EffCursor], 120 + 50);
    EXPECT_EQ(g.EffY[g.EffCursor], 10 + 5);
}

TEST_F(Charge, CoolingDrainsTheGauge) {
    HoldFor(150);
    std::vector<int> shown;
    // The limit of 8 ticks ends the loop even if the gauge never empties.
    for (int tick = 0; tick < 8 && (shown.empty() || g.ChargeState != kIdle); ++tick) {
        ChargeSteps();
        shown.push_back(g.my.Charge);
    }
    // Each step halves the charge, rounding down, and takes off one: 150 gives 74, then 36, 17, 7,
    // 2 and 0. The 74 already shows in the release tick.
    EXPECT_EQ(shown, (std::vector<int>{74, 36, 17, 7, 2, 0}));
    EXPECT_EQ(g.ChargeState, kIdle);

    HoldFor(3);
    ChargeSteps();
    EXPECT_EQ(g.ChargeState, kIdle) << "a small charge is idle in its release tick";
}

// The second press replaces the released state before a step has seen it, so the charge of 40
// vanishes without sound or dropping, and one tick later the new charge is 1. The middle button
// charges just as the left does.
TEST_F(Charge, PressBeforeTheNextTickLosesTheRelease) {
    HoldFor(40);
    cgMouseDown(g, MouseButton::Middle);
    ChargeSteps();
    EXPECT_EQ(g.ChargeState, kCharging);
    EXPECT_EQ(g.my.Charge, 1);
    EXPECT_TRUE(fake.sound.cues.empty());
    EXPECT_EQ(LastDrop(), nullptr);
}

TEST_F(Charge, PressDuringCoolingStartsAgainFromZero) {
    // 100 is down to 49 after the release tick, so the gauge is still draining when the press
    // comes.
    HoldFor(100);
    ChargeSteps();
    ASSERT_EQ(g.ChargeState, kCooling);
    cgMouseDown(g, MouseButton::Left);
    EXPECT_EQ(g.ChargeState, kCharging);
    EXPECT_EQ(g.my.Charge, 0);
}

TEST_F(Charge, ReleaseOutsideChargingAndRightReleaseChangeNothing) {
    cgMouseUp(g, MouseButton::Left);
    EXPECT_EQ(g.ChargeState, kIdle);
    cgMouseDown(g, MouseButton::Left);
    cgMouseUp(g, MouseButton::Right);
    EXPECT_EQ(g.ChargeState, kCharging);
}

TEST_F(Charge, GasOncePerRoundWithoutTouchingTheCharge) {
    // A press and release with no tick between them; the next press discards that release, which
    // is why the gas cue is the only one heard.
    HoldFor(0);
    cgMouseDown(g, MouseButton::Left);
    ChargeSteps();
    ChargeSteps();
    cgMouseDown(g, MouseButton::Right);
    EXPECT_EQ(g.ChargeState, kCharging);
    EXPECT_EQ(g.my.Charge, 2);
    EXPECT_EQ(g.my.Gas, 0);
    EXPECT_EQ(g.SlowTimer, 30);
    EXPECT_EQ(g.ComboTimer, 60);
    EXPECT_EQ(g.EffKind[g.EffCursor], kGasCloud);
    EXPECT_EQ(g.EffX[g.EffCursor], 200);
    EXPECT_EQ(g.EffY[g.EffCursor], 30);
    EXPECT_EQ(fake.sound.cues, (std::vector<Cue>{kGasCue}));

    const int cursor = g.EffCursor;
    cgMouseDown(g, MouseButton::Right);
    EXPECT_EQ(g.EffCursor, cursor);
    EXPECT_EQ(fake.sound.cues.size(), 1u);
}

TEST_F(Charge, GasLeftAfterTheRoundStillWorksAndStartRestoresIt) {
    g.Stopped = true;
    cgMouseDown(g, MouseButton::Right);
    EXPECT_EQ(g.my.Gas, 0);
    EXPECT_EQ(fake.sound.cues.size(), 1u);
    // Start refills the gas and clears both timers the gas had set, so its slow motion does not
    // run on into the new round.
    Button1Click(g);
    EXPECT_EQ(g.my.Gas, 1);
    EXPECT_EQ(g.SlowTimer, 0);
    EXPECT_EQ(g.ComboTimer, 0);
    EXPECT_EQ(g.EffAge[g.EffCursor], 0);
}

TEST_F(Charge, FullDropPoolDropsNothing) {
    // A nonzero age marks a slot as taken, so the release finds no free one and leaves the cursor
    // where it was.
    for (TActor& d : g.Drops)
        d.Age = 5;
    HoldFor(50);
    const int cursor = g.DropCursor;
    ChargeSteps();
    EXPECT_EQ(g.DropCursor, cursor);
    EXPECT_EQ(fake.sound.cues.size(), 1u) << "the release still sounds";
}
