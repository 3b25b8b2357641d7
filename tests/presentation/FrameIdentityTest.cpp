// A scripted stretch of play drawn frame by frame: the head-up display changing its
// seconds, score and combo, cars pierced into points, captions, bursts and splashes,
// shouts and straining texts, two gas clouds, and the round-end screen.

#include "presentation/Frame.h"

#include "base/EffectTable.h"
#include "drawing/Game.h"
#include "presentation/Screens.h"
#include "support/GameFixture.h"

#include <gtest/gtest.h>

#include <QString>
#include <functional>
#include <string>

namespace dorobera {
namespace {

struct ScriptedPlay {
    test::LiveHost fake{20240601u};
    Game g{fake.host};

    ScriptedPlay() {
        for (int i = 0; i < int(std::size(kSpritePictures)); ++i) {
            g.Sprites[i] = Bitmap::Load(DOROBERA_BUILD_DIR + std::string(kSpritePictures[i]));
            g.Sprites[i].MakeTransparent();
        }
        g.my.HiScore = 40;
        g.my.Gas = 1;
    }

    // A car heading for the middle of the field.
    void CarAt(int slot, int x, int y) { test::PutCar(g, slot, x, y, x > 200 ? -9 : 9); }
    // A dropping falling 4 a frame, that can destroy as many cars as a charge its size.
    void DropAt(int slot, int x, int y, int radius) {
        test::PutDrop(g, slot, x, y, radius, radius / 10 + 1, 4);
    }

    // What the round does between two frames of the script.
    void Script(int frame) {
        AdvanceFrameCount(g.FrameCount);
        if (frame % 20 == 19) ++g.Seconds;
        if (frame % 7 == 3) g.my.Score += frame;
        if (frame % 11 == 5) ++g.my.Combo;
        if (frame == 30) g.my.Gas = 0;
        g.my.Charge = frame % 40;
        g.ComboTimer = std::max(0, 60 - frame % 61);
        switch (frame) {
        case 0:
            for (int i = 0; i < 6; ++i)
                CarAt(i, 60 + 55 * i, 120 + 12 * i);
            DropAt(0, 200, 40, 60);
            AddEffect(g, 150, 60, kShout, "フンガーアアア!!!");
            break;
        case 4:
            AddEffect(g, 200, 30, kGasCloud, "");
            AddEffect(g, 120, 40, kStrain, "う～ん");
            break;
        case 12:
            AddEffect(g, 180, 30, kGasCloud, "");
            DropAt(1, 100, 60, 25);
            AddEffect(g, 380, 200, kPoints, "1280Pt.");
            AddEffect(g, -10, 295, kPierceCaption, "貫通 12");
            break;
        case 25:
            for (int i = 0; i < 4; ++i)
                CarAt(10 + i, 100 + 60 * i, 200 + 20 * i);
            DropAt(2, 200, 150, 150);
            break;
        default:
            break;
        }
    }
};

constexpr int kFrames = 70;

// The shortcuts must not change a pixel: the same play drawn with every text shaped
// anew, every layer cleared and ORed whole and every puff drawn on its own gives the
// same field, and the same glowing layers, frame after frame, down to the round-end
// screen.
TEST(FrameIdentity, ShortcutsDrawTheFieldAsThePlainWayDoes) {
    ScriptedPlay quick, plain;
    for (Canvas* layer : {&plain.g.cg, &plain.g.bak, &plain.g.bak2})
        layer->SetShortcuts(false);
    const int layoutsBefore = quick.g.texts.Layouts();
    for (int frame = 0; frame < kFrames; ++frame) {
        quick.Script(frame);
        plain.Script(frame);
        StepFrame(quick.g);
        StepFrame(plain.g);
        ASSERT_EQ(quick.g.cg.Image(), plain.g.cg.Image()) << "frame " << frame;
        ASSERT_EQ(quick.g.bak.Image(), plain.g.bak.Image()) << "frame " << frame;
        ASSERT_EQ(quick.g.bak2.Image(), plain.g.bak2.Image()) << "frame " << frame;
    }
    ShowTimeUp(quick.g);
    ShowTimeUp(plain.g);
    EXPECT_EQ(quick.g.cg.Image(), plain.g.cg.Image()) << "round end";
    EXPECT_GT(quick.g.texts.Layouts(), layoutsBefore) << "the quick run kept its texts";
    EXPECT_GE(quick.g.my.Combo, 8) << "the droppings pierced cars";
}

// Between two frames only the lines whose words changed are shaped again.
TEST(FrameIdentity, AHeadUpLineIsShapedAgainOnlyWhenItsWordsChange) {
    struct Case {
        const char* change;
        std::function<void(Game&)> apply;
        int layouts;
    };
    const Case cases[] = {
        {"nothing", [](Game&) {}, 0},
        {"the blink", [](Game& g) { ++g.FrameCount; }, 0},
        {"a second", [](Game& g) { ++g.Seconds; }, 1},
        {"the score below the hi-score", [](Game& g) { g.my.Score -= 7; }, 1},
        {"the score past the hi-score", [](Game& g) { g.my.Score += 9; }, 2},
        {"the combo", [](Game& g) { ++g.my.Combo; }, 1},
        {"the gas", [](Game& g) { --g.my.Gas; }, 1},
    };
    ScriptedPlay play;
    // Numbers no earlier case shows, so every line starts out unseen by the game's cache.
    static int serial = 0;
    for (const Case& c : cases) {
        const int n = 100'000 * ++serial;
        play.g.Seconds = -n;
        play.g.my.Score = n + 1;
        play.g.my.HiScore = n + 2;
        play.g.my.Combo = n + 3;
        play.g.my.Gas = n + 4;
        DrawHeadUpDisplay(play.g);
        c.apply(play.g);
        const int before = play.g.texts.Layouts();
        DrawHeadUpDisplay(play.g);
        EXPECT_EQ(play.g.texts.Layouts() - before, c.layouts) << c.change;
    }
}

} // namespace
} // namespace dorobera
