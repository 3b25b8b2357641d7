// A replay in the theatre as the player meets it, through real X input: R shows it with
// the strip under the field and the window grown by it; Space pauses it, End shows its
// round-end screen, Home its START, a click on the strip's bar the point under it, each
// the very picture the round played there draws; START ends it and the window is as it was.

#include "GameOnScreen.h"

#include "../support/FakeHost.h"
#include "app/ReplayTheatre.h"
#include "app/StartUp.h"
#include "app/Zoom.h"
#include "base/GameRules.h"

#include <QGuiApplication>

namespace e2e {
namespace {

using dorobera::ReplayTheatre;

const std::string kGasRound = DOROBERA_GOLDEN_REPLAYS "/gas.rep";

class TheatreOnScreen : public GameOnScreen {
  protected:
    // The window's size, from the window system.
    QSize Size() const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g ? QSize(g->width, g->height) : QSize();
    }

    // Pixels of the field on screen that differ from `picture`, one in every few.
    int FieldDiffers(const QImage& picture) const {
        const QImage shot = Shot();
        if (shot.width() < picture.width() || shot.height() < picture.height()) return -1;
        int differ = 0;
        for (int y = 0; y < picture.height(); y += 3)
            for (int x = 0; x < picture.width(); x += 3)
                differ += (shot.pixel(x, y) & 0xffffff) != (picture.pixel(x, y) & 0xffffff);
        return differ;
    }
};

TEST_F(TheatreOnScreen, TheReplaysKeysAndTheTimelineShowTheRoundWhereThePlayerAsks) {
    fs::copy_file(kGasRound, game_.Folder() / "dat" / "best.rep",
                  fs::copy_options::overwrite_existing);
    // The same round without a window, over the copy's own sprites; its texts need an
    // application of this process's own, off any screen.
    int argc = 3;
    char name[] = "e2e", option[] = "-platform", platform[] = "offscreen";
    char* argv[] = {name, option, platform, nullptr};
    QGuiApplication app(argc, argv);
    dorobera::test::LiveHost host;
    dorobera::Game shown(host.host);
    shown.DataDir = game_.Folder().string();
    dorobera::LoadSprites(shown);
    dorobera::test::CueRecorder unheard;
    dorobera::test::FakeDialogs boxes;
    ReplayTheatre played(dorobera::ReadReplayFile(kGasRound), shown, unheard, boxes,
                         [](const std::string&) {});

    ASSERT_TRUE(Launch()) << "no game window";
    const QSize title = Size();
    ASSERT_EQ(title, dorobera::ClientSize(1));
    PointAt(kFieldSpot);
    TapKey("r");
    ASSERT_TRUE(WaitUntil([&] { return Caption().rfind("Replay: ", 0) == 0; }, 5s)) << Caption();
    EXPECT_TRUE(WaitUntil([&] { return Size() == dorobera::ClientSize(1, true); }, 3s))
        << "the window did not grow by the strip";

    TapKey("space");
    std::this_thread::sleep_for(300ms);
    const QImage paused = Shot();
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(Shot(), paused) << "the paused replay ran on";

    TapKey("End");
    played.SeekToEnd();
    EXPECT_TRUE(WaitUntil([&] { return FieldDiffers(played.game().cg.Image()) == 0; }, 3s))
        << "End does not show the round-end screen";
    TapKey("Home");
    played.SeekToStart();
    EXPECT_TRUE(WaitUntil([&] { return FieldDiffers(played.game().cg.Image()) == 0; }, 3s))
        << "Home does not show the START";

    // Three fifths along the bar of the strip, which stands under the field.
    const int bar = dorobera::kTimelineBarRight - dorobera::kTimelineBarLeft;
    const int x = dorobera::kTimelineBarLeft + bar * 3 / 5;
    PointAt(QPoint(x, dorobera::kFieldHeight + dorobera::kTimelineHeight / 2));
    ClickButton(1);
    played.SeekTo(std::size_t(
        std::lround(double(x - dorobera::kTimelineBarLeft) / bar * double(played.Length()))));
    EXPECT_TRUE(WaitUntil([&] { return FieldDiffers(played.game().cg.Image()) == 0; }, 3s))
        << "the click on the bar does not show the point under it";

    PointAt(kStartButton + QPoint(0, dorobera::kTimelineHeight)); // START, under the strip
    ClickButton(1);
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();
    EXPECT_TRUE(WaitUntil([&] { return Size() == title; }, 3s)) << "the window kept the strip";
    ASSERT_TRUE(CloseAndWaitForExit());
}

} // namespace
} // namespace e2e
