#include "presentation/Screens.h"

#include "base/Assets.h"
#include "drawing/Game.h"

#include <QString>
#include <string>

namespace dorobera {

namespace {

struct TitleStep {
    int frame;
    const char* picture;
    SoundCue cue;
};

constexpr TitleStep kTitleSteps[] = {
    {5, kLetteringPicture1, kLettering1Cue},        {8, kLetteringPicture2, kLettering2Cue},
    {15, kLetteringPicture3, kLettering3Cue},       {25, kLetteringPicture4, kLettering4Cue},
    {27, kLetteringPictureFull, kLetteringFullCue},
};
// A few events after the last step the counter is parked here and only ever moves to
// 602 and back, so it never reaches the wrap and no step repeats.
constexpr int kTitleDoneFrame = 30;
constexpr int kParkedFrame = 601;

void RunTitleStep(Game& g, const TitleStep& step) {
    g.moji_cg = Bitmap::Load(g.DataDir + step.picture);
    g.PlaySound(step.cue);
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
    g.Stopped = true;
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
