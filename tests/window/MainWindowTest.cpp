// The real window on the offscreen platform: its shape, START, the error box at
// start-up, the records-reset question and a close that cannot save.

#include "window/MainWindow.h"

#include "roundclock/RoundClock.h"
#include "support/LayerPixels.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"
#include "window/FieldView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QWindow>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// The game draws scripted numbers: no car comes on its own.
class Window : public test::WindowFixture<test::ScriptedRandom> {
  protected:
    // Not owned: the test's own handle to the window keeps it alive. It lets a callback that has
    // to be set up before Open() reach the window that Open() returns, so it must be filled in
    // before that callback first runs.
    MainWindow* formForBoxes_ = nullptr;
};

} // namespace

// The numbers fit together: START begins at 304, four pixels below the field's 300, and 304 + 29
// gives the window's height of 333. Qt has no single fixed-size flag to ask for, so equal minimum
// and maximum sizes stand for it.
TEST_F(Window, HasTheFixedShapeOfTheGame) {
    auto form = Open();
    EXPECT_EQ(form->size(), QSize(401, 333));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "cannot be resized";
    EXPECT_EQ(Probe(*form).cg()->geometry(), QRect(0, 0, 400, 300));
    EXPECT_EQ(Probe(*form).Button1()->geometry(), QRect(0, 304, 401, 29));
    EXPECT_EQ(Probe(*form).Button1()->text(), "START");
    EXPECT_TRUE(form->windowTitle().startsWith("ver1.1 "));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(Probe(*form).Button1()->focusPolicy(), Qt::ClickFocus) << "not a tab stop";
    EXPECT_TRUE(Probe(*form).game().Stopped);
    EXPECT_EQ(sound.startupOpens, 1);
    EXPECT_FALSE(Probe(*form).game().Sprites[kCarSprite].Empty());
    EXPECT_TRUE(Probe(*form).game().Sprites[19].Empty());
}

// The window's icon comes after the title has been painted, and it does come.
TEST_F(Window, IconIsSetOnceTheTitleIsPainted) {
    auto form = Open();
    EXPECT_TRUE(form->windowIcon().isNull()) << "loaded before the first paint";
    // The icon is set from the event loop, so it can only appear while WaitFor runs events; the
    // check above has to come before any such wait.
    ASSERT_TRUE(WaitFor([&] { return !form->windowIcon().isNull(); }));
    EXPECT_EQ(form->windowIcon().availableSizes(), QList<QSize>{QSize(256, 256)});
}

