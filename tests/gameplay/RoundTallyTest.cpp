// The round's own counts for the player's history: droppings, cars, gas, and the round's
// best combo and pierce chain, apart from the records that outlive the round.

#include "gameplay/Charge.h"
#include "gameplay/Traffic.h"
#include "roundclock/RoundClock.h"

#include "support/GameFixture.h"

using namespace dorobera;
using namespace dorobera::test;

class RoundTallyTest : public GameFixture {
  protected:
    void SetUp() override {
        g.my.MaxCombo = 40; // records of earlier rounds, higher than anything here
        g.my.MaxPierce = 9;
        Button1Click(g);
    }
};

TEST_F(RoundTallyTest, OneDroppingThroughThreeCarsCountsThreeCarsAndAChainOfThree) {
    PutCar(10, 200, 150, 0);
    PutCar(11, 200, 150, 0);
    PutCar(12, 200, 150, 0);
    PutDrop(0, 200, 150, 10, 5);
    DropPass(g);
    EXPECT_EQ(g.Tally.cars, 3);
    EXPECT_EQ(g.Tally.bestPierce, 3);
    EXPECT_EQ(g.Tally.bestCombo, g.my.Combo);
    EXPECT_EQ(g.my.MaxPierce, 9) << "the record is not the round's own";
    EXPECT_EQ(g.my.MaxCombo, 40);
}

TEST_F(RoundTallyTest, ADroppingCountsWhenReleasedAndGasWhenSpent) {
    g.my.Charge = 0;
    SpawnDrop(g);
    EXPECT_EQ(g.Tally.drops, 0) << "too small a charge drops nothing";
    g.my.Charge = 60;
    SpawnDrop(g);
    EXPECT_EQ(g.Tally.drops, 1);

    cgMouseDown(g, MouseButton::Right);
    cgMouseDown(g, MouseButton::Right); // the round's one gas is gone
    EXPECT_EQ(g.Tally.gas, 1);
}

TEST_F(RoundTallyTest, StartBeginsTheTallyAfresh) {
    g.Tally = {.drops = 4, .cars = 3, .gas = 1, .bestCombo = 5, .bestPierce = 2};
    Button1Click(g);
    EXPECT_EQ(g.Tally, RoundTally{});
}
