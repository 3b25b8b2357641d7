/*
 * Checks what a player would see in a running round by reading pixels back from the three layers.
 * A test sets the game's fields, runs whole ticks or one drawing function, then compares. Text is
 * checked by drawing the expected words on a separate canvas and comparing ink there, so no stored
 * pictures are needed. Colors depend on the parity of FrameCount, which a tick advances before it
 * draws, so tests that tick set it to one less than the value they want. Tests that call a drawing
 * function directly must clear the layers themselves.
 */
#include "presentation/Frame.h"

#include "base/EffectTable.h"
#include "gameplay/Charge.h"

#include "roundclock/RoundClock.h"
#include "support/GameFixture.h"
#include "support/LayerPixels.h"

#include <string>

using namespace dorobera;
using namespace dorobera::test;

class Frame : public GameFixture {
  protected:
    // Draws `text` alone, right-aligned as the head-up display does, on a black layer.
    static void DrawAlone(Canvas& c, int points, const std::string& text, int right, int top,
                          std::uint32_t color) {
        ClearBlack(c);
        c.SetBrushStyle(BrushStyle::Clear);
        c.SetFontBold(true);
        c.SetFontColor(color);
        c.SetFontSize(points);
        // The width has to be measured after the bold style and size are set, because both change
        // it. Measured earlier, the text would end left or right of the wanted edge.
        c.TextOut(right - c.TextWidth(text), top, text);
    }

    // The field shows exactly `text` in the rows from `top` down to the next line.
    void ExpectLine(int points, const std::string& text, int right, int top, int nextTop = 300) {
        Canvas expected;
        // This reads FrameCount after the tick, so it picks the color the frame was drawn in:
        // 0xDDDDCC on odd counts, white on even ones.
        const std::uint32_t color = g.FrameCount % 2 ? 0xDDDDCC : 0xFFFFFF;
        DrawAlone(expected, points, text, right, top, color);
        // A line's text cell can be taller than the distance to the next line. The check then
        // stops at nextTop, or the ink of the line below would count as a difference.
        const int bottom = std::min(top + expected.TextHeight(text), nextTop);
        const Ink ink = CompareInk(expected, g.cg, color, QRect(200, top, 200, bottom - top));
        // Guards against an empty comparison: if the reference drew nothing, two blank areas would
        // match and the test would prove nothing.
        EXPECT_GT(ink.expected, 20) << text;
        EXPECT_EQ(ink.differing, 0) << text;
    }
};

TEST_F(Frame, FirstFrameOfARoundShowsSixtySecondsComboZeroAndGasOne) {
    g.my.HiScore = 250;
    Button1Click(g);
    fake.clock.AdvanceMs(1);
    Timer3Timer(g); // Seconds is counted after the tick: the frame saw 0
    ExpectLine(17, "残り:60秒", 390, 10, 32);
    ExpectLine(10, "SCORE:0ぽてむ", 400, 32, 44);
    ExpectLine(9, "HI-SCORE:250ぽてむ", 400, 44, 56);
    ExpectLine(9, "COMBO:0Combo", 400, 56);
    ExpectLine(9, "GUS:1Lt.", 400, 285);
}

TEST_F(Frame, HiScoreFollowsANewRecordInTheSameFrame) {
    Button1Click(g);
    g.my.HiScore = 5;
    g.my.Score = 12;
    g.FrameCount = 10; // the tick makes it odd
    // One tick both raises the record from 5 to 12 and draws it, so the HI-SCORE line must not lag
    // a frame behind the SCORE line.
    GameTick(g);
    EXPECT_EQ(g.my.HiScore, 12);
    ExpectLine(10, "SCORE:12ぽてむ", 400, 32, 44);
    ExpectLine(9, "HI-SCORE:12ぽてむ", 400, 44, 56);
}

