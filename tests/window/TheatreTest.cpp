// A replay in the window's theatre, through the real window and its event loop: the
// replay's keys (pause, step, speed, seek), the timeline strip's bar clicked and dragged,
// the window grown by the strip while a replay is shown, what is heard at each speed,
// and the keys doing nothing where no replay is shown.

#include "app/ReplayTheatre.h"
#include "replay/FrameHash.h"
#include "window/TimelineStrip.h"

#include "support/WindowFixture.h"

#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <string>

using namespace dorobera;

namespace {

const std::string kGasRound = DOROBERA_GOLDEN_REPLAYS "/gas.rep";

class Theatre : public test::WindowFixture<LcgRandom> {
  protected:
    Theatre() : WindowFixture(10000) {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        replay = ReadReplayFile(kGasRound);
        form = Open();
        form->activateWindow();
        form->setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    void Watch() { ASSERT_TRUE(form->WatchReplay(kGasRound)); }
    const ReplayTheatre& T() const { return *Probe(*form).theatre(); }
    TimelineStrip& Strip() const { return *Probe(*form).timeline(); }
    void Key(Qt::Key key, QWidget* to = nullptr) { QTest::keyClick(to ? to : form.get(), key); }

    // The same replay without a window, played at 1x from its START to `at`.
    std::uint64_t PlayedTo(std::size_t at) {
        test::CueRecorder unheard;
        test::FakeDialogs boxes;
        ReplayTheatre played(replay, Probe(*form).game(), unheard, boxes, [](auto&) {});
        while (played.At() < at && played.Turn()) {
        }
        return FrameHash(played.game().cg);
    }

    // What the field shows is the watched game's picture, pixel for pixel.
    void ExpectFieldShowsTheReplay() {
        QApplication::processEvents();
        const QImage shown = Probe(*form).cg()->grab().toImage().scaled(
            Probe(*form).watchedGame()->cg.Image().size());
        const QImage& picture = Probe(*form).watchedGame()->cg.Image();
        int differ = 0;
        for (int y = 0; y < picture.height(); y += 7)
            for (int x = 0; x < picture.width(); x += 7)
                differ += shown.pixel(x, y) != picture.pixel(x, y);
        EXPECT_EQ(differ, 0) << "the field shows another picture than the replay's";
    }

    // The left button pressed at `x` of the strip's bar, moved along, and let go.
    void PressOnStrip(int x) {
        QTest::mousePress(&Strip(), Qt::LeftButton, {}, QPoint(x, Strip().height() / 2));
    }
    void DragOnStrip(int x) {
        QMouseEvent move(QEvent::MouseMove, QPointF(x, Strip().height() / 2),
                         Strip().mapToGlobal(QPointF(x, Strip().height() / 2)), Qt::NoButton,
                         Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&Strip(), &move);
    }
    void LetGoOnStrip(int x) {
        QTest::mouseRelease(&Strip(), Qt::LeftButton, {}, QPoint(x, Strip().height() / 2));
    }

    Replay replay;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(Theatre, SpeedKeysHalveAndDoubleWithinAQuarterAndEightTimes) {
    Watch();
    const struct {
        Qt::Key key;
        const char* speed; // after the key
    } presses[] = {
        {Qt::Key_BracketRight, "2x"},  {Qt::Key_BracketRight, "4x"},  {Qt::Key_BracketRight, "8x"},
        {Qt::Key_BracketRight, "8x"},  {Qt::Key_BracketLeft, "4x"},   {Qt::Key_BracketLeft, "2x"},
        {Qt::Key_BracketLeft, "1x"},   {Qt::Key_BracketLeft, "1/2x"}, {Qt::Key_BracketLeft, "1/4x"},
        {Qt::Key_BracketLeft, "1/4x"}, {Qt::Key_BracketRight, "1/2x"}};
    for (const auto& p : presses) {
        Key(p.key);
        EXPECT_EQ(T().SpeedText(), p.speed);
        EXPECT_EQ(Strip().Shown().speed.toStdString(), p.speed) << "the strip says otherwise";
        EXPECT_EQ(sound.muted, std::string(p.speed) != "1x") << p.speed;
    }
    // A key held down changes the speed once, as every key acts once as it goes down.
    for (int i = 0; i < 4; ++i) {
        QKeyEvent held(QEvent::KeyPress, Qt::Key_BracketRight, Qt::NoModifier, QString(), i > 0);
        held.setTimestamp(ulong(1000 + 30 * i));
        QApplication::sendEvent(form.get(), &held);
    }
    QTest::keyRelease(form.get(), Qt::Key_BracketRight);
    EXPECT_EQ(T().SpeedText(), "1x");
    // At 4x the replay runs at about four events a turn of the timer: faster than 1x.
    Key(Qt::Key_BracketRight);
    Key(Qt::Key_BracketRight);
    const std::size_t from = T().At();
    ASSERT_TRUE(WaitFor([&] { return T().At() >= from + 40; }));
    EXPECT_FALSE(T().AtEnd());
}

// Space pauses and plays on, wherever the keyboard is: START holding it takes Space for
// the replay, not for itself, and the replay stays. `.` steps one event, only paused.
TEST_F(Theatre, SpacePausesAndResumesAndAStepMovesOneEventWhilePaused) {
    QTest::mousePress(Probe(*form).Button1(), Qt::LeftButton);
    QTest::mouseRelease(Probe(*form).Button1(), Qt::LeftButton, {}, QPoint(-5, -5));
    ASSERT_TRUE(Probe(*form).game().Stopped) << "START was clicked";
    ASSERT_TRUE(Probe(*form).Button1()->hasFocus()) << "START does not hold the keys";
    Watch();
    QWidget* start = Probe(*form).Button1();
    ASSERT_TRUE(WaitFor([&] { return T().At() > 3; }));
    Key(Qt::Key_Space, start);
    ASSERT_NE(Probe(*form).theatre(), nullptr) << "Space pressed START and ended the replay";
    EXPECT_TRUE(T().Paused());
    EXPECT_TRUE(Strip().Shown().paused);
    EXPECT_FALSE(Probe(*form).WatchTimer().isActive());
    EXPECT_TRUE(sound.held);
    const std::size_t at = T().At();
    QTest::qWait(300);
    EXPECT_EQ(T().At(), at) << "the paused replay ran on";
    for (std::size_t i = 1; i <= 3; ++i) {
        Key(Qt::Key_Period, start);
        EXPECT_EQ(T().At(), at + i);
        EXPECT_EQ(Strip().Shown().at, at + i);
    }
    EXPECT_EQ(PlayedTo(at + 3), FrameHash(Probe(*form).watchedGame()->cg));
    ExpectFieldShowsTheReplay();

    Key(Qt::Key_Space, start);
    EXPECT_FALSE(T().Paused());
    EXPECT_FALSE(sound.held);
    ASSERT_TRUE(WaitFor([&] { return T().At() > at + 6; })) << "Space did not play it on";
    // Playing, `.` does not move it on by itself: the step is the paused replay's.
    const std::size_t before = T().At();
    Key(Qt::Key_Space, start);
    Key(Qt::Key_Space, start);
    Key(Qt::Key_Period, start);
    EXPECT_LE(T().At(), before + 1);
    // START itself still ends the replay.
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_EQ(Probe(*form).theatre(), nullptr);
}

// Right and Left go 5 seconds on and back, Home to the START, End to the round-end
// screen; each lands on exactly the picture the round played to that point draws, and
// the field shows it, a game made afresh after a seek back too.
TEST_F(Theatre, LeftRightHomeAndEndLandOnThePictureOfTheRoundPlayedThere) {
    Watch();
    Key(Qt::Key_Space); // paused, so the point stays where the keys put it
    const struct {
        Qt::Key key;
        int second;
    } seeks[] = {{Qt::Key_Right, 5}, {Qt::Key_Right, 10}, {Qt::Key_Right, 15},
                 {Qt::Key_Left, 10}, {Qt::Key_Home, 0},   {Qt::Key_Right, 5}};
    for (const auto& s : seeks) {
        Key(s.key);
        EXPECT_EQ(T().Second(), s.second);
        EXPECT_EQ(Strip().Shown().second, s.second);
        EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), PlayedTo(T().At()))
            << "at second " << s.second;
        ExpectFieldShowsTheReplay();
    }
    Key(Qt::Key_End);
    EXPECT_TRUE(T().AtEnd());
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), replay.end.frameHash)
        << "End is not the recorded round-end screen";
    ExpectFieldShowsTheReplay();
    EXPECT_EQ(Strip().Shown().at, Strip().Shown().length);
    // From the end back, and it plays again once it is played on.
    Key(Qt::Key_Left);
    EXPECT_FALSE(T().AtEnd());
    EXPECT_EQ(T().Second(), T().Seconds() - 5);
    ExpectFieldShowsTheReplay();
    // A burst of Left and of End stops at either end and lands where one would.
    for (int i = 0; i < 20; ++i)
        Key(Qt::Key_Left);
    EXPECT_EQ(T().At(), 0u);
    for (int i = 0; i < 5; ++i)
        Key(Qt::Key_End);
    EXPECT_TRUE(T().AtEnd());
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), replay.end.frameHash);
    Key(Qt::Key_Left);
    Key(Qt::Key_Space);
    EXPECT_TRUE(Probe(*form).WatchTimer().isActive());
    Key(Qt::Key_Home);
    EXPECT_EQ(T().At(), 0u);
    EXPECT_TRUE(Probe(*form).WatchTimer().isActive()) << "Home stopped a playing replay";
}

