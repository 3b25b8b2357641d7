// The window's size as a player changes it on a real X display: --zoom, Ctrl+Plus and
// Ctrl+Minus, full screen under a real window manager, and the choices kept for the
// next run.

#include "GameOnScreen.h"

#include <csignal>

namespace e2e {
namespace {

bool IsRed(QRgb c) {
    return qRed(c) > 180 && qGreen(c) < 90 && qBlue(c) < 90;
}

class WindowSizeOnScreen : public GameOnScreen {
  protected:
    bool LaunchWith(const std::vector<std::string>& args) {
        main_ = 0;
        game_.Launch({}, "", args);
        WaitUntil(
            [&] {
                for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
                    if (WindowName(w).rfind(kStartCaption, 0) == 0) main_ = w;
                return main_ != 0 || !game_.Process().Running();
            },
            30s);
        return main_ != 0;
    }
    QSize Size() const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g ? QSize(g->width, g->height) : QSize();
    }
    // The whole window, its drawable area, within a screen of that size.
    bool WhollyOnScreen(int width, int height) const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g && g->x >= 0 && g->y >= 0 && g->x + g->width <= width &&
               g->y + g->height <= height;
    }
    std::string Where() const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g ? std::to_string(g->width) + " x " + std::to_string(g->height) + " at " +
                       std::to_string(g->x) + "," + std::to_string(g->y)
                 : "nowhere";
    }
    fs::path SettingsFile() const {
        return game_.Folder() / "config" / "dorobera" / "dorobera.ini";
    }
    // What the settings file says of full screen: "true", "false", or "" for nothing.
    std::string FullScreenSetting() const {
        const std::string ini = ReadBytes(SettingsFile());
        const std::string key = "fullscreen=";
        const size_t at = ini.find(key);
        if (at == std::string::npos) return "";
        return ini.substr(at + key.size(), ini.find_first_of("\r\n", at) - at - key.size());
    }
};

// Every field pixel stands as a whole block on the screen, and the keys change the
// factor in the middle of a round, which goes on.
TEST_F(WindowSizeOnScreen, ZoomFromTheCommandLineAndTheKeys) {
    ASSERT_TRUE(LaunchWith({"--zoom", "2"})) << "no game window";
    EXPECT_EQ(Size(), QSize(802, 666));
    const QImage title = Shot();
    for (const QPoint field : {QPoint(30, 40), QPoint(250, 120), QPoint(399, 299)})
        for (const QPoint d : {QPoint(1, 0), QPoint(0, 1), QPoint(1, 1)})
            EXPECT_EQ(title.pixel(field * 2 + d), title.pixel(field * 2))
                << "field pixel " << field.x() << "," << field.y() << " is no 2 x 2 block";

    PointAt(QPoint(400, 632)); // START at twice the size
    ClickButton(1);
    ASSERT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();
    PointAt(QPoint(100, 100));
    TapKey("ctrl+minus");
    EXPECT_TRUE(WaitUntil([&] { return Size() == QSize(401, 333); }, 3s));
    PointAt(kFieldSpot);
    TapKey("ctrl+equal");
    EXPECT_TRUE(WaitUntil([&] { return Size() == QSize(802, 666); }, 3s));
    const std::string caption = Caption();
    EXPECT_TRUE(WaitUntil([&] { return Caption() != caption; }, 3s)) << "the round stopped";
    ASSERT_TRUE(CloseAndWaitForExit());
}

// Zoom and mute chosen in one run are where the next run starts; a damaged settings
// file gives the defaults without a box.
TEST_F(WindowSizeOnScreen, TheChoicesAreKeptForTheNextRun) {
    ASSERT_TRUE(LaunchWith({})) << "no game window";
    EXPECT_EQ(Size(), QSize(401, 333)) << "a 1024 x 768 screen suggests the factor 1";
    PointAt(kFieldSpot);
    TapKey("ctrl+plus");
    TapKey("m");
    ASSERT_TRUE(WaitUntil([&] { return Size() == QSize(802, 666); }, 3s));
    ASSERT_TRUE(CloseAndWaitForExit());

    ASSERT_TRUE(LaunchWith({})) << "no game window on the second run";
    EXPECT_EQ(Size(), QSize(802, 666));
    EXPECT_TRUE(
        WaitUntil([&] { return CountPixels(Shot(), QRect(0, 540, 70, 60), IsRed) > 20; }, 3s))
        << "the second run is not muted";
    ASSERT_TRUE(CloseAndWaitForExit());

    WriteBytes(game_.Folder() / "config" / "dorobera" / "dorobera.ini",
               std::string("\x00\xff[General\nzoom=\x01", 18));
    ASSERT_TRUE(LaunchWith({})) << "no game window with a damaged settings file";
    EXPECT_EQ(Size(), QSize(401, 333));
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(OpenBox()) << "a box for the settings";
    ASSERT_TRUE(CloseAndWaitForExit());
}