TEST_F(Frame, GaugeColorBandsSwitchAtTheirEdges) {
    // The charges sit in pairs on both sides of each color change: 3 and 4, 7 and 8, 13 and 14, up
    // to 75 and 76. If a band edge moves, both neighbors of that edge need to change here.
    struct Case {
        int charge;
        std::uint32_t odd, even;
    } cases[] = {{3, 0xFF113A, 0x82001D},  {4, 0xFF11B8, 0x7700B7},  {7, 0xFF11B8, 0x7700B7},
                 {8, 0x8E11FF, 0x0000D5},  {13, 0x8E11FF, 0x0000D5}, {14, 0x4666FF, 0x022FFF},
                 {20, 0x4666FF, 0x022FFF}, {21, 0x488CFD, 0x1371FD}, {30, 0x488CFD, 0x1371FD},
                 {31, 0x46C8FF, 0x11A6FF}, {50, 0x46C8FF, 0x11A6FF}, {51, 0x46FFF1, 0x12E0FE},
                 {75, 0x46FFF1, 0x12E0FE}, {76, 0x0000FF, 0xFFFFFF}, {150, 0x0000FF, 0xFFFFFF}};
    for (const Case& k : cases) {
        for (int frame : {1, 2}) {
            g.my.Charge = k.charge;
            g.FrameCount = frame;
            ClearLayers(g);
            DrawChargeGauge(g);
            const bool odd = frame == 1;
            EXPECT_EQ(g.cg.Pixel(11, 15), odd ? k.odd : k.even) << k.charge;
            EXPECT_EQ(g.cg.Pixel(10, 15), odd ? 0x3333BBu : 0x000099u) << "outline";
            EXPECT_EQ(g.cg.Pixel(10 + 3 * k.charge - 2, 15), odd ? k.odd : k.even);
            if (10 + 3 * k.charge < 400) {
                EXPECT_EQ(g.cg.Pixel(10 + 3 * k.charge, 15), 0u) << "right edge excluded";
            }
        }
    }
    g.my.Charge = 150;
    ClearLayers(g);
    DrawChargeGauge(g);
    EXPECT_NE(g.cg.Pixel(399, 15), 0u) << "a full gauge reaches the right edge";
}

TEST_F(Frame, ComboBarShrinksTowardTheRightEdgeOnBakInTheBlinkColors) {
    struct Case {
        int frame;
        std::uint32_t fill, outline;
    } cases[] = {{2, 0xCC4444, 0x990000}, {1, 0xFFAAAA, 0xCC4444}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.frame);
        g.ComboTimer = 60;
        // An even count gives the darker pair of colors and an odd count the lighter one, hence
        // frames 2 and 1.
        g.FrameCount = k.frame;
        ClearLayers(g);
        DrawComboBar(g);
        // With the timer at 60 the bar starts at 400 - 60 = 340. It fills rows 75 to 79, so column
        // 339 and row 80 stay black.
        EXPECT_EQ(g.bak.Pixel(340, 75), k.outline);
        EXPECT_EQ(g.bak.Pixel(345, 77), k.fill);
        EXPECT_EQ(g.bak.Pixel(339, 77), 0u);
        EXPECT_EQ(g.bak.Pixel(399, 79), k.outline);
        EXPECT_EQ(g.bak.Pixel(345, 80), 0u);
    }
    g.ComboTimer = 0;
    // Without this clear the bar from the last case would still be on bak, and an empty timer
    // would seem to draw one.
    ClearLayers(g);
    DrawComboBar(g);
    for (int x = 380; x < 400; ++x)
        EXPECT_EQ(g.bak.Pixel(x, 77), 0u);
}

TEST_F(Frame, GlowingLayersAreAddedOverEverything) {
    Button1Click(g);
    fake.rng.Push({1}); // no car
    g.FrameCount = 1;   // the tick makes it even: white text
    GameTick(g);
    const std::uint32_t hud = g.cg.Pixel(0, 0);
    EXPECT_EQ(hud, 0u);
    // Paint under and over a head-up line, then compose again.
    g.cg.SetBrushColor(0xFF0000);
    // A Clear brush, as text drawing uses, would leave the rectangle unfilled and the pixel read
    // at its middle black.
    g.cg.SetBrushStyle(BrushStyle::Solid);
    g.cg.Rectangle(0, 100, 10, 110);
    g.bak.SetBrushColor(0x0000FF);
    g.bak.SetPenColor(0x0000FF);
    g.bak.Rectangle(0, 100, 10, 110);
    g.bak2.SetBrushColor(0xFFFFFF);
    g.bak2.SetPenColor(0xFFFFFF);
    g.bak2.Rectangle(20, 100, 30, 110);
    ComposeLayers(g);
    // Layers combine bit by bit: red 0xFF0000 on cg with blue 0x0000FF on bak gives 0xFF00FF.
    EXPECT_EQ(g.cg.Pixel(5, 105), 0xFF00FFu);
    EXPECT_EQ(g.cg.Pixel(25, 105), 0xFFFFFFu);
    EXPECT_EQ(g.cg.Pixel(50, 105), 0u);
}

