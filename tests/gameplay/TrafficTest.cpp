/*
 * Checks the traffic frame by frame: cars appearing, moving and leaving, droppings falling, and
 * the hits between them. The tests put cars and droppings into chosen pool slots, run a pass over
 * the shared game state, and read back slots, effects, sounds and score. Age 0 means a free slot,
 * while a car's hits tell whether it can still be struck. Slot order and the order of random draws
 * are part of what is checked, so reordering steps inside a pass changes the results.
 */
#include "gameplay/Traffic.h"

#include "support/GameFixture.h"

using namespace dorobera;
using namespace dorobera::test;

class Traffic : public GameFixture {};

TEST_F(Traffic, HitNeedsOverlapWithTheCarsBoxShrunkByThree) {
    TActor d;
    d.Age = 1;
    d.X = 200;
    d.Y = 150;
    d.Radius = 4;
    // A hit needs a distance below 4 + 16 - 3 = 17 on both axes. A car at x 184 is 16 away and is
    // hit; at 183 it is exactly 17 away and is missed.
    struct Case {
        int carX;
        bool hit;
    } cases[] = {{183, false}, {184, true}, {200, true}, {216, true}, {217, false}};
    for (const Case& c : cases) {
        TActor car;
        car.Age = 1;
        car.Hits = 1;
        car.Radius = 16;
        car.X = c.carX;
        car.Y = 150;
        EXPECT_EQ(HitTest(d, car), c.hit) << "car x " << c.carX;
        car.Y = 150 + 16 - 3 + 4; // bottom edges touching: no hit
        car.X = 200;
        EXPECT_FALSE(HitTest(d, car));
    }
    TActor spent = d;
    TActor car;
    // Age 1 still holds the slot; it is the 0 hits that rule this car out.
    car.Age = 1, car.Hits = 0, car.Radius = 16, car.X = 200, car.Y = 150;
    EXPECT_FALSE(HitTest(spent, car)) << "a destroyed car cannot be hit again";
}

// The car has a single hit to lose. Slot 2 takes it, and by the time slot 7 is tested the car is
// already destroyed, so that dropping keeps all its hits.
TEST_F(Traffic, TwoDroppingsOnOneCarTheLowerSlotWins) {
    PutCar(10, 200, 150, 0);
    TActor& first = PutDrop(2, 200, 150, 10, 3);
    TActor& second = PutDrop(7, 200, 150, 10, 3);
    DropPass(g);
    EXPECT_EQ(first.Hits, 2);
    EXPECT_EQ(first.Pierce, 1);
    EXPECT_EQ(second.Hits, 3);
    EXPECT_EQ(second.Pierce, 0);
    EXPECT_EQ(g.Cars[10].Hits, 0);
    EXPECT_EQ(g.my.MaxPierce, 1);
}

TEST_F(Traffic, TwoCarsInOneFrameBothDieAndTheSecondIsAPierce) {
    g.my.Combo = 1;
    PutCar(4, 190, 150, 0);
    PutCar(9, 210, 150, 0);
    TActor& d = PutDrop(0, 200, 150, 20, 5, 3);
    // A draw of 1 leaves the dropping's speed alone, so it stays at 3 and the struck cars get 4.
    fake.rng.fallback = 1;
    DropPass(g);
    EXPECT_EQ(g.Cars[4].Hits, 0);
    EXPECT_EQ(g.Cars[9].Hits, 0);
    EXPECT_EQ(g.Cars[4].DY, d.DY + 1) << "falls a little faster than the dropping";
    EXPECT_EQ(g.Cars[4].DX, 0);
    EXPECT_EQ(d.Pierce, 2);
    EXPECT_EQ(d.Hits, 3);
    EXPECT_EQ(g.my.MaxPierce, 2);
    // splash, points; splash, burst, caption, points
    EXPECT_EQ(LiveEffectKinds(), (std::vector<int>{6, 4, 6, 3, 5, 4}));
    // Effects fill the slots from 1 here, so 4 and 5 belong to the second kill. The number shown
    // is one less than the dropping's Pierce, since the first car is not a pierce.
    EXPECT_EQ(g.EffText[4], "1");
    EXPECT_EQ(g.EffText[5], "貫通 1");
    EXPECT_EQ(fake.sound.cues, (std::vector<Cue>{kHitCue, kHitCue, kPierce1Cue}));
    EXPECT_EQ(g.my.Score, 1 * 1 + 2 * 2);
}