// F11 fills the screen with the client at the largest whole factor, centred on black,
// START still under the field and working; Alt+Enter gives the window back as it was.
TEST_F(WindowSizeOnScreen, FullScreenAndBackUnderAWindowManager) {
    WindowManager wm(game_.Folder() / "openbox.log");
    ASSERT_TRUE(LaunchWith({})) << "no game window";
    PointAt(kFieldSpot);
    const std::optional<Geometry> before = WindowGeometry(main_);
    ASSERT_TRUE(before);
    TapKey("F11");
    ASSERT_TRUE(WaitUntil([&] { return Size() == QSize(1024, 768); }, 5s))
        << "not full screen: " << Size().width() << " x " << Size().height();
    // The first picture at the new size may still be on its way. 1024 x 768 takes the
    // factor 2: the client of 802 x 666 stands at (111, 51), on black.
    QImage screen;
    EXPECT_TRUE(WaitUntil(
        [&] {
            screen = Shot();
            return screen.pixel(5, 5) == qRgb(0, 0, 0) &&
                   screen.pixel(1018, 762) == qRgb(0, 0, 0) &&
                   screen.pixel(111 + 200, 51 + 100) != qRgb(0, 0, 0);
        },
        3s))
        << "not the field on a black margin";
    MoveMouse(111 + 401, 51 + 608 + 29);
    ClickButton(1);
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s))
        << "START did not start a round";
    MoveMouse(111 + 100, 51 + 100);
    TapKey("alt+Return");
    EXPECT_TRUE(WaitUntil([&] { return Size() == QSize(401, 333); }, 5s)) << "still full screen";
    const std::optional<Geometry> after = WindowGeometry(main_);
    ASSERT_TRUE(after);
    EXPECT_EQ(after->x, before->x);
    EXPECT_EQ(after->y, before->y);
    ASSERT_TRUE(CloseAndWaitForExit());
}

} // namespace
} // namespace e2e