// PlayCount rises in the click itself and is checked at once. The caption, the cleared picture and
// the gauge change only as ticks run, so those are waited for.
TEST_F(Window, StartClickBeginsARoundThatTicksByItself) {
    auto form = Open();
    const int plays = Probe(*form).game().my.PlayCount;
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_FALSE(Probe(*form).game().Stopped);
    EXPECT_EQ(Probe(*form).game().my.PlayCount, plays + 1);
    EXPECT_FALSE(Probe(*form).Timer1().isActive()) << "the title never comes back";
    EXPECT_TRUE(WaitFor([&] { return form->windowTitle().startsWith("FLM:"); }));
    EXPECT_TRUE(WaitFor([&] { return Probe(*form).game().cg.Pixel(100, 200) == 0; }))
        << "the first frame clears the title picture";

    // Holding the left button on the field charges the gauge.
    QTest::mousePress(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
    // The button stays down across this wait, so the ticks that run inside it see it held and
    // raise the charge. The release must go to the same widget, and the state is back at kIdle
    // only some ticks later.
    EXPECT_TRUE(WaitFor([&] { return Probe(*form).game().my.Charge >= 3; }));
    QTest::mouseRelease(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(WaitFor([&] { return Probe(*form).game().ChargeState == kIdle; }));
}

// Keys go where the window's focus sends them, as a keyboard's would.
TEST_F(Window, StartKeepsTheKeysWhateverThePlayerClicksOrTypes) {
    auto form = Open();
    // Without an active window QApplication has no focus widget, and both the key routing and the
    // focus checks below would fail for the wrong reason.
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    test::BoxAnswerer boxes;
    boxes.answer = QMessageBox::No;
    // Keys are sent to the QWindow, not to a widget, so Qt itself picks the receiver by focus.
    // Sent straight to START they would reach it even after it had lost the keyboard.
    QWindow* window = form->windowHandle();
    const int plays = Probe(*form).game().my.PlayCount;
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_EQ(Probe(*form).game().my.PlayCount, plays + 1);

    // One thing the player may do between two presses of Enter; the text only names the step in a
    // failure message.
    struct Step {
        const char* what;
        std::function<void()> act;
    };
    // The steps run in this order in one window, so each also starts from whatever the earlier
    // ones left behind. Escape pauses a running round, and the Enter after it must still begin a
    // new one.
    const Step steps[] = {
        {"left click on the field",
         [&] { QTest::mouseClick(Probe(*form).cg(), Qt::LeftButton, {}, QPoint(60, 230)); }},
        {"right click on the field",
         [&] { QTest::mouseClick(Probe(*form).cg(), Qt::RightButton, {}, QPoint(60, 230)); }},
        {"Tab", [&] { QTest::keyClick(window, Qt::Key_Tab); }},
        {"Shift+Tab", [&] { QTest::keyClick(window, Qt::Key_Backtab, Qt::ShiftModifier); }},
        {"arrow keys",
         [&] {
             for (Qt::Key k : {Qt::Key_Left, Qt::Key_Up, Qt::Key_Right, Qt::Key_Down})
                 QTest::keyClick(window, k);
         }},
        {"a letter and Escape",
         [&] {
             QTest::keyClick(window, Qt::Key_A);
             QTest::keyClick(window, Qt::Key_Escape);
         }},
    };
    // Enter on START begins a new round even while one runs, so the count itself shows where the
    // key went. With 12 plays before the test, the click makes 13, the six steps 14 to 19, and
    // Space 20.
    int expected = plays + 1;
    for (const Step& step : steps) {
        step.act();
        QTest::keyClick(window, Qt::Key_Return);
        EXPECT_EQ(Probe(*form).game().my.PlayCount, ++expected) << "Enter after " << step.what;
        EXPECT_EQ(QApplication::focusWidget(), Probe(*form).Button1()) << "after " << step.what;
    }
    QTest::keyClick(window, Qt::Key_Space);
    EXPECT_EQ(Probe(*form).game().my.PlayCount, ++expected) << "Space presses START";
    // Leaves time for a question that would open late, so that the empty list means none was
    // asked. The cue is checked as well, since it would betray a reset key that was taken without
    // a box.
    QTest::qWait(100);
    EXPECT_TRUE(boxes.texts.empty()) << "a key reached the records reset";
    EXPECT_TRUE(sound.cues.end() ==
                std::find(sound.cues.begin(), sound.cues.end(), test::Cue(kResetKeyCue)));
}

// A parked title and a finished round have nothing for the timers to do: both stop, and
// START or a cue wakes the game timer again. What the timers drive stays as it was.
TEST_F(Window, TimersWithNothingToDoStopAndStartWakesThem) {
    auto form = Open();
    ASSERT_TRUE(WaitFor([&] { return !Probe(*form).Timer1().isActive(); }, 5000))
        << "the title timer still runs after the lettering";
    EXPECT_EQ(Probe(*form).game().FrameCount, 601) << "parked as the title leaves it";
    ASSERT_TRUE(WaitFor([&] { return !Probe(*form).Timer3().isActive(); }, 1000))
        << "the game timer runs on an idle title";
    // A deep copy, so that later painting on the layer cannot change the picture it is compared
    // with.
    const QImage title = Probe(*form).game().cg.Image().copy();
    QTest::qWait(300);
    EXPECT_EQ(Probe(*form).game().FrameCount, 601);
    EXPECT_TRUE(Probe(*form).game().cg.Image() == title);

    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_TRUE(Probe(*form).Timer3().isActive()) << "START must wake the game timer";
    // The title parks the count at 601, so waiting for more than 603 cannot be met by the parked
    // value; it takes frames that were really run after START.
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().FrameCount > 603; }));
    // Moves the clock to the round's end instead of playing it through; the next ticks notice it
    // and stop the game.
    Probe(*form).game().Seconds = 60;
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }, 3000));
    EXPECT_TRUE(WaitFor([&] { return !Probe(*form).Timer3().isActive(); }, 1000))
        << "the game timer runs on after the round";
}