// A click on the bar goes to the point under it; a drag follows the mouse, back and on,
// and past either end of the bar stays at that end. A press beside the bar does nothing.
TEST_F(Theatre, AClickAndADragOnTheTimelineSeek) {
    Watch();
    Key(Qt::Key_Space);
    const QRect bar = Strip().Bar();
    ASSERT_TRUE(Strip().isVisible());
    ASSERT_GT(bar.width(), 100);
    const std::size_t length = T().Length();
    const auto pointAt = [&](double share) {
        return Strip().PointAt(bar.left() + int(share * bar.width()));
    };

    const int middle = bar.left() + bar.width() / 2;
    PressOnStrip(middle);
    LetGoOnStrip(middle);
    EXPECT_NEAR(double(T().At()), length / 2.0, length / 100.0);
    EXPECT_EQ(T().At(), Strip().PointAt(middle));
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), PlayedTo(T().At()));
    ExpectFieldShowsTheReplay();

    const int quarter = bar.left() + bar.width() / 4,
              threeQuarters = bar.left() + bar.width() * 3 / 4;
    PressOnStrip(quarter);
    EXPECT_EQ(T().At(), pointAt(0.25));
    DragOnStrip(threeQuarters);
    EXPECT_EQ(T().At(), pointAt(0.75));
    DragOnStrip(bar.left() + bar.width() / 10); // back
    EXPECT_EQ(T().At(), pointAt(0.1));
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), PlayedTo(T().At()));
    ExpectFieldShowsTheReplay();
    DragOnStrip(bar.right() + 300); // past the end
    EXPECT_EQ(T().At(), T().Length());
    EXPECT_TRUE(T().AtEnd());
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), replay.end.frameHash);
    DragOnStrip(-300); // past the START
    EXPECT_EQ(T().At(), 0u);
    LetGoOnStrip(-300);
    // Let go, the mouse moving over the strip seeks nothing; nor does a press beside the
    // bar, on the time.
    DragOnStrip(middle);
    EXPECT_EQ(T().At(), 0u);
    PressOnStrip(bar.left() / 2);
    LetGoOnStrip(bar.left() / 2);
    EXPECT_EQ(T().At(), 0u);
}