// Inside one frame: a points text under the SCORE line is covered by the head-up display,
// and a pierce burst at the same place is added over both.
TEST_F(Frame, HeadUpDisplayCoversAnEffectTextAndABurstIsAddedOverBoth) {
    Button1Click(g);
    fake.rng.Push({1});    // no car
    fake.rng.fallback = 0; // the burst's squares to the right of its anchor
    g.FrameCount = 0;      // the tick makes it odd
    const std::uint32_t hudColor = 0xDDDDCC, textColor = 0xBBAB91; // the points text at age 2
    const std::string points = "888Pt.";
    AddEffect(g, 330, 32 + 2, kPoints, points); // drawn at y - age, age 2 in its first frame
    // At age 2 with all angles 0 the squares span x 352 to 378 and y 29 to 46, so they cross all
    // the SCORE rows checked below.
    AddEffect(g, 330, 38, kPierceBurst, "1");
    GameTick(g);

    Canvas hud, text;
    DrawAlone(hud, 10, "SCORE:0ぽてむ", 400, 32, hudColor);
    ClearBlack(text);
    text.SetBrushStyle(BrushStyle::Clear);
    text.SetFontBold(true);
    text.SetFontSize(10);
    text.SetFontColor(textColor);
    text.TextOut(330, 32, points);
    int covered = 0, addedOverHud = 0;
    for (int y = 32; y < 44; ++y) // the SCORE line's rows, above the HI-SCORE line
        for (int x = 200; x < 400; ++x) {
            const bool hudInk = hud.Pixel(x, y) != 0, textInk = text.Pixel(x, y) != 0;
            // Composing leaves bak as it was, so the burst can still be read here separately from
            // the finished field.
            const std::uint32_t glow = g.bak.Pixel(x, y);
            const std::uint32_t under = hudInk ? hudColor : textInk ? textColor : 0;
            // Head-up ink replaces the text under it, while the glow is ORed on top. For example
            // 0xDDDDCC with the odd frame's 0xFF5500 gives 0xFFDDCC.
            ASSERT_EQ(g.cg.Pixel(x, y), under | glow) << x << "," << y;
            covered += hudInk && textInk && glow == 0;
            // Counts only glow that brings a bit the head-up color lacks; otherwise the OR would
            // leave the pixel unchanged and show nothing about the order.
            addedOverHud += hudInk && (glow | hudColor) != hudColor;
        }
    EXPECT_GT(covered, 10) << "the text lies under the head-up ink";
    EXPECT_GT(addedOverHud, 10) << "the burst lies over the head-up ink";
}

TEST_F(Frame, ClearsTheTitlePictureAndDrawsTheBoyAtThePipe) {
    QImage title(400, 300, QImage::Format_RGB32);
    title.fill(qRgb(40, 90, 200));
    g.cg.Assign(Bitmap::FromImage(title));
    QImage boy(32, 40, QImage::Format_RGB32);
    boy.fill(qRgb(0, 255, 0));
    boy.setPixel(0, 39, qRgb(0, 0, 0));
    g.Sprites[kBoySprite] = Bitmap::FromImage(boy);
    g.Sprites[kBoySprite].MakeTransparent();
    Button1Click(g);
    GameTick(g);
    EXPECT_EQ(g.cg.Pixel(190, 150), 0u);
    // The 32 by 40 picture has its top left corner at (184, 0), so it ends at column 215 and row
    // 39, and column 216 is already background.
    EXPECT_EQ(g.cg.Pixel(184, 0), 0x00FF00u);
    EXPECT_EQ(g.cg.Pixel(215, 38), 0x00FF00u);
    EXPECT_EQ(g.cg.Pixel(184, 39), 0u) << "the key color stays out";
    EXPECT_EQ(g.cg.Pixel(216, 10), 0u);
}

TEST_F(Frame, StartRemovesAGasCloudInMidLife) {
    Button1Click(g);
    cgMouseDown(g, MouseButton::Right);
    fake.rng.fallback = 0; // every puff drawn
    for (int i = 0; i < 8; ++i)
        GameTick(g);
    ASSERT_GT(CountLit(g.bak2, 3), 100) << "the cloud is there";
    // A cloud lives 30 frames and only 8 have passed, so an empty bak2 after the next tick can
    // only come from the restart.
    Button1Click(g);
    GameTick(g);
    ASSERT_EQ(CountLit(g.bak2), 0);
    EXPECT_EQ(g.my.Gas, 1);
}
