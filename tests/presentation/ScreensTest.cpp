/*
 * Checks the title's typed lettering and the round-end screen through their timer handlers and
 * through the pixels and sound cues they leave. On the title, each Timer1Timer event advances
 * FrameCount, and at certain counts it loads a picture from DataDir, paints it on the field and
 * then plays a cue. Starting a round stops that sequence. At the end of a round the result is
 * written over the last frame, which then has to stay unchanged.
 */
#include "presentation/Screens.h"

#include "base/Errors.h"
#include "roundclock/RoundClock.h"
#include "support/GameFixture.h"
#include "support/LayerPixels.h"

#include <filesystem>
#include <set>

using namespace dorobera;
using namespace dorobera::test;
namespace fs = std::filesystem;

class Title : public GameFixture {
  protected:
    void SetUp() override {
        g.DataDir = DOROBERA_BUILD_DIR;
        // The lettering is painted over this picture, so the field must hold it before the first
        // timer event. The file names are appended directly and bring their own leading separator.
        g.cg.Assign(Bitmap::Load(g.DataDir + kTitlePicture));
    }
    // True when the field shows the lettering picture where the title puts it.
    bool ShowsLettering(const char* file) {
        return ShowsPicture(g.cg, Bitmap::Load(g.DataDir + file).Opaque(),
                            QPoint(kLetteringX, kLetteringY));
    }
};

TEST_F(Title, FiveStepsTypeTheLettersInWithTheirCues) {
    std::vector<int> stepFrames;
    for (int event = 0; event < 40; ++event) {
        const size_t cues = fake.sound.cues.size();
        Timer1Timer(g);
        // A step is recognized by its cue: when an event adds one, the count it reached is
        // recorded.
        if (fake.sound.cues.size() != cues) stepFrames.push_back(g.FrameCount);
        if (g.FrameCount == 15) {
            EXPECT_TRUE(ShowsLettering(kLetteringPicture3));
        }
    }
    EXPECT_EQ(stepFrames, (std::vector<int>{5, 8, 15, 25, 27}));
    EXPECT_EQ(fake.sound.cues, (std::vector<Cue>{{0, kTypeClick2Sound},
                                                 {1, kTypeClick1Sound},
                                                 {0, kTypeClick3Sound},
                                                 {2, kTypeClick1Sound},
                                                 {3, kTypeBellSound}}));
    EXPECT_TRUE(ShowsLettering(kLetteringPictureFull));
    // Parked: each event moves it to 602 and back, so it never wraps into a step again.
    std::set<int> seen;
    for (int event = 0; event < 3000; ++event) {
        Timer1Timer(g);
        seen.insert(g.FrameCount);
    }
    // After the first 40 events the count already stands at 601, not 40, so it jumps there once
    // the fifth step is done.
    EXPECT_EQ(seen, (std::set<int>{601}));
    EXPECT_EQ(fake.sound.cues.size(), 5u);
}

TEST_F(Title, StartBeforeTheFifthStepKeepsTheLettersDrawnSoFar) {
    // Twenty events pass the steps at 5, 8 and 15 but stop short of the one at 25, so the third
    // picture is the latest.
    for (int event = 0; event < 20; ++event)
        Timer1Timer(g);
    Button1Click(g);
    EXPECT_FALSE(fake.window.titleTimer);
    EXPECT_TRUE(ShowsLettering(kLetteringPicture3));
    EXPECT_FALSE(ShowsLettering(kLetteringPictureFull));
}

