// The keys of play on the real window: pause and its mark, mute and its mark, the
// keyboard's charge and gas, each through the event loop as a keyboard's keys come,
// whether the window or START holds the keyboard.

#include "window/MainWindow.h"

#include "support/FakeHost.h"
#include "support/WindowFixture.h"
#include "window/FieldView.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

using namespace dorobera;

namespace {

class PlayKeys : public test::WindowFixture<test::ScriptedRandom> {
  protected:
    // A round begun by a click on START, which then holds the keyboard.
    std::unique_ptr<MainWindow> OpenRound() {
        auto form = Open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
        EXPECT_FALSE(Probe(*form).game().Stopped);
        return form;
    }
};

} // namespace

TEST_F(PlayKeys, PauseStopsTheRoundAndItsSoundAndResumesWhereItStood) {
    auto form = OpenRound();
    QWindow* window = form->windowHandle();
    const Game& g = Probe(*form).game();
    ASSERT_TRUE(WaitFor([&] { return g.FrameCount >= 5; }));
    for (const Qt::Key key : {Qt::Key_P, Qt::Key_Pause, Qt::Key_Escape}) {
        SCOPED_TRACE(QTest::toString(key));
        QTest::keyClick(window, key);
        ASSERT_TRUE(Probe(*form).RoundPaused());
        EXPECT_TRUE(Probe(*form).cg()->PausedMark());
        EXPECT_TRUE(sound.held) << "the sound goes on under the pause";
        const int frame = g.FrameCount, seconds = g.Seconds;
        QTest::qWait(1300);
        EXPECT_EQ(g.FrameCount, frame) << "a tick ran while paused";
        EXPECT_EQ(g.Seconds, seconds) << "paused time counted";
        QTest::keyClick(window, key);
        EXPECT_FALSE(Probe(*form).RoundPaused());
        EXPECT_FALSE(Probe(*form).cg()->PausedMark());
        EXPECT_FALSE(sound.held);
        EXPECT_TRUE(WaitFor([&] { return g.FrameCount > frame; })) << "no tick after the resume";
        EXPECT_EQ(g.Seconds, seconds) << "the paused time was made up at once";
    }
    EXPECT_EQ(QApplication::focusWidget(), Probe(*form).Button1()) << "START gave up the keyboard";
}

// A click on the paused field resumes the round and does nothing else: no charge.
TEST_F(PlayKeys, AClickOnThePausedFieldOnlyResumes) {
    auto form = OpenRound();
    form->PauseRound();
    ASSERT_TRUE(Probe(*form).RoundPaused());
    QTest::mouseClick(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(60, 230));
    EXPECT_FALSE(Probe(*form).RoundPaused());
    QTest::qWait(200);
    EXPECT_EQ(Probe(*form).game().ChargeState, kIdle) << "the click charged";
}

// A charge held when the pause began is let go at the resume when the button was let
// go meanwhile: the dropping falls then, as it would have at the let-go.
TEST_F(PlayKeys, AChargeLetGoDuringThePauseDropsAtTheResume) {
    auto form = OpenRound();
    const Game& g = Probe(*form).game();
    QTest::mousePress(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
    ASSERT_TRUE(WaitFor([&] { return g.my.Charge >= 30; }));
    form->PauseRound();
    QTest::mouseRelease(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
    QTest::qWait(200);
    EXPECT_EQ(g.ChargeState, kCharging) << "the let-go reached a paused round";
    form->ResumeRound();
    EXPECT_TRUE(WaitFor([&] { return g.ChargeState != kCharging; }));
}

// On the title and the round-end screen the pause keys do nothing.
TEST_F(PlayKeys, PauseKeysDoNothingOutsideARound) {
    auto form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->windowHandle(), Qt::Key_P);
    EXPECT_FALSE(Probe(*form).RoundPaused());
    EXPECT_FALSE(Probe(*form).cg()->PausedMark());
}

TEST_F(PlayKeys, MMutesAndUnmutesAtAnyTime) {
    auto form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QTest::keyClick(form->windowHandle(), Qt::Key_M);
    EXPECT_TRUE(Probe(*form).Muted());
    EXPECT_TRUE(sound.muted);
    EXPECT_TRUE(Probe(*form).cg()->MutedMark());
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton); // START takes the keyboard
    QTest::keyClick(form->windowHandle(), Qt::Key_M);
    EXPECT_FALSE(Probe(*form).Muted());
    EXPECT_FALSE(sound.muted);
    EXPECT_FALSE(Probe(*form).cg()->MutedMark());
}