namespace e2e {
namespace {

// A factor asked for on the command line or kept from the last run that the screen cannot
// take is lowered to the largest it takes, and the window stands wholly on the screen.
TEST_F(WindowSizeOnScreen, AZoomTheScreenCannotTakeIsLoweredToOneItTakes) {
    const struct {
        int width, height;
        std::vector<std::string> args;
        const char* remembered; // the zoom in the settings file, if any
        QSize size;
    } cases[] = {
        {800, 600, {"--zoom", "8"}, nullptr, {401, 333}},
        {1920, 1080, {"--zoom", "8"}, nullptr, {1203, 999}},
        {1024, 768, {}, "8", {802, 666}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        ScreenOfSize screen(game_.Folder() / "xvfb.log", c.width, c.height);
        WindowManager wm(game_.Folder() / "openbox.log");
        fs::remove(SettingsFile());
        if (c.remembered) {
            fs::create_directories(SettingsFile().parent_path());
            WriteBytes(SettingsFile(), std::string("[General]\nzoom=") + c.remembered + "\n");
        }
        ASSERT_TRUE(LaunchWith(c.args)) << "no game window";
        EXPECT_TRUE(WaitUntil([&] { return Size() == c.size; }, 5s)) << Where();
        EXPECT_TRUE(WaitUntil([&] { return WhollyOnScreen(c.width, c.height); }, 3s)) << Where();
        ASSERT_TRUE(CloseAndWaitForExit());
    }
}

// A window moved all but a corner off the screen comes back wholly onto it when the
// factor changes, smaller or larger.
TEST_F(WindowSizeOnScreen, AfterAZoomChangeTheWindowIsWhollyOnTheScreen) {
    ScreenOfSize screen(game_.Folder() / "xvfb.log", 1920, 1080);
    WindowManager wm(game_.Folder() / "openbox.log");
    ASSERT_TRUE(LaunchWith({"--zoom", "3"})) << "no game window";
    ASSERT_TRUE(WaitUntil([&] { return Size() == QSize(1203, 999); }, 5s)) << Where();
    for (const auto& [key, size] :
         {std::pair{"ctrl+minus", QSize(802, 666)}, std::pair{"ctrl+equal", QSize(1203, 999)}}) {
        SCOPED_TRACE(key);
        RunCommand({"xdotool", "windowmove", std::to_string(main_), "1879", "1045"});
        ASSERT_TRUE(WaitUntil([&] { return !WhollyOnScreen(1920, 1080); }, 3s))
            << "the window did not move: " << Where();
        PointAt(QPoint(10, 10));
        TapKey(key);
        EXPECT_TRUE(WaitUntil([&] { return Size() == size && WhollyOnScreen(1920, 1080); }, 5s))
            << Where();
    }
    ASSERT_TRUE(CloseAndWaitForExit());
}

// Held well past the keyboard's repeat delay, Ctrl+= zooms one step and F11 fills the
// screen once, and stays so.
TEST_F(WindowSizeOnScreen, AHeldZoomOrFullScreenKeyActsOnce) {
    ScreenOfSize screen(game_.Folder() / "xvfb.log", 1920, 1080);
    WindowManager wm(game_.Folder() / "openbox.log");
    KeyboardRepeats();
    ASSERT_TRUE(LaunchWith({"--zoom", "1"})) << "no game window";
    PointAt(kFieldSpot);
    HoldKey("ctrl+equal");
    std::this_thread::sleep_for(1500ms);
    LetGoOfKey("ctrl+equal");
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Size(), QSize(802, 666)) << "a held Ctrl+= zoomed more than once";

    HoldKey("F11");
    std::this_thread::sleep_for(1500ms);
    LetGoOfKey("F11");
    EXPECT_TRUE(WaitUntil([&] { return Size() == QSize(1920, 1080); }, 5s))
        << "not full screen: " << Where();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(Size(), QSize(1920, 1080)) << "a held F11 left full screen again";
    EXPECT_EQ(FullScreenSetting(), "true");
    ASSERT_TRUE(CloseAndWaitForExit());
}

// F11 pressed in a burst, faster than the window manager follows: the window ends as the
// last press asked, the setting says the same, and the window is back where it stood.
TEST_F(WindowSizeOnScreen, ABurstOfFullScreenKeysLeavesWindowAndSettingAgreed) {
    WindowManager wm(game_.Folder() / "openbox.log");
    for (const int presses : {50, 51}) {
        SCOPED_TRACE(presses);
        ASSERT_TRUE(LaunchWith({})) << "no game window";
        PointAt(kFieldSpot);
        const std::optional<Geometry> before = WindowGeometry(main_);
        ASSERT_TRUE(before);
        std::vector<std::string> burst{"xdotool", "key", "--delay", "2"};
        burst.insert(burst.end(), size_t(presses), "F11");
        RunCommand(burst);
        const bool full = presses % 2 == 1;
        const QSize expected = full ? QSize(1024, 768) : QSize(401, 333);
        // Settled: the same for a whole second.
        std::optional<Geometry> settled;
        EXPECT_TRUE(WaitUntil(
            [&] {
                const std::optional<Geometry> now = WindowGeometry(main_);
                std::this_thread::sleep_for(1s);
                const std::optional<Geometry> later = WindowGeometry(main_);
                settled = later;
                return now && later && now->x == later->x && now->y == later->y &&
                       now->width == later->width && now->height == later->height;
            },
            15s))
            << "the window did not settle";
        ASSERT_TRUE(settled);
        EXPECT_EQ(QSize(settled->width, settled->height), expected) << Where();
        EXPECT_EQ(FullScreenSetting(), full ? "true" : "false");
        if (!full) {
            EXPECT_EQ(settled->x, before->x);
            EXPECT_EQ(settled->y, before->y);
        }
        ASSERT_TRUE(CloseAndWaitForExit());
        fs::remove(SettingsFile());
    }
}

} // namespace
} // namespace e2e