TEST_F(Title, MissingLetteringFailsItsStepAndTheNextComesOnTime) {
    const fs::path dir = fs::temp_directory_path() / "dorobera-title-test";
    // Removes what an aborted run may have left, since copy_file fails when its target already
    // exists.
    fs::remove_all(dir);
    fs::create_directories(dir / "cg");
    for (const char* f :
         {kLetteringPicture1, kLetteringPicture3, kLetteringPicture4, kLetteringPictureFull})
        fs::copy_file(DOROBERA_BUILD_DIR + std::string(f), dir.string() + f);
    g.DataDir = dir.string();
    int failures = 0;
    // Ten events cover the good step at 5 and the failing one at 8, and end before the step at 15.
    for (int event = 0; event < 10; ++event) {
        try {
            Timer1Timer(g);
        } catch (const GameError& e) {
            ++failures;
            EXPECT_EQ(g.FrameCount, 8);
            EXPECT_NE(std::string(e.what()).find(kLetteringPicture2), std::string::npos);
        }
    }
    // The count moves on before the picture is loaded, so the error is raised once at 8 and events
    // 9 and 10 do not try the step again.
    EXPECT_EQ(failures, 1);
    EXPECT_EQ(fake.sound.cues, (std::vector<Cue>{{0, kTypeClick2Sound}}))
        << "no cue for the failed step";
    EXPECT_EQ(g.FrameCount, 10);
    fs::remove_all(dir);
}

class RoundEnd : public GameFixture {
  protected:
    // The rows of `text` drawn alone at the centred x match the field.
    void ExpectCentred(int points, const std::string& text, int top, int rows) {
        Canvas alone;
        ClearBlack(alone);
        alone.SetBrushStyle(BrushStyle::Clear);
        alone.SetFontBold(true);
        alone.SetFontColor(0xFFFFFF);
        alone.SetFontSize(points);
        // Integer division drops the odd half pixel: a width of 151 gives x = 124, not 124.5.
        const int x = (400 - alone.TextWidth(text)) / 2;
        alone.TextOut(x, top, text);
        const Ink ink = CompareInk(alone, g.cg, 0xFFFFFF, QRect(0, top, 400, rows));
        EXPECT_GT(ink.expected, 50) << text;
        EXPECT_EQ(ink.differing, 0) << text;
    }
};

TEST_F(RoundEnd, TimeUpScoreAndHiScoreStackCentredOverTheLastFrame) {
    Button1Click(g);
    GameTick(g); // leaves the head-up font bold
    g.cg.SetBrushStyle(BrushStyle::Solid);
    g.cg.SetBrushColor(0x00FF00);
    g.cg.SetPenColor(0x00FF00);
    // A green mark in the bottom left corner, away from the three lines, which would vanish if the
    // screen cleared the field first.
    g.cg.Rectangle(0, 290, 10, 300);
    g.my.Score = 0;
    // Set after the tick, because a tick would raise the record to the score. The round-end screen
    // prints it as it stands, even below the score.
    g.my.HiScore = -5;
    ShowTimeUp(g);
    EXPECT_TRUE(g.Stopped);
    EXPECT_EQ(g.cg.Pixel(5, 295), 0x00FF00u) << "the rest of the frame stays";
    Canvas measure;
    measure.SetFontBold(true);
    measure.SetFontSize(50);
    const int h1 = measure.TextHeight("TIME UP");
    measure.SetFontSize(25);
    const int h2 = measure.TextHeight("SCORE:0Pt.");
    ExpectCentred(50, "TIME UP", 60, h1);
    // Each line starts where the one above ends: with heights of 80 and 40 the tops would be 60,
    // 140 and 180.
    ExpectCentred(25, "SCORE:0Pt.", 60 + h1, h2);
    ExpectCentred(20, "HI-SCORE:-5Pt.", 60 + h1 + h2, 20);
}

TEST_F(RoundEnd, TimerEndsTheRoundAndNothingDrawsAfterwards) {
    Button1Click(g);
    g.Seconds = 60;
    fake.clock.AdvanceMs(10);
    Timer3Timer(g);
    ASSERT_TRUE(g.Stopped);
    // A deep copy, so the comparison below has pixels of its own that later drawing cannot touch.
    const QImage frozen = g.cg.Image().copy();
    for (int i = 0; i < 5; ++i) {
        fake.clock.AdvanceMs(100);
        Timer3Timer(g);
    }
    EXPECT_EQ(g.cg.Image(), frozen);
}