// The window grows by the strip, at the zoom, only while a replay is shown; START ending
// the replay gives it back its size.
TEST_F(Theatre, TheWindowGrowsByTheStripOnlyWhileAReplayIsShown) {
    const int zoom = form->Zoom();
    ASSERT_EQ(form->size(), ClientSize(zoom));
    EXPECT_FALSE(Strip().isVisible());
    const QRect startBefore = Probe(*form).Button1()->geometry();
    Watch();
    EXPECT_EQ(form->size(), ClientSize(zoom) + QSize(0, kTimelineHeight * zoom));
    EXPECT_TRUE(Strip().isVisible());
    EXPECT_EQ(Strip().geometry(),
              QRect(0, kFieldHeight * zoom, kClientWidth * zoom, kTimelineHeight * zoom));
    EXPECT_EQ(Probe(*form).Button1()->geometry(), startBefore.translated(0, kTimelineHeight * zoom))
        << "START is not under the strip";
    // The strip scales with the zoom, its bar too.
    const int barWidth = Strip().Bar().width();
    form->SetZoom(zoom + 1);
    EXPECT_EQ(form->size(), ClientSize(zoom + 1, true));
    EXPECT_EQ(Strip().height(), kTimelineHeight * (zoom + 1));
    EXPECT_EQ(Strip().Bar().width(), barWidth * (zoom + 1) / zoom);
    form->SetZoom(zoom);
    // Another replay over it changes nothing of the size.
    Watch();
    EXPECT_EQ(form->size(), ClientSize(zoom, true));

    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_EQ(Probe(*form).theatre(), nullptr);
    EXPECT_EQ(form->size(), ClientSize(zoom));
    EXPECT_FALSE(Strip().isVisible());
    EXPECT_EQ(Probe(*form).Button1()->geometry(), startBefore);
}