TEST_F(Window, MissingPictureIsReportedAndTheWindowStillOpens) {
    // The picture must go before Open(), because the sprites load at start-up. The answerer also
    // has to exist by then, or nothing would answer the box.
    fs::remove(root + kCarPicture);
    test::BoxAnswerer boxes;
    auto form = Open();
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_EQ(boxes.titles[0], QString::fromUtf8("ぺるぷる5"));
    EXPECT_TRUE(boxes.texts[0].contains(kCarPicture));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(Probe(*form).game().Stopped);
    EXPECT_TRUE(Probe(*form).game().Sprites[kCarSprite].Empty());
    EXPECT_FALSE(Probe(*form).game().Sprites[kBoySprite].Empty()) << "the other sprites still load";
}

TEST_F(Window, DamagedPicturesAreReportedOneByOneAndNeverCrash) {
    // The list is in the order the boxes are expected: texts[0] must name the first picture and
    // texts[3] the last.
    for (const char* name : {kTitlePicture, kDroppingPicture, kCarPicture, kBoyPicture}) {
        std::ofstream(root + name, std::ios::binary | std::ios::trunc) << "BM\x10\x00garbage";
    }
    test::BoxAnswerer boxes;
    auto form = Open();
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 4; }));
    EXPECT_TRUE(boxes.texts[0].contains(kTitlePicture));
    EXPECT_TRUE(boxes.texts[3].contains(kBoyPicture));
    EXPECT_TRUE(Probe(*form).game().Stopped);
    // A whole round still runs on empty sprites.
    Button1Click(Probe(*form).game());
    // Frames counting on show that drawing with no picture loaded does not stop the ticks.
    EXPECT_TRUE(WaitFor([&] { return Probe(*form).game().FrameCount > 3; }));
}

TEST_F(Window, MissingSaveFileIsReportedAndRecordsStartAtZero) {
    // With no file to read, the records keep their zero values, and the missing file is told in
    // one box while the window opens.
    fs::remove(Dat("my.dat"));
    test::BoxAnswerer boxes;
    auto form = Open();
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(boxes.texts[0].contains("my.dat"));
    EXPECT_EQ(Probe(*form).game().my.PlayCount, 0);
}

