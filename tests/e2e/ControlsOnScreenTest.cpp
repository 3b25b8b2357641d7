// Rebound keys on a real X display: a settings file that binds charge to Space makes
// Space charge and drop in the real window, and Z, the key it replaced, does nothing; the
// Controls window, opened with C, takes a key pressed on the keyboard and the game plays
// with it at once.

#include "GameOnScreen.h"

namespace e2e {
namespace {

const QRect kDropColumn(140, 50, 120, 250);

class ControlsOnScreen : public GameOnScreen {
  protected:
    fs::path SettingsFile() const {
        return game_.Folder() / "config" / "dorobera" / "dorobera.ini";
    }
    void PlantSettings(const std::string& text) const {
        fs::create_directories(SettingsFile().parent_path());
        WriteBytes(SettingsFile(), text);
    }
    std::string Log() const {
        std::string all;
        for (const auto& entry : fs::directory_iterator(game_.Folder()))
            if (entry.path().extension() == ".log") all += ReadBytes(entry.path());
        return all;
    }
    bool StartRound() {
        PointAt(kStartButton);
        ClickButton(1);
        PointAt(kFieldSpot); // the keys go where the pointer is, with no window manager
        return WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s);
    }
    // How far the charge gauge has grown after `key` has been held for a while.
    int GaugeWhileHeld(const std::string& key) {
        HoldKey(key);
        std::this_thread::sleep_for(1500ms);
        const int gauge = RunLength(Shot(), 10, 15, IsColorful);
        LetGoOfKey(key);
        return gauge;
    }
    bool ADroppingFalls() {
        return WaitUntil([&] { return CentreOf(Shot(), kDropColumn, IsBrown, 150).has_value(); },
                         3s, 20ms);
    }
    std::optional<WindowId> ControlsWindow() {
        for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
            if (w != main_ && WindowName(w) == "Controls") return w;
        return std::nullopt;
    }
};

TEST_F(ControlsOnScreen, ASettingsFileBindsChargeToSpaceInPlaceOfZ) {
    const Records before{40, 6, 2, 1};
    WriteSave(before);
    PlantSettings("[General]\nzoom=1\n\n[controls]\ncharge=Space\ngas=Spacebar\njump=pad:a\n");
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_TRUE(StartRound()) << Caption();

    EXPECT_LT(GaugeWhileHeld("z"), 10) << "Z still charges";
    EXPECT_FALSE(ADroppingFalls()) << "Z dropped";

    // START holds the keyboard, and Space is START's own key: bound to charge, it charges
    // and never presses START.
    const int gauge = GaugeWhileHeld("space");
    EXPECT_GE(gauge, 60) << "Space did not charge";
    EXPECT_TRUE(ADroppingFalls()) << "no dropping fell";
    std::this_thread::sleep_for(300ms);
    EXPECT_EQ(Caption().rfind("FLM:", 0), 0u) << "the round ended or began again";

    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(SavedLines()[522], std::to_string(before.playCount + 1)) << "Space pressed START";
    const std::string log = Log();
    EXPECT_NE(log.find("\"Spacebar\", which is no key"), std::string::npos) << log;
    EXPECT_NE(log.find("jump is no action of the game"), std::string::npos) << log;
    EXPECT_NE(ReadBytes(SettingsFile()).find("jump=pad:a\n"), std::string::npos);
}

// C on the title opens the window on the first action, charge; Alt+A listens, Q is
// pressed, and from then on Q charges as Z does.
TEST_F(ControlsOnScreen, AKeyPressedInTheControlsWindowChargesAtOnce) {
    ASSERT_TRUE(Launch()) << "no game window";
    PointAt(kFieldSpot);
    TapKey("c");
    std::optional<WindowId> controls;
    ASSERT_TRUE(WaitUntil([&] { return (controls = ControlsWindow()).has_value(); }, 10s))
        << "C opened no Controls window";
    const std::optional<Geometry> g = WindowGeometry(*controls);
    ASSERT_TRUE(g.has_value());
    MoveMouse(g->x + 12, g->y + 8);
    ASSERT_TRUE(WaitUntil([&] { return FocusedWindow() == controls; }, 5s))
        << "the Controls window did not take the keyboard";
    // A button's shortcut shows the button down for a moment, then clicks it: the window
    // listens once it has changed and stands still again.
    const QImage before = CaptureWindow(*controls);
    TapKey("alt+a");
    QImage last = before;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const QImage now = CaptureWindow(*controls);
            return std::exchange(last, now) == now && now != before;
        },
        5s, 250ms))
        << "Alt+A changed nothing in the window";
    TapKey("q");
    EXPECT_TRUE(WaitUntil(
        [&] {
            return ReadBytes(SettingsFile()).find("charge=Z, Down, Q, pad:a") != std::string::npos;
        },
        5s))
        << (fs::exists(SettingsFile()) ? ReadBytes(SettingsFile()) : "no settings file");
    TapKey("Escape");
    ASSERT_TRUE(WaitUntil([&] { return !ControlsWindow().has_value(); }, 5s));

    ASSERT_TRUE(StartRound()) << Caption();
    EXPECT_GE(GaugeWhileHeld("q"), 60) << "Q did not charge";
    EXPECT_TRUE(ADroppingFalls()) << "no dropping fell";
    ASSERT_TRUE(CloseAndWaitForExit());
}

} // namespace
} // namespace e2e