// Cues are heard at 1x, and not at 2x nor while seeking; back at 1x they are heard again.
TEST_F(Theatre, CuesAreHeardAtOneTimesAndNotFasterOrWhileSeeking) {
    // The first point after START at which the round plays a cue.
    std::size_t firstCue = 0;
    {
        test::CueRecorder heard;
        test::FakeDialogs boxes;
        ReplayTheatre probe(replay, Probe(*form).game(), heard, boxes, [](auto&) {});
        heard.cues.clear();
        while (heard.cues.empty() && probe.Turn()) {
        }
        firstCue = probe.At();
    }
    ASSERT_GT(firstCue, 20u);
    // The title's own lettering has its cue; it is done before the replay shows.
    ASSERT_TRUE(WaitFor([&] { return !Probe(*form).Timer1().isActive(); }));

    Watch();
    // Just before that point, by the bar: a few events, a few turns of the timer, away.
    const auto beforeTheCue = [&] {
        int x = Strip().Bar().left();
        while (Strip().PointAt(x + 1) + 12 < firstCue)
            ++x;
        PressOnStrip(x);
        LetGoOnStrip(x);
        ASSERT_LT(T().At(), firstCue);
    };
    Key(Qt::Key_BracketRight);
    EXPECT_TRUE(sound.muted);
    Key(Qt::Key_End);
    sound.cues.clear();
    beforeTheCue();
    EXPECT_TRUE(sound.cues.empty()) << "a cue was played while seeking";
    ASSERT_TRUE(WaitFor([&] { return T().At() > firstCue + 5; }));
    EXPECT_TRUE(sound.cues.empty()) << "a cue was played at 2x";

    Key(Qt::Key_BracketLeft);
    EXPECT_FALSE(sound.muted);
    beforeTheCue();
    EXPECT_TRUE(sound.cues.empty()) << "a cue was played while seeking";
    ASSERT_TRUE(WaitFor([&] { return T().At() > firstCue + 5; }));
    EXPECT_FALSE(sound.cues.empty()) << "no cue at 1x";
    // The player's own mute stays the player's.
    Key(Qt::Key_M);
    EXPECT_TRUE(sound.muted);
    Key(Qt::Key_BracketRight);
    Key(Qt::Key_BracketLeft);
    EXPECT_TRUE(sound.muted) << "1x unmuted what the player muted";
    Key(Qt::Key_M);
    EXPECT_FALSE(sound.muted);
}

// Without a replay the replay's keys do nothing: on the title, and in a round, where
// Space still presses START (START holds the keys there).
TEST_F(Theatre, TheReplaysKeysDoNothingWhereNoReplayIsShown) {
    const QSize size = form->size();
    for (const Qt::Key key :
         {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End, Qt::Key_Period,
          Qt::Key_BracketLeft, Qt::Key_BracketRight, Qt::Key_Space})
        Key(key);
    EXPECT_EQ(Probe(*form).theatre(), nullptr);
    EXPECT_TRUE(Probe(*form).game().Stopped);
    EXPECT_EQ(form->size(), size);
    EXPECT_FALSE(sound.muted);

    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_FALSE(Probe(*form).game().Stopped);
    const int plays = Probe(*form).game().my.PlayCount;
    QWidget* start = Probe(*form).Button1();
    for (const Qt::Key key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Home, Qt::Key_End,
                              Qt::Key_Period, Qt::Key_BracketLeft, Qt::Key_BracketRight})
        Key(key, start);
    EXPECT_EQ(Probe(*form).game().my.PlayCount, plays) << "a replay's key restarted the round";
    EXPECT_FALSE(Probe(*form).RoundPaused());
    EXPECT_FALSE(sound.muted);
    EXPECT_EQ(form->size(), size);
    Key(Qt::Key_Space, start);
    EXPECT_EQ(Probe(*form).game().my.PlayCount, plays + 1) << "Space no longer presses START";
}