TEST_F(Window, DamagedSaveFileIsReportedAndKeepsWhatWasRead) {
    std::ofstream(Dat("my.dat"), std::ios::binary | std::ios::trunc) << "note\r\n5\r\n4.2\r\n";
    test::BoxAnswerer boxes;
    auto form = Open();
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(boxes.texts[0].contains("my.dat"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(Probe(*form).game().my.Spare0, "note");
    EXPECT_EQ(Probe(*form).game().my.SpareInt1, 5);
    EXPECT_EQ(Probe(*form).game().my.HiScore, 0);
    EXPECT_TRUE(Probe(*form).game().Stopped);

    // What could not be read is kept aside, as the box said, before the save replaces it.
    EXPECT_TRUE(boxes.texts[0].contains("my.dat.damaged")) << boxes.texts[0].toStdString();
    ASSERT_TRUE(form->close());
    EXPECT_EQ(test::ReadBytes(Dat("my.dat.damaged")), "note\r\n5\r\n4.2\r\n");
    EXPECT_EQ(SavedLine(1), "note");
}

TEST_F(Window, EnterAsksBeforeResettingTheRecordsWhileTheGameGoesOn) {
    auto form = Open();
    // A reference into the window's own game, so the checks below see what the reset and the ticks
    // do to it.
    tmy& my = Probe(*form).game().my;
    my.HiScore = 500, my.PlayCount = 12, my.MaxCombo = 9, my.MaxPierce = 6;
    form->activateWindow();
    form->setFocus();

    // The box's own default answer is No: a second Enter keeps the records.
    test::BoxAnswerer boxes;
    boxes.answer = QMessageBox::NoButton;
    // The box is opened and answered inside this call, which is why the results can be checked
    // right after it with no wait.
    QTest::keyClick(form.get(), Qt::Key_Return);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QString::fromUtf8("初期化しますがよろしいですか？"));
    EXPECT_EQ(my.HiScore, 500);
    EXPECT_EQ(sound.cues.back(), test::Cue(kResetKeyCue));

    // Start a round without taking the focus from the window, then answer Yes only
    // once a tick has run behind the open box.
    Button1Click(Probe(*form).game());
    Probe(*form).game().my.Score = 40; // a round with points
    // -1 marks that the box has not been polled yet. The first poll notes the frame count and
    // later ones hold the answer back: opened at frame 10, the box gets its Yes at frame 12 or
    // later, since 11 is not above 10 + 1.
    int framesAtOpen = -1;
    boxes.answer = QMessageBox::Yes;
    boxes.ready = [&] {
        if (framesAtOpen < 0) framesAtOpen = Probe(*form).game().FrameCount;
        return Probe(*form).game().FrameCount > framesAtOpen + 1;
    };
    // This is the keypad's Enter, where the first question used Return; both must ask.
    QTest::keyClick(form.get(), Qt::Key_Enter);
    ASSERT_EQ(boxes.texts.size(), 2u);
    EXPECT_GT(Probe(*form).game().FrameCount, framesAtOpen + 1);
    EXPECT_EQ(my.PlayCount, 0);
    EXPECT_EQ(my.MaxCombo, 0);
    // MaxPierce is not among the records the reset clears, so it keeps its 6.
    EXPECT_EQ(my.MaxPierce, 6);
    const int framesAtAnswer = Probe(*form).game().FrameCount;
    // HiScore goes from 500 to 0 with the reset, and the running round then lifts it to its score
    // of 40. Waiting for one more frame makes the result certain; without the reset it would still
    // be 500.
    ASSERT_TRUE(test::RunEventsUntil(
        [&] { return Probe(*form).game().FrameCount > framesAtAnswer; }, 2000));
    EXPECT_EQ(my.HiScore, 40) << "the next frame raises it to the round's score";

    QTest::keyClick(form.get(), Qt::Key_A);
    EXPECT_EQ(boxes.texts.size(), 2u) << "other keys do nothing";
}

// A title step that fails opens its box after the timer's handler has returned, so both
// timers go on behind the box.
TEST_F(Window, ErrorBoxOfATitleStepLeavesTheLetteringRunningBehindIt) {
    // Only the second lettering picture is taken away. The full one stays, and is loaded here as
    // the pattern for what the field must show in the end.
    fs::remove(root + kLetteringPicture2);
    const QImage lastLetters(QString::fromStdString(root + kLetteringPictureFull));
    ASSERT_FALSE(lastLetters.isNull());
    test::BoxAnswerer boxes;
    QElapsedTimer open;
    int framesBehindTheBox = -1;
    bool letteredBehindTheBox = false;
    // Polled while the box is open. The first poll starts the clock, and the box is held for three
    // seconds so the title can run to its end behind it. The frame count and the lettering are
    // noted just before the answer, so they can only come from work done while the box stood.
    boxes.ready = [&] {
        if (!open.isValid()) open.start();
        if (open.elapsed() < 3000) return false;
        const Game& g = Probe(*formForBoxes_).game();
        framesBehindTheBox = g.FrameCount;
        letteredBehindTheBox =
            test::ShowsPicture(g.cg, lastLetters, QPoint(kLetteringX, kLetteringY));
        return true;
    };
    auto form = Open();
    formForBoxes_ = form.get();
    // The limit has to cover the lettering up to the failing step as well as the three seconds the
    // box is held.
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }, 8000));
    EXPECT_TRUE(boxes.texts[0].contains(kLetteringPicture2));
    EXPECT_GE(framesBehindTheBox, 601) << "the title timer stopped behind the box";
    EXPECT_TRUE(letteredBehindTheBox) << "the last letters did not come on behind the box";
}

