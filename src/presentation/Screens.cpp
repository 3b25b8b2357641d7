#include "presentation/Screens.h"

#include "drawing/Game.h"

#include <QString>
#include <string>

namespace dorobera {

namespace {

struct TitleStep {
    int frame;
    const char* picture;
    const char* cue;
    int channel;
};

constexpr TitleStep kTitleSteps[] = {
    {5, "/cg/moji1.bmp", "type2.wav", 0},  {8, "/cg/moji2.bmp", "type1.wav", 1},
    {15, "/cg/moji3.bmp", "type3.wav", 0}, {25, "/cg/moji4.bmp", "type1.wav", 2},
    {27, "/cg/moji.bmp", "type0.wav", 3},
};
// A few events after the last step the counter is parked here and only ever moves to
// 602 and back, so it never reaches the wrap and no step repeats.
constexpr int kTitleDoneFrame = 30;
constexpr int kParkedFrame = 601;

void RunTitleStep(Game& g, const TitleStep& step) {
    g.moji_cg = Bitmap::Load(g.DataDir + step.picture);
    g.PlaySound(step.channel, step.cue);
    g.cg.Draw(kLetteringX, kLetteringY, g.moji_cg);
}

// Returns the height of the line drawn.
int DrawCentred(Canvas& cg, int points, const std::string& text, int y) {
    cg.SetFontSize(points);
    cg.TextOut((kFieldWidth - cg.TextWidth(text)) / 2, y, text);
    return cg.TextHeight(text);
}

} // namespace

void Timer1Timer(Game& g) {
    AdvanceFrameCount(g.FrameCount);
    for (const TitleStep& step : kTitleSteps)
        if (g.FrameCount == step.frame) return RunTitleStep(g, step);
    if (g.FrameCount >= kTitleDoneFrame) g.FrameCount = kParkedFrame;
}

bool TitleStillTyping(const Game& g) {
    return g.FrameCount < kTitleDoneFrame;
}

void ShowTimeUp(Game& g) {
    g.Stopped = 1;
    Canvas& cg = g.cg;
    cg.SetBrushStyle(BrushStyle::Clear);
    cg.SetFontColor(0xFFFFFF);
    // Face and bold stay as the last frame's head-up display left them.
    int y = 60;
    y += DrawCentred(cg, 50, "TIME UP", y);
    y += DrawCentred(cg, 25, "SCORE:" + std::to_string(g.my.Score) + "Pt.", y);
    DrawCentred(cg, 20, "HI-SCORE:" + std::to_string(g.my.HiScore) + "Pt.", y);
}

} // namespace dorobera