TEST_F(Traffic, PierceCuesRiseWithTheCount) {
    g.my.Combo = 1;
    for (int slot = 0; slot < 5; ++slot)
        PutCar(slot, 200, 150, 0);
    // Ten hits outlast the five cars, so all are struck in one pass. The first kill has no pierce
    // cue, and from the third pierce on the cue stays the same.
    PutDrop(0, 200, 150, 20, 10);
    DropPass(g);
    const std::vector<Cue> pierce(fake.sound.cues.begin(), fake.sound.cues.end());
    std::vector<Cue> expected;
    expected = {kHitCue, kHitCue,     kPierce1Cue, kHitCue,    kPierce2Cue,
                kHitCue, kPierce3Cue, kHitCue,     kPierce3Cue};
    EXPECT_EQ(pierce, expected);
}

TEST_F(Traffic, PierceCaptionDrawsItsRandomNumbersInOrder) {
    g.my.Combo = 1;
    PutCar(0, 200, 150, 0);
    PutCar(1, 200, 150, 0);
    PutDrop(0, 200, 150, 20, 5);
    // drop speed-up; kill 1 award; kill 2: caption a then b, award
    fake.rng.Push({1, 30, 20, 70, 45});
    DropPass(g);
    // caption anchor (x - 50 + b, y - a)
    EXPECT_EQ(g.EffKind[5], kPierceCaption);
    // The caption draws its height before its x: 20 puts it at y 130, then 70 puts it at x 220.
    // One more or one fewer draw earlier in the pass would shift each position after it.
    EXPECT_EQ(g.EffX[5], 200 - 50 + 70);
    EXPECT_EQ(g.EffY[5], 150 - 20);
    EXPECT_EQ(g.EffX[2], 200 - 30 + 30) << "first award text";
    EXPECT_EQ(g.EffX[6], 200 - 30 + 45);
    EXPECT_EQ(g.EffY[6], 150 - 10);
}

TEST_F(Traffic, SpentOrCulledDroppingHitsNothingMore) {
    PutCar(1, 200, 150, 0);
    PutCar(2, 200, 150, 0);
    TActor& d = PutDrop(0, 200, 150, 10, 1);
    // The dropping's only hit goes to slot 1, which ends its search before slot 2 although both
    // cars stand in the same place.
    DropPass(g);
    EXPECT_EQ(d.Age, 0) << "spent by its first hit";
    EXPECT_EQ(g.Cars[1].Hits, 0) << "and that car is still destroyed";
    EXPECT_EQ(g.Cars[2].Hits, 1);
    EXPECT_EQ(g.my.Score, 0) << "combo 0 multiplies to nothing";

    PutCar(5, 200, 400, 0);
    TActor& falling = PutDrop(1, 200, 395, 10, 3, 5); // moves to 400 + 1 this frame
    fake.rng.Push({0});                               // speeds up: DY 6
    // The dropping is removed for having fallen too far before hits are tested. At y 401 it would
    // otherwise overlap the car at 400.
    DropPass(g);
    EXPECT_EQ(falling.Age, 0);
    EXPECT_EQ(g.Cars[5].Hits, 1);
}

TEST_F(Traffic, FullCarPoolSpawnsNothingAndKeepsTheCursor) {
    for (int i = 0; i < kPoolSize; ++i)
        PutCar(i, 100, 100);
    g.CarCursor = 42;
    // These draws would let a car appear, so only the full pool prevents it. Slot 43, next after
    // the cursor, must keep the car it holds.
    fake.rng.Push({0, 0, 5});
    CarSpawnChance(g);
    EXPECT_EQ(g.CarCursor, 42);
    EXPECT_EQ(g.Cars[43].X, 100);
}

