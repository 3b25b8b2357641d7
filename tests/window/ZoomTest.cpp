// The window at a whole factor: the sizes, the layout, the factor the screen suggests,
// and the keys that change it without touching the game.

#include "window/MainWindow.h"

#include "app/Settings.h"
#include "app/Zoom.h"
#include "support/WindowFixture.h"
#include "window/FieldView.h"

#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>

using namespace dorobera;

TEST(Zoom, TheScreenSuggestsTheLargestFactorWithinTwoThirdsOfItsHeight) {
    const struct {
        QSize available;
        int zoom, fullScreen;
    } cases[] = {
        {{1024, 768}, 1, 2},  {{1920, 1080}, 2, 3}, {{1920, 1040}, 2, 3}, {{3840, 2160}, 4, 6},
        {{2560, 1440}, 2, 4}, {{640, 480}, 1, 1},   {{7680, 4320}, 8, 8}, {{300, 200}, 1, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.available.width());
        EXPECT_EQ(DefaultZoom(c.available), c.zoom);
        EXPECT_EQ(FullScreenZoom(c.available), c.fullScreen);
    }
}

// The factor a window takes on its screen, its frame counted, and the place that puts it
// back wholly on the screen.
TEST(Zoom, TheWindowFitsItsScreenAndStaysOnIt) {
    const struct {
        QSize available, frame;
        int zoom;
    } fits[] = {
        {{1920, 1080}, {0, 0}, 3}, {{1920, 1040}, {10, 50}, 2}, {{800, 600}, {0, 0}, 1},
        {{300, 200}, {0, 0}, 1},   {{3840, 2160}, {2, 2}, 6},   {{7680, 4320}, {0, 0}, 8},
    };
    for (const auto& c : fits)
        EXPECT_EQ(FittingZoom(c.available, c.frame), c.zoom) << c.available.width();

    const QRect screen(0, 0, 1920, 1080), panelled(0, 40, 1920, 1040);
    const struct {
        QRect window, available;
        QPoint kept;
    } places[] = {
        {{100, 100, 802, 666}, screen, {100, 100}},                 // already on it
        {{1879, 1045, 802, 666}, screen, {1118, 414}},              // a corner showing
        {{-1203, -993, 1203, 999}, screen, {0, 0}},                 // off the top left
        {{500, 10, 802, 666}, panelled, {500, 40}},                 // under the panel
        {{-50, 300, 3208, 2664}, screen, {0, 0}},                   // larger than the screen
        {{2000, 100, 401, 333}, {1920, 0, 1024, 768}, {2000, 100}}, // a second screen
    };
    for (const auto& c : places)
        EXPECT_EQ(KeptWithin(c.window, c.available), c.kept) << c.window.x() << "," << c.window.y();
}

TEST(Zoom, TheClientIsCentredAndScaledWhole) {
    const ClientLayout at3 = LayoutAt(3, QSize(401 * 3, 333 * 3));
    EXPECT_EQ(at3.field, QRect(0, 0, 1200, 900));
    EXPECT_EQ(at3.start, QRect(0, 912, 1203, 87));
    const ClientLayout centred = LayoutAt(2, QSize(1920, 1080));
    EXPECT_EQ(centred.field.topLeft(), QPoint((1920 - 802) / 2, (1080 - 666) / 2));
    EXPECT_EQ(centred.start.top(), centred.field.top() + 608);
}

TEST(Zoom, AFieldPixelIsAWholeSquareOfDevicePixels) {
    const struct {
        int zoom;
        double ratio;
        int scale;
    } cases[] = {{1, 1.0, 1}, {3, 1.0, 3}, {1, 1.25, 1}, {2, 1.25, 2}, {3, 1.5, 4}, {2, 2.0, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(FieldView::PixelScale(c.zoom, c.ratio), c.scale) << c.zoom << " x " << c.ratio;
}

namespace {

class ZoomKeys : public test::WindowFixture<test::ScriptedRandom> {};

} // namespace

// Ctrl+Plus, Ctrl+= and Ctrl+Minus change the factor during a round, and the round
// goes on as it was: only the window's size changes.
TEST_F(ZoomKeys, CtrlPlusAndMinusScaleTheWindowDuringARound) {
    auto form = Open();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    const std::string kept = root + "/dorobera.ini";
    SettingsFile settings(kept, stderr);
    form->KeepChoicesIn(settings);
    auto keptZoom = [&] { return SettingsFile(kept, stderr).Loaded().zoom; };
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    QWindow* window = form->windowHandle();
    const Game& g = Probe(*form).game();
    const int plays = g.my.PlayCount;
    QTest::keyClick(window, Qt::Key_Plus, Qt::ControlModifier);
    EXPECT_EQ(form->Zoom(), 2);
    EXPECT_EQ(keptZoom(), 2);
    EXPECT_EQ(form->size(), QSize(802, 666));
    EXPECT_EQ(Probe(*form).cg()->geometry(), QRect(0, 0, 800, 600));
    EXPECT_EQ(Probe(*form).Button1()->geometry(), QRect(0, 608, 802, 58));
    QTest::keyClick(window, Qt::Key_Equal, Qt::ControlModifier);
    EXPECT_EQ(form->Zoom(), 3);
    EXPECT_EQ(Probe(*form).cg()->Zoom(), 3);
    const QImage shown = Probe(*form).cg()->grab().toImage();
    ASSERT_EQ(shown.size(), QSize(1200, 900));
    for (const QPoint field : {QPoint(5, 5), QPoint(200, 150), QPoint(399, 299)})
        for (int dy = 0; dy < 3; ++dy)
            for (int dx = 0; dx < 3; ++dx)
                EXPECT_EQ(shown.pixel(field.x() * 3 + dx, field.y() * 3 + dy),
                          shown.pixel(field.x() * 3, field.y() * 3))
                    << "field pixel " << field.x() << "," << field.y() << " is no square";
    // Pressed afresh each time: a let-go and a press in one millisecond are a held key.
    for (int i = 0; i < 10; ++i) {
        QTest::keyClick(window, Qt::Key_Minus, Qt::ControlModifier, 2);
        if (i != 1) continue;
        ASSERT_EQ(keptZoom(), 1);
        std::filesystem::remove(kept); // from here on nothing changes, and nothing is kept
    }
    EXPECT_EQ(form->Zoom(), 1) << "below the least factor";
    EXPECT_EQ(form->size(), QSize(401, 333));
    EXPECT_FALSE(g.Stopped) << "the round stopped";
    EXPECT_EQ(g.my.PlayCount, plays) << "a key pressed START";
    EXPECT_FALSE(std::filesystem::exists(kept)) << "a factor below the least was kept";
}
