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
    std::this_thread::sleep_for(300ms);
    const QImage screen = Shot();
    EXPECT_EQ(screen.pixel(5, 5), qRgb(0, 0, 0)) << "the margin is not black";
    EXPECT_EQ(screen.pixel(1018, 762), qRgb(0, 0, 0));
    // 1024 x 768 takes the factor 2: the client of 802 x 666 stands at (111, 51).
    EXPECT_NE(screen.pixel(111 + 200, 51 + 100), qRgb(0, 0, 0)) << "no field where it belongs";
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