// Z and Down hold the left button, X and Up press the right one, whoever holds the keys.
TEST_F(PlayKeys, ThePlayKeysAreTheFieldsButtons) {
    auto form = OpenRound();
    QWindow* window = form->windowHandle();
    const Game& g = Probe(*form).game();
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Down}) {
        SCOPED_TRACE(QTest::toString(key));
        ASSERT_TRUE(WaitFor([&] { return g.ChargeState == kIdle; }));
        QTest::keyPress(window, key);
        EXPECT_TRUE(WaitFor([&] { return g.my.Charge >= 25; })) << "no charge";
        // The keyboard's repeats: a let-go and a press at one time stamp, and presses
        // marked as repeats. Neither lets the charge go.
        for (int i = 0; i < 3; ++i) {
            QKeyEvent letGo(QEvent::KeyRelease, key, Qt::NoModifier);
            letGo.setTimestamp(1000 + i);
            QKeyEvent again(QEvent::KeyPress, key, Qt::NoModifier);
            again.setTimestamp(1000 + i);
            QApplication::sendEvent(Probe(*form).Button1(), &letGo);
            QApplication::sendEvent(Probe(*form).Button1(), &again);
            QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
            QApplication::sendEvent(Probe(*form).Button1(), &repeat);
        }
        QTest::qWait(100);
        EXPECT_EQ(g.ChargeState, kCharging) << "a repeat let the charge go";
        QTest::keyRelease(window, key);
        EXPECT_TRUE(WaitFor([&] { return g.ChargeState != kCharging; })) << "no drop";
    }
    for (const Qt::Key key : {Qt::Key_X, Qt::Key_Up}) {
        SCOPED_TRACE(QTest::toString(key));
        QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton); // a new round, with its gas
        ASSERT_EQ(g.my.Gas, 1);
        QTest::keyClick(window, key);
        EXPECT_EQ(g.my.Gas, 0) << "the gas was not spent";
        EXPECT_GT(g.SlowTimer, 0);
    }
}

namespace {

// The game's time moves only when the test says, a tick at a time, while the window's
// timers and keys run through the real event loop.
class PlayKeysInTicks : public test::WindowFixture<test::ScriptedRandom, test::FakeClock> {
  protected:
    // One tick of game time (a tick runs once its deadline has passed), and the
    // game-timer event that runs it.
    void Tick(const Game& g) {
        const int frame = g.FrameCount;
        clock.AdvanceMs(51);
        ASSERT_TRUE(WaitFor([&] { return g.FrameCount > frame; })) << "no tick";
    }

    // The charge and its state after each tick: held for five ticks, let go of, and three
    // more ticks. The game timer runs at every turn of the event loop, so its next event
    // comes right after the let-go, as one in three does at its usual 60 ms.
    std::vector<std::pair<int, int>> HoldAndLetGo(const std::function<void(MainWindow&)>& press,
                                                  const std::function<void(MainWindow&)>& letGo) {
        auto form = Open();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
        Probe(*form).Timer3().setInterval(0);
        QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
        const Game& g = Probe(*form).game();
        std::vector<std::pair<int, int>> seen;
        Tick(g);
        press(*form);
        for (int i = 0; i < 5; ++i) {
            Tick(g);
            seen.emplace_back(g.ChargeState, g.my.Charge);
        }
        letGo(*form);
        for (int i = 0; i < 3; ++i) {
            Tick(g);
            seen.emplace_back(g.ChargeState, g.my.Charge);
        }
        return seen;
    }
};

} // namespace

// A play key let go of reaches the game in the tick a mouse button let go of at the same
// moment does: never a tick of charge more.
TEST_F(PlayKeysInTicks, AKeyDropsInTheTickTheMouseDoes) {
    const auto onField = [](MainWindow& f, bool down) {
        down ? QTest::mousePress(Probe(f).cg(), Qt::LeftButton, {}, QPoint(200, 150))
             : QTest::mouseRelease(Probe(f).cg(), Qt::LeftButton, {}, QPoint(200, 150));
    };
    const auto byMouse = HoldAndLetGo([&](MainWindow& f) { onField(f, true); },
                                      [&](MainWindow& f) { onField(f, false); });
    ASSERT_EQ(byMouse[4].first, kCharging);
    ASSERT_NE(byMouse[5].first, kCharging) << "the mouse did not drop";
    for (const Qt::Key key : {Qt::Key_Z, Qt::Key_Down}) {
        SCOPED_TRACE(QTest::toString(key));
        EXPECT_EQ(HoldAndLetGo([&](MainWindow& f) { QTest::keyPress(f.windowHandle(), key); },
                               [&](MainWindow& f) { QTest::keyRelease(f.windowHandle(), key); }),
                  byMouse);
    }
}
