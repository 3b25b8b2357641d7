// The keys of play on a real X display: P pauses the round under a steady mark and
// nothing of it runs until P again, M shows its mark, and Z held through the
// keyboard's own repeats charges and drops as the left button does.

#include "GameOnScreen.h"

namespace e2e {
namespace {

const QRect kPauseBand(0, 122, 400, 56);
const QRect kMuteMark(0, 270, 35, 30);

bool IsRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

class PlayKeysOnScreen : public GameOnScreen {
  protected:
    bool StartRound() {
        PointAt(kStartButton);
        ClickButton(1);
        PointAt(kFieldSpot); // the keys go where the pointer is, with no window manager
        return WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s);
    }
};

TEST_F(PlayKeysOnScreen, PStopsTheRoundUnderASteadyMarkUntilPAgain) {
    const Records before{40, 6, 2, 1};
    WriteSave(before);
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_TRUE(StartRound()) << Caption();
    std::this_thread::sleep_for(1200ms);
    TapKey("p");
    QImage first;
    ASSERT_TRUE(
        WaitUntil([&] { return CountPixels(first = Shot(), kPauseBand, IsWhite) > 400; }, 3s))
        << "no PAUSE mark";
    const std::string caption = Caption();
    const int marked = CountPixels(first, kPauseBand, IsWhite);
    for (int i = 0; i < 4; ++i) {
        std::this_thread::sleep_for(600ms);
        EXPECT_TRUE(SameInside(Shot(), first, kField)) << "the field moved or the mark blinked";
    }
    EXPECT_EQ(Caption(), caption) << "the seconds ran on while paused";

    // Resumed: the mark goes, and the field moves on from there (the seconds left count
    // down on it). The caption is no sign: it shows the ticks of the last second, which
    // may be the same number before the pause and after it.
    TapKey("p");
    QImage resumed;
    EXPECT_TRUE(WaitUntil(
        [&] { return CountPixels(resumed = Shot(), kPauseBand, IsWhite) < marked / 4; }, 3s))
        << "the mark stayed";
    EXPECT_TRUE(WaitUntil([&] { return !SameInside(Shot(), resumed, kField); }, 3s))
        << "the round stood still";
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(SavedLines()[522], std::to_string(before.playCount + 1));
}

TEST_F(PlayKeysOnScreen, MShowsItsMarkAndZHeldChargesAndDrops) {
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_TRUE(StartRound()) << Caption();
    TapKey("m");
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(Shot(), kMuteMark, IsRed) > 10; }, 3s))
        << "no mute mark";

    // Held well past the keyboard's repeat delay: its repeats must not let go.
    HoldKey("z");
    std::this_thread::sleep_for(1500ms);
    const int gauge = RunLength(Shot(), 10, 15, IsColorful);
    LetGoOfKey("z");
    EXPECT_GE(gauge, 60) << "the charge did not hold through the key's repeats";
    std::optional<QPoint> dropping;
    EXPECT_TRUE(WaitUntil(
        [&] { return (dropping = CentreOf(Shot(), QRect(140, 50, 120, 250), IsBrown, 150)); }, 3s,
        20ms))
        << "no dropping fell";
    TapKey("m");
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(Shot(), kMuteMark, IsRed) == 0; }, 3s))
        << "the mute mark stayed";
    ASSERT_TRUE(CloseAndWaitForExit());
}

// Another program taking the keyboard pauses the round; it stays paused after that
// program is gone, until the player clicks the field.
TEST_F(PlayKeysOnScreen, LosingTheKeyboardPausesTheRoundUnderAWindowManager) {
    WindowManager wm(game_.Folder() / "openbox.log");
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_TRUE(StartRound()) << Caption();
    ChildProcess other;
    other.Start({"xmessage", "-geometry", "+0+0", "another program"},
                (game_.Folder() / "xmessage.log").string());
    std::string others;
    ASSERT_TRUE(WaitUntil(
        [&] {
            others = RunCommand({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"}).out;
            return !others.empty();
        },
        5s));
    // The window manager gives it the keyboard, as a click on it would.
    RunCommand({"xdotool", "windowactivate", others.substr(0, others.find('\n'))});
    EXPECT_TRUE(WaitUntil([&] { return CountPixels(Shot(), kPauseBand, IsWhite) > 400; }, 5s))
        << "the round did not pause";
    other.Kill();
    EXPECT_TRUE(WaitUntil(
        [] {
            return RunCommand({"xdotool", "search", "--onlyvisible", "--class", "Xmessage"})
                .out.empty();
        },
        5s))
        << "the other program's window stayed";
    const std::string caption = Caption();
    std::this_thread::sleep_for(1500ms);
    EXPECT_EQ(Caption(), caption) << "the round went on by itself";
    EXPECT_GT(CountPixels(Shot(), kPauseBand, IsWhite), 400) << "the mark went";
    PointAt(kFieldSpot);
    ClickButton(1);
    EXPECT_TRUE(WaitUntil([&] { return Caption() != caption; }, 3s)) << "the click did not resume";
    ASSERT_TRUE(CloseAndWaitForExit());
}

} // namespace
} // namespace e2e
