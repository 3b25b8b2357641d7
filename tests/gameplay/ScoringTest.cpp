#include "gameplay/Scoring.h"

#include "gameplay/Traffic.h"
#include "roundclock/RoundClock.h"
#include "support/GameFixture.h"

using namespace dorobera;
using namespace dorobera::test;

class Scoring : public GameFixture {
  protected:
    void SetUp() override {
        Button1Click(g);
        g.my.Combo = 1;
    }
    std::string TextOfLastEffect() const { return g.EffText[g.EffCursor]; }
};

TEST_F(Scoring, PierceChainPaysRisingPointsTimesTheCombo) {
    TActor& d = PutDrop(0, 200, 150, 35, 4);
    struct Kill {
        const char* text;
        int score, combo;
    } kills[] = {{"1Pt.", 1, 2}, {"4Pt.", 5, 3}, {"9Pt.", 14, 4}};
    int slot = 0;
    for (const Kill& k : kills) {
        PutCar(slot++, 200, 150, 0);
        DropPass(g);
        EXPECT_EQ(TextOfLastEffect(), k.text);
        EXPECT_EQ(g.my.Score, k.score);
        EXPECT_EQ(g.my.Combo, k.combo);
        EXPECT_EQ(g.ComboTimer, 50);
    }
    EXPECT_GE(g.my.MaxCombo, 4);
    EXPECT_EQ(g.my.MaxPierce, 3);
    EXPECT_EQ(d.Hits, 1);

    // A fresh dropping later in the combo window: its first kill is worth 1 × 4.
    PutDrop(1, 100, 250, 10, 2);
    PutCar(slot, 100, 250, 0);
    DropPass(g);
    EXPECT_EQ(TextOfLastEffect(), "4Pt.");
    EXPECT_EQ(g.my.Combo, 5);
}

// Two droppings that each destroy a car in the same frame award in the order of their
// slots, not of the cars' slots nor from the pool's cursor, each with the multiplier the
// award before it left.
TEST_F(Scoring, TwoKillsInOneFrameTakeConsecutiveMultipliersInDroppingSlotOrder) {
    g.DropCursor = 5;      // a search from the cursor would meet slot 7 first
    fake.rng.fallback = 0; // each points text at its car's x - 30
    PutDrop(2, 100, 150, 10, 1);
    PutCar(5, 100, 150, 0);
    PutDrop(7, 300, 150, 10, 1);
    PutCar(1, 300, 150, 0);
    const int before = g.EffCursor;
    DropPass(g);
    std::vector<std::pair<std::string, int>> points; // text and x, in the order added
    for (int k = 1; k <= kEffectRing; ++k) {
        const int s = (before + k) % kEffectRing;
        if (g.EffAge[s] >= 1 && g.EffKind[s] == kPoints)
            points.emplace_back(g.EffText[s], g.EffX[s]);
    }
    EXPECT_EQ(points,
              (std::vector<std::pair<std::string, int>>{{"1Pt.", 100 - 30}, {"2Pt.", 300 - 30}}));
    EXPECT_EQ(g.my.Score, 3);
    EXPECT_EQ(g.my.Combo, 3);
}

TEST_F(Scoring, SixteenKillsInARowScore1496) {
    for (int slot = 0; slot < 16; ++slot)
        PutCar(slot, 200, 150, 0);
    PutDrop(0, 200, 150, 150, 16);
    DropPass(g);
    EXPECT_EQ(g.my.Score, 1496);
    EXPECT_EQ(g.my.Combo, 17);
    EXPECT_EQ(g.my.MaxPierce, 16);
    EXPECT_EQ(g.Drops[0].Age, 0);
}

TEST_F(Scoring, ComboFallsBackAtTheEndOfThe49thTickAfterAnAward) {
    AwardPoints(g, 100, 100, 1);
    ComboCountdown(g); // the award's own tick
    for (int tick = 1; tick <= 49; ++tick) {
        EXPECT_EQ(g.my.Combo, 2) << "frame of tick " << tick;
        ComboCountdown(g);
    }
    EXPECT_EQ(g.my.Combo, 1);
    EXPECT_EQ(g.ComboTimer, 0);
}

TEST_F(Scoring, MaxComboRecordsTheNextMultiplier) {
    g.my.MaxCombo = 0;
    AwardPoints(g, 100, 100, 1);
    EXPECT_EQ(TextOfLastEffect(), "1Pt.");
    EXPECT_EQ(g.my.MaxCombo, 2);
    g.my.MaxCombo = 10;
    AwardPoints(g, 100, 100, 1);
    EXPECT_EQ(g.my.MaxCombo, 10);
}

TEST_F(Scoring, PointTextLandsNearTheCarWithOneDraw) {
    fake.rng.Push({59});
    AwardPoints(g, 100, 200, 3);
    EXPECT_EQ(g.EffX[g.EffCursor], 100 - 30 + 59);
    EXPECT_EQ(g.EffY[g.EffCursor], 190);
    EXPECT_EQ(g.EffKind[g.EffCursor], kPoints);
    EXPECT_EQ(fake.rng.asked, (std::vector<int>{60}));
}
