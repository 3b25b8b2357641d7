// Bold texts: bold at every size the game draws, with Qt's own bold pixels at the sizes
// where Qt makes one, and cut cleanly by the layer's edges.

#include "drawing/BoldText.h"
#include "drawing/Canvas.h"
#include "drawing/Color.h"
#include "drawing/GameFont.h"

#include <QPainter>
#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace dorobera;

namespace {

// Every size the game draws text at, each with a text it draws at that size.
struct GameText {
    int points;
    const char* text;
};
const GameText kGameTexts[] = {
    {7, "う～ん"},   {9, "フンガーアアア!!!"}, {9, "HI-SCORE:5678ぽてむ"}, {10, "SCORE:1234ぽてむ"},
    {10, "貫通 12"}, {17, "残り:60秒"},        {20, "HI-SCORE:0Pt."},      {25, "SCORE:120Pt."},
    {50, "TIME UP"},
};

std::string Name(const GameText& t) {
    return std::string(t.text) + " at " + std::to_string(t.points) + "pt";
}

void ClearBlack(Canvas& c) {
    c.SetBrushColor(0x000000);
    c.SetBrushStyle(BrushStyle::Solid);
    c.Rectangle(-1, -1, c.Width() + 1, c.Height() + 1);
}

// The text in white on black at (x, y); the layer keeps it.
void DrawOn(Canvas& c, const GameText& t, bool bold, int x = 20, int y = 20) {
    ClearBlack(c);
    c.SetBrushStyle(BrushStyle::Clear);
    c.SetFontSize(t.points);
    c.SetFontBold(bold);
    c.SetFontColor(0xFFFFFF);
    c.TextOut(x, y, t.text);
}

int Ink(const Canvas& c) {
    int n = 0;
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x)
            n += c.Pixel(x, y) != 0;
    return n;
}

// A layer that keeps its texts and one that shapes each anew: the two ways a text is drawn.
struct Layers {
    TextCache texts;
    Canvas kept{texts};
    Canvas fresh;
    Layers() { fresh.SetShortcuts(false); }
};

TEST(BoldText, HasMoreInkThanRegularAtEverySizeTheGameDraws) {
    Layers layers;
    for (Canvas* c : {&layers.kept, &layers.fresh})
        for (const GameText& t : kGameTexts) {
            SCOPED_TRACE(Name(t) + (c == &layers.kept ? ", kept" : ", fresh"));
            DrawOn(*c, t, false);
            const QImage regular = c->Image().copy();
            const int regularInk = Ink(*c);
            const int regularWidth = c->TextWidth(t.text);
            DrawOn(*c, t, true);
            EXPECT_NE(c->Image(), regular);
            EXPECT_GT(Ink(*c), regularInk + regularInk / 10);
            EXPECT_GE(c->TextWidth(t.text), regularWidth);
        }
}

// The head-up display, the effect texts and the round-end lines below 64 pixels look
// exactly as Qt's own bold drew them.
TEST(BoldText, HasQtsOwnBoldPixelsAndWidthWhereQtMakesItsBold) {
    Layers layers;
    for (const GameText& t : kGameTexts) {
        const int pixels = Canvas::PixelHeight(t.points);
        if (pixels >= 64) continue;
        SCOPED_TRACE(Name(t));
        QImage qt(kFieldWidth, kFieldHeight, QImage::Format_RGB32);
        qt.fill(Qt::black);
        QPainter painter(&qt);
        painter.setFont(GameFont(pixels, true));
        painter.setPen(Qt::white);
        painter.drawText(20, 20 + painter.fontMetrics().ascent(), QString::fromUtf8(t.text));
        const int qtWidth = painter.fontMetrics().horizontalAdvance(QString::fromUtf8(t.text));
        painter.end();
        for (Canvas* c : {&layers.kept, &layers.fresh}) {
            DrawOn(*c, t, true);
            EXPECT_EQ(c->Image(), qt) << (c == &layers.kept ? "kept" : "fresh");
            EXPECT_EQ(c->TextWidth(t.text), qtWidth);
        }
    }
}

// Past every edge of the layer the text loses its cut-off part and nothing else: what is
// left matches the same text drawn whole on a larger layer.
TEST(BoldText, IsCutByTheLayersEdges) {
    const GameText timeUp{50, "TIME UP"};
    constexpr int kRoom = 300;
    Canvas whole(kFieldWidth + 2 * kRoom, kFieldHeight + 2 * kRoom);
    whole.SetShortcuts(false);
    const struct {
        int x, y;
    } places[] = {{-40, -30}, {300, 260}, {-250, 120}, {150, -40}, {380, 250}};
    for (const auto& at : places) {
        SCOPED_TRACE(std::to_string(at.x) + "," + std::to_string(at.y));
        Canvas field;
        field.SetShortcuts(false);
        DrawOn(field, timeUp, true, at.x, at.y);
        DrawOn(whole, timeUp, true, at.x + kRoom, at.y + kRoom);
        int differing = 0;
        for (int y = 0; y < kFieldHeight; ++y)
            for (int x = 0; x < kFieldWidth; ++x)
                differing += field.Pixel(x, y) != whole.Pixel(x + kRoom, y + kRoom);
        EXPECT_EQ(differing, 0);
        EXPECT_GT(Ink(field), 0);
    }
}

} // namespace