TEST_F(Window, ReportThatCannotBeWrittenIsToldAndTheCloseGoesAhead) {
    auto form = Open();
    Probe(*form).game().my.HiScore = 77;
    const fs::path report = fs::path(root) / "成績.txt";
    // A folder under the report's name makes the write fail whatever the user's rights, which a
    // read-only file would not do for root.
    fs::create_directory(report); // a folder where the report must go
    test::BoxAnswerer boxes;
    // The first close is refused so that the box can be shown; once it is answered the window
    // closes by itself, without a second call.
    EXPECT_FALSE(form->close()) << "closed before the player was told";
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(boxes.texts[0].contains("成績.txt")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); })) << "the report held the window";
    EXPECT_EQ(SavedLine(522), "77") << "the records are saved all the same";
}

TEST_F(Window, SaveThatFailsAsksAndItsDefaultKeepsTheWindow) {
    auto form = Open();
    Probe(*form).game().my.HiScore = 88;
    const fs::path save = Dat("my.dat");
    // The file has to go first, since a folder cannot be created under a name already in use.
    fs::remove(save);
    fs::create_directory(save); // a folder standing where the save file must go
    test::BoxAnswerer boxes;
    boxes.answer = QMessageBox::NoButton; // the default answer
    EXPECT_FALSE(form->close());
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(boxes.texts[0].contains("my.dat")) << boxes.texts[0].toStdString();
    // Gives a wrongly scheduled close time to happen before the window is checked.
    QTest::qWait(200);
    EXPECT_TRUE(form->isVisible()) << "the default answer must keep the game open";

    // Room made: the next close saves.
    fs::remove(save);
    EXPECT_TRUE(form->close());
    EXPECT_EQ(SavedLine(522), "88");
}

TEST_F(Window, SaveThatFailsCanBeLeftWithoutSaving) {
    auto form = Open();
    const fs::path save = Dat("my.dat");
    fs::remove(save);
    fs::create_directory(save);
    test::BoxAnswerer boxes;
    // Picks the button by its label, ampersand included, because the answer wanted here is not the
    // default one.
    boxes.press = "&Quit without saving";
    EXPECT_FALSE(form->close());
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }));
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }));
    EXPECT_TRUE(fs::is_directory(save));
    // The folder standing in for my.dat still counts under that name, so the two listings differ
    // only if the failed save added or removed an entry.
    EXPECT_EQ(test::Entries(root + "/dat"), test::Entries(DOROBERA_BUILD_DIR "/dat"))
        << "a temporary file was left behind";
}

// The end of a round is on disk at once; a save that fails there is told and the
// round-end screen stays.
TEST_F(Window, RoundEndSavesTheRecordsBeforeAnyClose) {
    auto form = Open();
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    const int plays = Probe(*form).game().my.PlayCount;
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().FrameCount > 2; }));
    Probe(*form).game().Seconds = 60; // the last second of the round
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }, 3000));
    EXPECT_EQ(SavedLine(523), std::to_string(plays));
    EXPECT_TRUE(fs::is_regular_file(fs::path(root) / "成績.txt"));

    // From here the same window plays a second round whose save cannot succeed, which shows that
    // the failure neither closes the window nor blocks START.
    const fs::path save = Dat("my.dat");
    fs::remove(save);
    fs::create_directory(save);
    test::BoxAnswerer boxes;
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().FrameCount > 2; }));
    Probe(*form).game().Seconds = 60;
    ASSERT_TRUE(WaitFor([&] { return boxes.texts.size() == 1; }, 3000));
    EXPECT_TRUE(boxes.texts[0].contains("my.dat"));
    EXPECT_TRUE(Probe(*form).game().Stopped);
    EXPECT_TRUE(form->isVisible());
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_FALSE(Probe(*form).game().Stopped) << "START works after the failed save";
}
