// Kept texts: drawn exactly as a freshly shaped text would be, shaped once however
// often they are measured and drawn, and never more of them than the cache has slots.

#include "drawing/TextCache.h"
#include "drawing/Canvas.h"

#include <gtest/gtest.h>

#include <string>

using namespace dorobera;

namespace {

void ClearTo(Canvas& c, std::uint32_t color) {
    c.SetBrushColor(color);
    c.SetBrushStyle(BrushStyle::Solid);
    c.Rectangle(-1, -1, 401, 301);
}

struct TextCase {
    const char* text;
    int points;
    bool bold;
    int x, y;
    BrushStyle brush;
};

void PrintTo(const TextCase& c, std::ostream* os) {
    *os << c.text << " " << c.points << "pt" << (c.bold ? " bold" : "") << " at (" << c.x << ","
        << c.y << ")" << (c.brush == BrushStyle::Solid ? " on its brush" : "");
}

// Draws the case on a grey layer with a pen, brush and font color of its own.
void DrawCase(Canvas& c, const TextCase& k) {
    ClearTo(c, 0x404040);
    c.SetBrushStyle(k.brush);
    c.SetBrushColor(0x205080);
    c.SetFontSize(k.points);
    c.SetFontBold(k.bold);
    c.SetFontColor(0xF0ECE6);
    c.TextOut(k.x, k.y, k.text);
}

class KeptText : public ::testing::TestWithParam<TextCase> {};

TEST_P(KeptText, LooksAndMeasuresExactlyAsAFreshlyShapedOne) {
    const TextCase& k = GetParam();
    TextCache texts;
    Canvas kept(texts), fresh;
    fresh.SetShortcuts(false);
    for (int pass = 0; pass < 2; ++pass) { // the second pass draws from the cache
        DrawCase(kept, k);
        DrawCase(fresh, k);
        ASSERT_EQ(kept.Image(), fresh.Image()) << "pass " << pass;
        EXPECT_EQ(kept.TextWidth(k.text), fresh.TextWidth(k.text));
        EXPECT_EQ(kept.TextHeight(k.text), fresh.TextHeight(k.text));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeptText,
    ::testing::Values(TextCase{"残り:60秒", 17, true, 300, 10, BrushStyle::Clear},
                      TextCase{"SCORE:1234ぽてむ", 10, true, 280, 32, BrushStyle::Clear},
                      TextCase{"HI-SCORE:5678ぽてむ", 9, false, 270, 44, BrushStyle::Solid},
                      TextCase{"フンガーアアア!!!", 9, true, 40, 20, BrushStyle::Clear},
                      TextCase{"う～ん", 7, true, 120, 15, BrushStyle::Solid},
                      TextCase{"1280Pt.", 10, true, 60, 150, BrushStyle::Clear},
                      // Cut by every edge of the layer.
                      TextCase{"貫通 12", 10, true, -25, 200, BrushStyle::Clear},
                      TextCase{"貫通 12", 10, true, 380, 120, BrushStyle::Solid},
                      TextCase{"1280Pt.", 10, true, 150, -6, BrushStyle::Clear},
                      TextCase{"GUS:1Lt.", 9, true, 360, 292, BrushStyle::Solid},
                      TextCase{"jgpqy|", 25, false, -3, -4, BrushStyle::Clear},
                      // Too large, or too long, to be kept: drawn the fresh way.
                      TextCase{"TIME UP", 50, true, 80, 60, BrushStyle::Clear},
                      TextCase{"SCORE:123456789Pt. SCORE:123456789Pt. SCORE:123456789Pt.", 7, true,
                               0, 100, BrushStyle::Solid},
                      TextCase{"", 10, true, 100, 100, BrushStyle::Solid}));

TEST(TextCache, ShapesATextOnceHoweverOftenItIsMeasuredAndDrawn) {
    TextCache texts;
    Canvas c(texts);
    c.SetFontSize(10);
    c.SetFontBold(true);
    const std::string text = "SCORE:1234";
    for (int frame = 0; frame < 5; ++frame)
        c.TextOut(400 - c.TextWidth(text), 32, text);
    EXPECT_GE(c.TextHeight(text), 13);
    EXPECT_EQ(texts.Layouts(), 1);

    // Another size, weight or text is another layout; the color is not.
    c.SetFontColor(0x0000FF);
    c.TextOut(0, 0, text);
    EXPECT_EQ(texts.Layouts(), 1) << "a new color";
    c.SetFontSize(9);
    c.TextOut(0, 0, text);
    EXPECT_EQ(texts.Layouts(), 2) << "a new size";
    c.SetFontBold(false);
    c.TextOut(0, 0, text);
    EXPECT_EQ(texts.Layouts(), 3) << "a new weight";
    c.TextOut(0, 0, text + "!");
    EXPECT_EQ(texts.Layouts(), 4) << "a new text";

    // Another layer of the same game draws from the same cache; another game has its own.
    Canvas sameGame(texts);
    sameGame.SetFontSize(10);
    sameGame.SetFontBold(true);
    sameGame.TextOut(0, 0, text);
    EXPECT_EQ(texts.Layouts(), 4) << "another layer";
    TextCache otherTexts;
    Canvas otherGame(otherTexts);
    otherGame.SetFontSize(10);
    otherGame.SetFontBold(true);
    otherGame.TextOut(0, 0, text);
    EXPECT_EQ(texts.Layouts(), 4) << "another game";
    EXPECT_EQ(otherTexts.Layouts(), 1) << "another game";
}

TEST(TextCache, AFullCacheLetsTheTextUsedLongestAgoGo) {
    TextCache cache;
    auto find = [&](const std::string& text) { return cache.Find(text, 13, true); };
    ASSERT_NE(find("hot"), nullptr);
    ASSERT_NE(find("cold 0"), nullptr);
    for (int i = 1; i < TextCache::kSlots - 1; ++i) {
        ASSERT_NE(find("cold " + std::to_string(i)), nullptr);
        find("hot");
    }
    ASSERT_EQ(cache.Layouts(), TextCache::kSlots) << "every slot taken";

    find("one more"); // takes the slot of "cold 0", used longest ago
    EXPECT_EQ(cache.Layouts(), TextCache::kSlots + 1);
    find("hot");
    find("cold 1");
    EXPECT_EQ(cache.Layouts(), TextCache::kSlots + 1) << "still kept";
    find("cold 0");
    EXPECT_EQ(cache.Layouts(), TextCache::kSlots + 2) << "let go, shaped again";
}

TEST(TextCache, KeepsNoTextItCannotHoldAndSaysSo) {
    TextCache cache;
    const std::string tooLong(LaidOutText::kMaxBytes + 1, 'x');
    EXPECT_EQ(cache.Find(tooLong, 13, true), nullptr);
    EXPECT_EQ(cache.Find("TIME UP", 67, true), nullptr) << "too tall";
    EXPECT_EQ(cache.Find("WWWWWWWWWWWWWWWWWWWWWWWWWWWWWW", 27, true), nullptr) << "too wide";
    const LaidOutText* kept = cache.Find("TIME", 27, true);
    ASSERT_NE(kept, nullptr);
    EXPECT_GT(kept->Advance(), 40);
}

// Fonts are kept per size and weight, and past the sizes the cache keeps, every size
// asked for is still the one given.
TEST(TextCache, GivesTheGameFaceAtEverySizeAndWeightAskedFor) {
    TextCache cache;
    for (int round = 0; round < 2; ++round)
        for (int pixels = 1; pixels <= 60; ++pixels)
            for (const bool bold : {false, true}) {
                const QFont& font = cache.Font(pixels, bold);
                ASSERT_EQ(font, GameFont(pixels, bold)) << pixels << (bold ? " bold" : "");
            }
    EXPECT_EQ(&cache.Font(9, true), &cache.Font(9, true)) << "built once";
}

} // namespace