TEST_F(Traffic, SpawnChanceDrawsInOrderAndCarsHeadForTheFarSide) {
    g.CarCursor = 99;
    // The first draw must be 0 for a car to appear, then come the side and the height, added to
    // 70: 17 gives 87 and 199 gives 269. The final 3 fails, so nothing more is drawn. From 99 the
    // cursor wraps to slot 0.
    fake.rng.Push({0, 0, 17, 0, 1, 199, 3});
    CarSpawnChance(g);
    CarSpawnChance(g);
    CarSpawnChance(g);
    EXPECT_EQ(fake.rng.asked, (std::vector<int>{20, 2, 200, 20, 2, 200, 20}));
    EXPECT_EQ(g.Cars[0].X, -50);
    EXPECT_EQ(g.Cars[0].Y, 87);
    EXPECT_EQ(g.Cars[0].DX, 10);
    EXPECT_EQ(g.Cars[1].X, 450);
    EXPECT_EQ(g.Cars[1].Y, 269);
    EXPECT_EQ(g.Cars[1].DX, -10);
    EXPECT_EQ(g.Cars[1].Hits, 1);
    EXPECT_EQ(g.Cars[1].Radius, 16);
    EXPECT_EQ(g.Cars[2].Age, 0);
    EXPECT_EQ(g.CarCursor, 1);
}

TEST_F(Traffic, SlowMotionMovesCarsByAThirdTruncated) {
    struct Case {
        // Division by three drops the fraction toward zero: -10 moves -3, not -4, and a speed of 2
        // does not move at all.
        int dx, dy, movedX, movedY;
    } cases[] = {{10, 0, 3, 0}, {-10, 0, -3, 0}, {0, 2, 0, 0}, {0, 7, 0, 2}};
    g.SlowTimer = 5;
    for (const Case& c : cases) {
        TActor& car = PutCar(0, 100, 100, c.dx);
        car.DY = c.dy;
        CarPass(g);
        EXPECT_EQ(car.X - 100, c.movedX);
        EXPECT_EQ(car.Y - 100, c.movedY);
    }
    TActor& d = PutDrop(0, 200, 100, 10, 1, 7);
    DropPass(g);
    EXPECT_EQ(d.Y, 107) << "droppings ignore slow motion";
}

// Cars appear at -50 or 450 and move 10 a frame, so the 50th move brings them to the opposite
// starting edge, where they still count as alive. Only the next move, to 460 or -60, frees the
// slot.
TEST_F(Traffic, CarsLeaveOnTheir51stMove) {
    fake.rng.fallback = 1;
    for (int side : {-50, 450}) {
        g.CarCursor = 0;
        SpawnCar(g, side, 100, kCarSprite);
        TActor& car = g.Cars[1];
        int moves = 0;
        // The limit of 100 keeps a car that never leaves from hanging the test.
        while (car.Age != 0 && moves < 100) {
            CarPass(g);
            ++moves;
        }
        EXPECT_EQ(moves, 51);
        EXPECT_EQ(car.X, side == -50 ? 460 : -60);
    }
}

// The slot has age 0, so the pass clears its place, speed, radius and sprite but not its hits.
// Hits above 0 therefore do not prove that a car is there; age must be checked too.
TEST_F(Traffic, FreeSlotsForgetTheirPlaceButKeepStaleCounters) {
    TActor& c = g.Cars[3];
    c.X = 5, c.Y = 6, c.DX = 7, c.DY = 8, c.Radius = 9, c.Sprite = kCarSprite, c.Hits = 4,
    c.Points = 2;
    CarPass(g);
    EXPECT_EQ(c.X + c.Y + c.DX + c.DY + c.Radius + c.Sprite, 0);
    EXPECT_EQ(c.Hits, 4);
    EXPECT_EQ(c.Points, 2);
}

TEST_F(Traffic, DroppingSpeedsUpOnARandomHalfOfFrames) {
    TActor& d = PutDrop(0, 200, 30, 10, 1, 6);
    PutDrop(1, 200, 30, 10, 1, 6);
    // Each live dropping draws once a frame, in slot order, and 0 means faster. Slot 0 speeds up
    // in the first frame and slot 1 in the second. The new speed counts in the same frame's move,
    // so they end at 44 and 43 with equal speed.
    fake.rng.Push({0, 1, 1, 0});
    DropPass(g);
    DropPass(g);
    EXPECT_EQ(d.DY, 7);
    EXPECT_EQ(d.Y, 30 + 7 + 7);
    EXPECT_EQ(g.Drops[1].DY, 7);
    EXPECT_EQ(g.Drops[1].Y, 30 + 6 + 7);
    EXPECT_EQ(fake.rng.asked, (std::vector<int>{2, 2, 2, 2}));
}
