#include "presentation/EffectOverlay.h"

#include "drawing/Game.h"
#include "presentation/EffectMath.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <span>
#include <string>

namespace dorobera {

namespace {

constexpr int kTextLife = 50;
constexpr int kBurstLife = 15;
constexpr int kSplashLife = 15;
constexpr int kCloudLife = 30;

// A text pulses with a period of ten frames: brightest at age mod 10 = 0, darkest at 5.
using TextPalette = std::array<std::uint32_t, 6>;

struct TextStyle {
    int points;
    TextPalette palette;
};

constexpr TextStyle kShoutStyle{9, {0xCCCCCC, 0xBBBBBB, 0xAAAAAA, 0x999999, 0x888888, 0x777777}};
constexpr TextStyle kStrainStyle{7, {0xAAAAAA, 0x999999, 0x888888, 0x777777, 0x666666, 0x555555}};
constexpr TextStyle kPointsStyle{10, {0xF0ECE6, 0xD0C5B3, 0xBBAB91, 0xA6926F, 0x8F7B58, 0x716146}};
constexpr TextStyle kCaptionStyle{10, {0xAAFFFF, 0x99DDEE, 0x88CCDD, 0x77BBCC, 0x66AABB, 0x5599AA}};

std::uint32_t PulseColor(const TextPalette& palette, int age) {
    const int phase = age % 10;
    return palette[phase <= 5 ? phase : 10 - phase];
}

// Splash colors by c div 3; c is at least 3 once an effect is drawn, so entry 0 is
// never used and only mirrors entry 1.
struct SplashShade {
    std::uint32_t fill;
    std::uint32_t outline;
};
constexpr std::array<SplashShade, 6> kSplashShades{{{0x39629F, 0x27436B},
                                                    {0x39629F, 0x27436B},
                                                    {0x27436B, 0x152439},
                                                    {0x152439, 0x0B131E},
                                                    {0x0B131E, 0x000000},
                                                    {0x0B131E, 0x000000}}};

// Cloud colors by c div 3, pale yellow to dark red-brown; entry 0 is never used, as for
// the splash. The table stops at 8 while c runs to 30, so c div 3 of 9 and 10 has no
// entry (see DrawGasCloud).
constexpr int kCloudShadeCount = 9;
constexpr std::array<std::uint32_t, kCloudShadeCount> kCloudShades{
    0x94DBEF, 0x94DBEF, 0x68C6DD, 0x2EABCB, 0x2488A2, 0x1E5275, 0x182D5A, 0x14142E, 0x14142E};

void DrawSquare(Canvas& layer, int cx, int cy, int h) {
    layer.Rectangle(cx - h, cy - h, cx + h, cy + h);
}

// The pierce count kept as the burst's text, read without allocating; a text that is
// not a number counts as 0 rather than failing the frame.
int ParseCount(const std::string& text) {
    int n = 0;
    std::from_chars(text.data(), text.data() + text.size(), n);
    return n;
}

void DrawText(Game& g, int slot, int age, const TextStyle& style) {
    Canvas& cg = g.cg;
    cg.SetBrushStyle(BrushStyle::Clear);
    cg.SetFontSize(style.points);
    cg.SetFontBold(true);
    cg.SetFontColor(PulseColor(style.palette, age));
    cg.TextOut(g.EffX[slot], g.EffY[slot] - age, g.EffText[slot]);
    if (age > kTextLife) g.EffAge[slot] = 0;
    cg.SetBrushStyle(BrushStyle::Solid);
}

void DrawPierceBurst(Game& g, int slot, int age) {
    Canvas& bak = g.bak;
    bak.SetBrushStyle(BrushStyle::Clear);
    bak.SetPenColor(g.FrameCount % 2 != 0 ? 0xFF5500 : 0xFFAA99);
    const int n = ParseCount(g.EffText[slot]);
    const int x = g.EffX[slot], y = g.EffY[slot];
    for (int i = 1; i <= 6; ++i) {
        const int d = std::min(age + i, 15);
        for (int j = 1; j <= 5; ++j) {
            const int a = g.Random(60) * j;
            const int radius = 5 * n + 2 * d + 20;
            const int half = 5 * n + 4 - d / 5;
            const Offset o = EffectOffset(a, radius);
            DrawSquare(bak, x + o.dx, y + o.dy, half);
        }
    }
    if (age > kBurstLife) g.EffAge[slot] = 0;
}

void DrawHitSplash(Game& g, int slot, int age) {
    Canvas& bak = g.bak;
    bak.SetBrushStyle(BrushStyle::Solid);
    const int x = g.EffX[slot], y = g.EffY[slot];
    for (int i = 1; i <= 6; ++i) {
        const int c = std::min(age + i, 15);
        const SplashShade& shade = kSplashShades[c / 3];
        bak.SetBrushColor(shade.fill);
        bak.SetPenColor(shade.outline);
        for (int j = 1; j <= 5; ++j) {
            const int a = g.Random(60) * j;
            const Offset o = EffectOffset(a, 2 * c + 10);
            DrawSquare(bak, x + o.dx, y + o.dy - c, 4 - c / 5);
        }
    }
    if (age > kSplashLife) g.EffAge[slot] = 0;
}

constexpr int kCloudRings = 6;
constexpr int kPuffsPerRing = 30;

void DrawGasCloud(Game& g, int slot, int age) {
    Canvas& bak2 = g.bak2;
    bak2.SetBrushStyle(BrushStyle::Solid);
    bak2.SetPenWidth(1);
    const int x = g.EffX[slot], y = g.EffY[slot];
    // The puffs are gathered and painted together, each over the ones before it.
    std::array<Canvas::SolidEllipse, kCloudRings * kPuffsPerRing> puffs;
    int count = 0;
    for (int i = kCloudRings; i >= 1; --i) {
        const int c = std::min(age + i, 30);
        // Kept on purpose: for c from 27 to 30 the brush keeps whatever color it had,
        // black after the frame's clear for a lone cloud. So a lone cloud loses its outer
        // rings from age 21 and is invisible for its last six frames, and a second cloud
        // in the same frame paints those rings in the first one's last color.
        if (c / 3 < kCloudShadeCount) bak2.SetBrushColor(kCloudShades[c / 3]);
        bak2.SetPenColor(bak2.BrushColor());
        for (int j = 1; j <= kPuffsPerRing; ++j) {
            if (g.Random(2) != 0) continue;
            const int a = g.Random(15) * j + 195;
            const Offset o = EffectOffset(a, 3 * c + 10);
            const int cx = x + o.dx, cy = y + o.dy + 2 * c, r = 4 * c;
            puffs[count++] = {cx - r, cy - r, cx + r, cy + r, bak2.BrushColor()};
        }
    }
    bak2.FillEllipses(std::span(puffs.data(), std::size_t(count)));
    if (age > kCloudLife) g.EffAge[slot] = 0;
}

void DrawEffect(Game& g, int slot, int age) {
    switch (g.EffKind[slot]) {
    case kShout:
        DrawText(g, slot, age, kShoutStyle);
        break;
    case kStrain:
        DrawText(g, slot, age, kStrainStyle);
        break;
    case kPoints:
        DrawText(g, slot, age, kPointsStyle);
        break;
    case kPierceCaption:
        DrawText(g, slot, age, kCaptionStyle);
        break;
    case kPierceBurst:
        DrawPierceBurst(g, slot, age);
        break;
    case kHitSplash:
        DrawHitSplash(g, slot, age);
        break;
    case kGasCloud:
        DrawGasCloud(g, slot, age);
        break;
    default:
        // No other kind is ever added; a stray one would otherwise stay live forever.
        g.EffAge[slot] = 0;
        break;
    }
}

} // namespace

void DrawEffects(Game& g) {
    for (int slot = 0; slot < kEffectSlots; ++slot) {
        if (g.EffAge[slot] < 1) continue;
        const int age = ++g.EffAge[slot];
        DrawEffect(g, slot, age);
        g.cg.SetBrushStyle(BrushStyle::Solid);
    }
}

} // namespace dorobera
