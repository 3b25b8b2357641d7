/*
 * Builds the picture of a round on three layers held in Game: cg, which ends up with the finished
 * picture, and bak and bak2, which are merged into it last. Each drawing step sets the brush and
 * pen state it depends on, because the layers carry that state from one step to the next. The
 * parity of FrameCount picks one of two colors for the gauge, the combo bar and the texts, which
 * makes them blink.
 */
#include "presentation/Frame.h"

#include "base/Assets.h"
#include "drawing/Game.h"
#include "gameplay/Traffic.h"
#include "presentation/EffectOverlay.h"

#include <array>
#include <string>

namespace dorobera {

namespace {

constexpr int kBoyX = 184, kBoyY = 0;

bool OddFrame(const GameState& g) {
    return g.FrameCount % 2 != 0;
}

struct GaugeBand {
    int upTo;
    std::uint32_t odd, even;
};

// Ordered by rising inclusive limit, since the first match wins: charge 20 takes the fourth band,
// 21 the fifth. The INT32_MAX entry catches everything above 75.
constexpr std::array<GaugeBand, 8> kGaugeBands = {{
    {3, 0xFF113A, 0x82001D},
    {7, 0xFF11B8, 0x7700B7},
    {13, 0x8E11FF, 0x0000D5},
    {20, 0x4666FF, 0x022FFF},
    {30, 0x488CFD, 0x1371FD},
    {50, 0x46C8FF, 0x11A6FF},
    {75, 0x46FFF1, 0x12E0FE},
    {INT32_MAX, 0x0000FF, 0xFFFFFF},
}};

void ClearLayer(Canvas& layer) {
    layer.SetBrushColor(0x000000);
    layer.SetBrushStyle(BrushStyle::Solid);
    // One pixel beyond every edge, so the one-pixel outline falls outside the picture.
    layer.Rectangle(-1, -1, kFieldWidth + 1, kFieldHeight + 1);
}

void DrawRightAligned(Canvas& cg, int points, const std::string& text, int right, int top) {
    // Set before measuring, because the text's width depends on the font size.
    cg.SetFontSize(points);
    cg.TextOut(right - cg.TextWidth(text), top, text);
}

} // namespace

unsigned GaugeFill(int charge, bool oddFrame) {
    for (const GaugeBand& b : kGaugeBands)
        if (charge <= b.upTo) return oddFrame ? b.odd : b.even;
    return 0;
}

void ClearLayers(Game& g) {
    ClearLayer(g.cg);
    ClearLayer(g.bak);
    ClearLayer(g.bak2);
}

void DrawChargeGauge(Game& g) {
    const bool odd = OddFrame(g);
    g.cg.SetPenWidth(1);
    g.cg.SetBrushStyle(BrushStyle::Solid);
    g.cg.SetBrushColor(GaugeFill(g.my.Charge, odd));
    g.cg.SetPenColor(odd ? 0x3333BB : 0x000099);
    g.cg.Rectangle(10, 10, 10 + 3 * g.my.Charge, 20);
}

void DrawComboBar(Game& g) {
    const bool odd = OddFrame(g);
    g.bak.SetPenWidth(1);
    g.bak.SetBrushStyle(BrushStyle::Solid);
    g.bak.SetBrushColor(odd ? 0xFFAAAA : 0xCC4444);
    g.bak.SetPenColor(odd ? 0xCC4444 : 0x990000);
    // Anchored at the right edge, so the bar shrinks toward it as ComboTimer falls.
    g.bak.Rectangle(kFieldWidth - g.ComboTimer, 75, kFieldWidth, 80);
}

void DrawBoy(Game& g) {
    g.cg.Draw(kBoyX, kBoyY, g.Sprites[kBoySprite]);
}

void DrawHeadUpDisplay(Game& g) {
    Canvas& cg = g.cg;
    cg.SetBrushStyle(BrushStyle::Clear);
    cg.SetFontBold(true);
    cg.SetFontColor(OddFrame(g) ? 0xDDDDCC : 0xFFFFFF);
    tmy& my = g.my;
    DrawRightAligned(cg, 17, "残り:" + std::to_string(kRoundSeconds - g.Seconds) + "秒", 390, 10);
    DrawRightAligned(cg, 10, "SCORE:" + std::to_string(my.Score) + "ぽてむ", 400, 32);
    // Raised before the next line is drawn, so a new record shows in the same frame.
    if (my.Score > my.HiScore) my.HiScore = my.Score;
    DrawRightAligned(cg, 9, "HI-SCORE:" + std::to_string(my.HiScore) + "ぽてむ", 400, 44);
    DrawRightAligned(cg, 9, "COMBO:" + std::to_string(my.Combo) + "Combo", 400, 56);
    DrawRightAligned(cg, 9, "GUS:" + std::to_string(my.Gas) + "Lt.", 400, 285);
}

// Black adds no bits in an OR, so cg shows through wherever bak and bak2 kept their cleared
// background.
void ComposeLayers(Game& g) {
    g.cg.OrCopy(g.bak);
    g.cg.OrCopy(g.bak2);
}

void StepFrame(Game& g) {
    ClearLayers(g);
    CarPass(g);
    DropPass(g);
    DrawEffects(g);
    DrawChargeGauge(g);
    DrawComboBar(g);
    DrawBoy(g);
    DrawHeadUpDisplay(g);
    ComposeLayers(g);
}

} // namespace dorobera
