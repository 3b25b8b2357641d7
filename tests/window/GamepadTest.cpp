// A gamepad on the real window: SDL's virtual joystick plugged in, pressed and pulled out
// while the window's event loop runs, from the title through a round to its end, and the
// round it played replays and verifies as any other.

#include "app/ReplayCheck.h"
#include "window/MainWindow.h"

#include "support/FastClock.h"
#include "support/VirtualPad.h"
#include "support/WindowFixture.h"
#include "window/ControlsWindow.h"
#include "window/HallWindow.h"

#include <QPushButton>
#include <QTest>
#include <QTreeWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <algorithm>

using namespace dorobera;

namespace {

class Gamepad : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    Gamepad() : WindowFixture(15000) {}

    // A window that reads the pads, shown and holding the focus, and a pad plugged in.
    void Open(bool rumble = true) {
        rng.Seed(2024);
        form = NewForm();
        form->UsePads(root + "/no-such-mappings.txt", rumble);
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
        pad = std::make_unique<test::VirtualPad>();
        QTest::qWait(200); // the window takes the pad on a turn of its timer
    }

    // A button pressed for a few of the game timer's turns, then let go.
    void Click(PadButton button) {
        pad->Set(button, true);
        QTest::qWait(200);
        pad->Set(button, false);
        QTest::qWait(200);
    }

    const Game& game() { return Probe(*form).game(); }

    std::unique_ptr<MainWindow> form;
    std::unique_ptr<test::VirtualPad> pad;
};

} // namespace

TEST_F(Gamepad, PlaysARoundFromTheTitleToItsEndThatReplaysAndVerifies) {
    Open();
    Click(PadButton::Back);
    ASSERT_NE(Probe(*form).hallWindow(), nullptr) << "Back opens the records window";
    Probe(*form).hallWindow()->close();
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).hallWindow() == nullptr; }));
    form->activateWindow(); // as the window manager gives it back
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    Click(PadButton::Start);
    ASSERT_FALSE(game().Stopped) << "Start did not press START";

    pad->Set(PadButton::South, true);
    ASSERT_TRUE(WaitFor([&] { return game().my.Charge >= 8; })) << "South held does not charge";
    pad->Set(PadButton::South, false);
    ASSERT_TRUE(WaitFor([&] { return game().ChargeState != kCharging; }))
        << "the let-go did not drop";

    pad->Trigger(PadButton::RightTrigger, kTriggerPressedAt - 2000);
    QTest::qWait(200);
    EXPECT_EQ(game().Tally.gas, 0) << "a trigger inside its dead zone spent the gas";
    Click(PadButton::East);
    EXPECT_EQ(game().Tally.gas, 1) << "East did not spend the gas";
    EXPECT_GT(pad->rumbles, 0) << "the gas did not shake the pad";

    Click(PadButton::Start);
    ASSERT_TRUE(Probe(*form).RoundPaused()) << "Start did not pause the round";
    const int frame = game().FrameCount;
    QTest::qWait(300);
    EXPECT_EQ(game().FrameCount, frame);
    Click(PadButton::Start);
    EXPECT_FALSE(Probe(*form).RoundPaused()) << "Start did not resume the round";

    ASSERT_TRUE(WaitFor([&] { return game().Stopped; }));
    Click(PadButton::Start);
    EXPECT_FALSE(game().Stopped) << "Start on the round-end screen did not begin a round";
    ASSERT_TRUE(WaitFor([&] { return game().Stopped; }));

    const Replay last = ReadReplayFile(Dat("last.rep"));
    EXPECT_EQ(last.end.score, game().my.Score);
    const ReplayCheck check = CheckReplay(last, root);
    EXPECT_TRUE(check.mismatches.empty())
        << (check.mismatches.empty() ? "" : check.mismatches[0].English());
}

TEST_F(Gamepad, APadPulledOutDuringARoundPausesItAndLetsGoOfTheCharge) {
    Open();
    Click(PadButton::Start);
    ASSERT_FALSE(game().Stopped);
    pad->Set(PadButton::South, true);
    ASSERT_TRUE(WaitFor([&] { return game().my.Charge >= 5; }));
    pad->Unplug();
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).RoundPaused(); })) << "no pause";
    EXPECT_TRUE(Probe(*form).cg()->PausedMark());

    // Another pad plugged in takes over and resumes; the charge was let go of, so the
    // dropping falls as the round goes on.
    test::VirtualPad second;
    QTest::qWait(200);
    second.Set(PadButton::Start, true);
    ASSERT_TRUE(WaitFor([&] { return !Probe(*form).RoundPaused(); })) << "the new pad";
    second.Set(PadButton::Start, false);
    ASSERT_TRUE(WaitFor([&] { return game().ChargeState != kCharging; }))
        << "the charge stayed held";
}

TEST_F(Gamepad, WithoutRumbleThePadIsNeverShaken) {
    Open(false);
    Click(PadButton::Start);
    ASSERT_FALSE(game().Stopped);
    Click(PadButton::East);
    ASSERT_EQ(game().Tally.gas, 1);
    QTest::qWait(200);
    EXPECT_EQ(pad->rumbles, 0);
}

// The pad and a play key on the same button are two hands on it: the second neither
// starts the charge again nor does the first's let-go drop while the other holds on.
TEST_F(Gamepad, ThePadAndAKeyHoldingOneButtonHoldItUntilBothLetGo) {
    Open();
    Click(PadButton::Start);
    ASSERT_FALSE(game().Stopped);
    QWindow* window = form->windowHandle();
    QTest::keyPress(window, Qt::Key_Z);
    ASSERT_TRUE(WaitFor([&] { return game().my.Charge >= 6; }));
    const int charge = game().my.Charge;
    pad->Set(PadButton::South, true);
    QTest::qWait(200);
    EXPECT_GT(game().my.Charge, charge) << "the pad's press started the charge again";
    QTest::keyRelease(window, Qt::Key_Z);
    QTest::qWait(200);
    EXPECT_EQ(game().ChargeState, kCharging) << "the key let go of dropped under the pad";
    pad->Set(PadButton::South, false);
    EXPECT_TRUE(WaitFor([&] { return game().ChargeState != kCharging; }));
}

// The Controls window takes the pad's buttons as it takes keys, and the pad plays by the
// new binding at once: West spends the gas, and the game behind the window heard nothing.
TEST_F(Gamepad, TheControlsWindowBindsAPadButtonThatThenPlays) {
    Open();
    QTest::keyClick(form->windowHandle(), Qt::Key_C);
    ControlsWindow* controls = Probe(*form).controlsWindow();
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowActive(controls));
    const std::span<const KeyBinding> table = DefaultKeyBindings();
    const auto gas = std::ranges::find_if(
        table, [](const KeyBinding& b) { return std::string_view(b.name) == "gas"; });
    controls->Tree()->setCurrentItem(controls->Tree()->topLevelItem(int(gas - table.begin())));
    QTest::mouseClick(controls->AddButton(), Qt::LeftButton);
    ASSERT_TRUE(controls->Listening());
    Click(PadButton::West);
    EXPECT_FALSE(controls->Listening()) << "the pad's button was not taken";
    Click(PadButton::Start);
    EXPECT_TRUE(game().Stopped) << "the pad reached the game behind the Controls window";
    controls->close();
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).controlsWindow() == nullptr; }));
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));

    Click(PadButton::Start);
    ASSERT_FALSE(game().Stopped);
    Click(PadButton::West);
    EXPECT_EQ(game().Tally.gas, 1) << "West, bound to the gas, did not spend it";
}
