// The effect renderer: lifetimes, where and in what color each kind lands, and the
// order in which it draws its random numbers.

#include "presentation/EffectOverlay.h"
#include "base/EffectTable.h"
#include "drawing/Game.h"
#include "support/FakeHost.h"
#include "support/LayerPixels.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace dorobera {
namespace {

using test::Box;
using test::ClearBlack;
using test::CountLit;
using test::FakeHost;
using test::kBlack;
using test::LitBox;
using test::LitColors;

// The first row from the top that holds a pixel of the color, or -1.
int TopRowOf(const Canvas& layer, std::uint32_t color) {
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.Pixel(x, y) == color) return y;
    return -1;
}

class EffectsTest : public ::testing::Test {
  protected:
    void SetUp() override { ClearLayers(); }

    // What the frame step does before the effects: all three layers black.
    void ClearLayers() {
        ClearBlack(g.cg);
        ClearBlack(g.bak);
        ClearBlack(g.bak2);
    }
    void Frame() {
        ClearLayers();
        DrawEffects(g);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    std::vector<int>& Asked() { return fake.rng.asked; }

    FakeHost fake;
    Game g{fake.host};
};

// ---- Texts ---------------------------------------------------------------------------

struct TextCase {
    int kind;
    const char* text;
    int points;
    std::array<std::uint32_t, 6> palette; // age mod 10 = 0, 1|9, 2|8, 3|7, 4|6, 5
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " " << c.text;
}

class TextEffect : public EffectsTest, public ::testing::WithParamInterface<TextCase> {
  protected:
    // The text as it should look: bold, the kind's size and color, no background.
    void DrawExpected(Canvas& ref, int x, int top, std::uint32_t color) {
        const TextCase& c = GetParam();
        ClearBlack(ref);
        ref.SetBrushStyle(BrushStyle::Clear);
        ref.SetFontSize(c.points);
        ref.SetFontBold(true);
        ref.SetFontColor(color);
        ref.TextOut(x, top, c.text);
    }
    std::uint32_t PaletteFor(int age) {
        const int m = age % 10;
        return GetParam().palette[m <= 5 ? m : 10 - m];
    }
};

TEST_P(TextEffect, RisesFromTwoToFiftyOneAboveItsAnchorInPulsingColor) {
    const TextCase& c = GetParam();
    const int x = 100, y = 150;
    Canvas ref;
    DrawExpected(ref, x, 0, c.palette[2]);
    const int inkBelowTop = TopRowOf(ref, c.palette[2]);
    ASSERT_GE(inkBelowTop, 0) << "the reference text left no pixel of its color";

    AddEffect(g, x, y, c.kind, c.text);
    Frame();
    EXPECT_EQ(TopRowOf(g.cg, c.palette[2]), y - 2 + inkBelowTop) << "first frame";
    for (int frame = 1; frame <= 50; ++frame) {
        if (frame > 1) Frame();
        const int age = frame + 1;
        DrawExpected(ref, x, y - age, PaletteFor(age));
        ASSERT_EQ(g.cg.Image(), ref.Image()) << "frame " << frame;
        EXPECT_EQ(CountLit(g.bak) + CountLit(g.bak2), 0);
        EXPECT_EQ(g.cg.Brush(), BrushStyle::Solid);
    }
    EXPECT_EQ(TopRowOf(g.cg, c.palette[1]), y - 51 + inkBelowTop) << "last frame";
    EXPECT_EQ(g.EffAge[1], 0) << "freed in its 50th frame";
    Frame();
    EXPECT_EQ(CountLit(g.cg), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, TextEffect,
    ::testing::Values(
        TextCase{
            kShout, "どりゃー", 9, {0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x999999, 0x888888, 0x777777}},
        TextCase{
            kStrain, "う～ん", 7, {0xAAAAAA, 0x999999, 0x888888, 0x777777, 0x666666, 0x555555}},
        TextCase{
            kPoints, "12Pt.", 10, {0xF0ECE6, 0xD0C5B3, 0xBBAB91, 0xA6926F, 0x8F7B58, 0x716146}},
        TextCase{kPierceCaption,
                 "貫通 1",
                 10,
                 {0xAAFFFF, 0x99DDEE, 0x88CCDD, 0x77BBCC, 0x66AABB, 0x5599AA}}));

// ---- Lifetimes -----------------------------------------------------------------------

struct LifeCase {
    int kind;
    const char* text;
    Canvas Game::*layer;
    int frames;
};

void PrintTo(const LifeCase& c, std::ostream* os) {
    *os << "kind " << c.kind << " for " << c.frames << " frames";
}

class EffectLife : public EffectsTest, public ::testing::WithParamInterface<LifeCase> {
  protected:
    bool DrewSomething() {
        return !Asked().empty() || CountLit(g.cg) + CountLit(g.bak) + CountLit(g.bak2) > 0;
    }
};

TEST_P(EffectLife, IsDrawnForItsFramesOnItsLayerThenFree) {
    const LifeCase& c = GetParam();
    fake.rng.fallback = 0; // every cloud puff drawn
    AddEffect(g, 200, 150, c.kind, c.text);
    Frame();
    EXPECT_GT(CountLit(g.*c.layer), 0) << "first frame on its own layer";
    EXPECT_EQ(CountLit(g.cg) + CountLit(g.bak) + CountLit(g.bak2), CountLit(g.*c.layer));
    for (int frame = 2; frame <= c.frames; ++frame) {
        Asked().clear();
        Frame();
        EXPECT_TRUE(DrewSomething()) << "frame " << frame;
        EXPECT_EQ(g.EffAge[1], frame == c.frames ? 0 : frame + 1) << "frame " << frame;
    }
    Asked().clear();
    Frame();
    EXPECT_FALSE(DrewSomething()) << "the frame after its last";
}

INSTANTIATE_TEST_SUITE_P(Kinds, EffectLife,
                         ::testing::Values(LifeCase{kShout, "くらえ", &Game::cg, 50},
                                           LifeCase{kPierceBurst, "1", &Game::bak, 15},
                                           LifeCase{kHitSplash, "", &Game::bak, 15},
                                           LifeCase{kGasCloud, "", &Game::bak2, 30}));

// ---- Pierce burst --------------------------------------------------------------------

struct BurstCase {
    const char* text;
    int age;
    Box lit;     // relative to the anchor
    bool single; // all six rings on one square: an outline only
};

void PrintTo(const BurstCase& c, std::ostream* os) {
    *os << "text " << c.text << " at age " << c.age;
}

class PierceBurst : public EffectsTest, public ::testing::WithParamInterface<BurstCase> {};

// With every angle 0 the squares sit on the ring at the anchor's right; from age 14 on
// d is 15 for every ring and all 30 squares coincide.
TEST_P(PierceBurst, SquaresGrowWithThePierceCountOnARingThatWidensWithAge) {
    const BurstCase& c = GetParam();
    const int x = 100, y = 150;
    fake.rng.fallback = 0;
    AddEffect(g, x, y, kPierceBurst, c.text);
    Frames(c.age - 1);
    const Box expected{x + c.lit.left, y + c.lit.top, x + c.lit.right, y + c.lit.bottom};
    EXPECT_EQ(LitBox(g.bak), expected);
    if (c.single) {
        const int w = expected.right - expected.left + 1, h = expected.bottom - expected.top + 1;
        EXPECT_EQ(CountLit(g.bak), 2 * w + 2 * h - 4) << "outline only";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Counts, PierceBurst,
    ::testing::Values(
        // "1": half-size 9 - d div 5 on radius 25 + 2d. d = 15: 6 on 55.
        BurstCase{"1", 14, {49, -6, 60, 5}, true},
        // d = 3..8: the innermost square (9 on 31) and the outermost (8 on 41) bound it.
        BurstCase{"1", 2, {22, -9, 48, 8}, false},
        // "2": half-size 14 - d div 5 on radius 30 + 2d. d = 15: 11 on 60.
        BurstCase{"2", 14, {49, -11, 70, 10}, true}, BurstCase{"2", 2, {22, -14, 58, 13}, false}));

TEST_F(EffectsTest, BurstOutlineAlternatesWithFrameParity) {
    AddEffect(g, 100, 150, kPierceBurst, "1");
    for (int frameCount : {1, 2, 3, 4}) {
        g.FrameCount = frameCount;
        Frame();
        const std::uint32_t expected = frameCount % 2 ? 0xFF5500 : 0xFFAA99;
        EXPECT_EQ(LitColors(g.bak), std::set<std::uint32_t>{expected}) << frameCount;
    }
}

// Angles are whole degrees times j, turned into radians with 3.1415, and offsets are cut
// toward zero: at 90 and 180 degrees a radius of 55 lands 54 pixels away, not 55.
TEST_F(EffectsTest, BurstAnglesUseThreePointOneFourOneFiveAndTruncateTowardZero) {
    const int x = 200, y = 100;
    AddEffect(g, x, y, kPierceBurst, "1");
    g.EffAge[1] = 13; // d is 15 for every ring: half-size 6, radius 55
    fake.rng.fallback = 0;
    fake.rng.Push({0, 45, 0, 0, 0}); // ring 1, j = 2: 90 degrees
    fake.rng.Push({0, 0, 0, 45});    // ring 2, j = 4: 180 degrees
    Frame();
    EXPECT_NE(g.bak.Pixel(x, y + 48), kBlack) << "top edge of the square below";
    EXPECT_EQ(g.bak.Pixel(x, y + 60), kBlack);
    EXPECT_NE(g.bak.Pixel(x - 60, y), kBlack) << "left edge of the square to the left";
    EXPECT_EQ(g.bak.Pixel(x - 61, y), kBlack);
    EXPECT_NE(g.bak.Pixel(x + 60, y), kBlack) << "right edge of the squares at 0 degrees";
}

// ---- Hit splash ----------------------------------------------------------------------

TEST_F(EffectsTest, SplashFirstFrameShadesItsRingsByAge) {
    const int x = 100, y = 150;
    fake.rng.fallback = 0;
    AddEffect(g, x, y, kHitSplash, "");
    Frame();
    struct Probe {
        int dx, dy;
        std::uint32_t color;
        const char* what;
    };
    const Probe probes[] = {
        {13, -3, 0x39629F, "fill of the first ring (c = 3)"},
        {12, -3, 0x27436B, "outline of the first ring"},
        {25, -8, 0x27436B, "fill of the last ring (c = 8), drawn over the others"},
        {23, -8, 0x152439, "outline of the last ring"},
        {30, -8, kBlack, "right of the last ring"},
    };
    for (const Probe& p : probes)
        EXPECT_EQ(g.bak.Pixel(x + p.dx, y + p.dy), p.color) << p.what;
}

// ---- Gas cloud -----------------------------------------------------------------------

struct RingCase {
    int age;
    int ring;            // i, 6 (outermost) down to 1
    std::uint32_t color; // of its puffs on bak2; black = invisible
};

void PrintTo(const RingCase& c, std::ostream* os) {
    *os << "ring " << c.ring << " at age " << c.age;
}

class CloudRing : public EffectsTest, public ::testing::WithParamInterface<RingCase> {};

// Only one puff of one ring is drawn, so the layer shows that ring's color alone.
TEST_P(CloudRing, IsShadedByItsDepthUntilTheTableRunsOut) {
    const RingCase& c = GetParam();
    AddEffect(g, 200, 30, kGasCloud, "");
    g.EffAge[1] = c.age - 1;
    for (int ring = 6; ring >= 1; --ring)
        for (int j = 1; j <= 30; ++j)
            if (ring == c.ring && j == 1)
                fake.rng.Push({0, 0});
            else
                fake.rng.Push({1});
    Frame();
    EXPECT_TRUE(fake.rng.script.empty());
    if (c.color == kBlack)
        EXPECT_EQ(CountLit(g.bak2), 0);
    else
        EXPECT_EQ(LitColors(g.bak2), std::set<std::uint32_t>{c.color});
}

INSTANTIATE_TEST_SUITE_P(
    Rings, CloudRing,
    ::testing::Values(RingCase{2, 1, 0x94DBEF}, RingCase{2, 4, 0x68C6DD}, RingCase{9, 1, 0x2EABCB},
                      RingCase{9, 4, 0x2488A2}, RingCase{9, 6, 0x1E5275}, RingCase{12, 6, 0x182D5A},
                      RingCase{20, 1, 0x14142E}, RingCase{20, 2, 0x14142E},
                      RingCase{20, 3, 0x14142E}, RingCase{20, 4, 0x14142E},
                      RingCase{20, 5, 0x14142E}, RingCase{20, 6, 0x14142E},
                      // c reaches 27: the brush keeps the black of the frame's clear.
                      RingCase{21, 6, kBlack}, RingCase{21, 5, 0x14142E}, RingCase{25, 1, 0x14142E},
                      RingCase{25, 2, kBlack}, RingCase{26, 1, kBlack}));

TEST_F(EffectsTest, LoneCloudShowsNothingInItsLastSixFrames) {
    fake.rng.fallback = 0; // every puff drawn
    AddEffect(g, 200, 30, kGasCloud, "");
    for (int age = 2; age <= 31; ++age) {
        Frame();
        if (age <= 25)
            EXPECT_GT(CountLit(g.bak2), 0) << "age " << age;
        else
            EXPECT_EQ(CountLit(g.bak2), 0) << "age " << age;
    }
}

// The second cloud's outer rings have no color of their own and paint in the last
// color the first cloud set.
TEST_F(EffectsTest, SecondCloudInAFramePaintsItsLateRingsInTheFirstOnesColor) {
    const std::pair<int, std::uint32_t> cases[] = {{2, 0x94DBEF}, {9, 0x2EABCB}};
    for (const auto& [firstAge, color] : cases) {
        AddEffect(g, 200, 30, kGasCloud, "");
        g.EffAge[g.EffCursor] = firstAge - 1;
        AddEffect(g, 200, 30, kGasCloud, "");
        g.EffAge[g.EffCursor] = 25;     // age 26: every ring past the table
        fake.rng.script.assign(180, 1); // the first cloud draws no puff
        fake.rng.fallback = 0;          // the second draws all
        Frame();
        EXPECT_EQ(LitColors(g.bak2), std::set<std::uint32_t>{color}) << firstAge;
        g.EffAge.fill(0);
    }
}

// ---- The ring of slots ---------------------------------------------------------------

TEST_F(EffectsTest, FiftyFirstEffectOfAFrameReplacesTheFirstBeforeItIsDrawn) {
    AddEffect(g, 300, 200, kHitSplash, "");
    for (int i = 0; i < 50; ++i)
        AddEffect(g, 20 + 6 * i, 120, kStrain, "う～ん");
    Frame();
    EXPECT_TRUE(Asked().empty()) << "the splash drew its squares";
    EXPECT_EQ(CountLit(g.bak), 0);
    EXPECT_EQ(g.EffKind[1], kStrain);
    for (int slot = 0; slot < kEffectRing; ++slot)
        EXPECT_EQ(g.EffAge[slot], 2) << slot;
    for (int slot = kEffectRing; slot < kEffectSlots; ++slot)
        ASSERT_EQ(g.EffAge[slot], 0);
}

TEST_F(EffectsTest, CgBrushIsSolidAfterEverySlotWhateverTheKind) {
    for (int kind : {kPierceBurst, kHitSplash, kGasCloud, kPoints}) {
        AddEffect(g, 100, 100, kind, "3");
        ClearLayers();
        g.cg.SetBrushStyle(BrushStyle::Clear);
        DrawEffects(g);
        EXPECT_EQ(g.cg.Brush(), BrushStyle::Solid) << kind;
        g.EffAge.fill(0);
    }
}

// ---- Random numbers ------------------------------------------------------------------

// Slot order, then per burst and splash 30 angles of Random(60); per cloud puff a
// Random(2), and a Random(15) only for the puffs it draws.
TEST_F(EffectsTest, RandomNumbersAreDrawnInSlotAndFormulaOrder) {
    AddEffect(g, 100, 150, kPierceBurst, "2");
    AddEffect(g, 150, 150, kHitSplash, "");
    AddEffect(g, 200, 30, kGasCloud, "");
    std::vector<int> expected(60, 60);
    fake.rng.script.assign(60, 7);
    for (int puff = 0; puff < 180; ++puff) {
        expected.push_back(2);
        if (puff % 3 == 0) {
            fake.rng.Push({0, 14});
            expected.push_back(15);
        } else {
            fake.rng.Push({1});
        }
    }
    Frame();
    EXPECT_EQ(Asked(), expected);
    EXPECT_TRUE(fake.rng.script.empty());
    EXPECT_GT(CountLit(g.bak2), 0) << "the drawn puffs show";
}

} // namespace
} // namespace dorobera
