// The real window on the offscreen platform: its shape, START, the error box at
// start-up, the records-reset question and a close that cannot save.

#include "shell/TForm1.h"

#include "shell/FieldView.h"
#include "shell/RoundClock.h"
#include "support/FakeHost.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// Plays nothing and keeps what was asked for, so a test can check the last cue or the number of
// start-up loads.
class RecordingSound : public SoundOutput {
  public:
    std::vector<test::Cue> cues;
    int startupOpens = 0, frees = 0;
    void PlaySound(int channel, std::string_view name) override {
        // The name is copied into a string of its own, as the view need not outlast the call.
        cues.push_back({channel, std::string(name)});
    }
    void OpenStartupWaves() override { ++startupOpens; }
    void FreeChannelWaves() override { ++frees; }
};

// Answers the modal boxes that open, once `ready` says so, and keeps their texts.
class BoxAnswerer {
  public:
    // Filled together, so the same index in both lists belongs to the same box, in the order they
    // were answered.
    std::vector<QString> titles, texts;
    QMessageBox::StandardButton answer = QMessageBox::Ok;
    std::function<bool()> ready = [] { return true; };

    // A modal box holds up the test in an event loop of its own. The timer still fires inside that
    // loop, which is how the box gets its answer. An answerer must therefore exist before the call
    // that opens a box.
    BoxAnswerer() {
        timer_.setInterval(10);
        QObject::connect(&timer_, &QTimer::timeout, [this] { Poll(); });
        timer_.start();
    }

  private:
    void Poll() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return;
        // The 5 s run from the last answer, or from construction before the first. After that the
        // box is answered even if `ready` still says no, so a condition that stays false fails a
        // check instead of hanging the test.
        if (!ready() && waited_.elapsed() < 5000) return;
        titles.push_back(box->windowTitle());
        texts.push_back(box->text());
        // A box without the wanted button is dismissed instead, so it cannot stay open and block.
        if (QAbstractButton* b = box->button(answer))
            b->click();
        else
            box->reject();
        waited_.restart();
    }

    QTimer timer_;
    // Started at once, because elapsed() has no meaningful value on a timer that was not started.
    QElapsedTimer waited_ = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
};

// Gives each test its own temporary copy of the built pictures and data, so a test may delete or
// damage files without touching the build or another test.
class Window : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        root = dir.path().toStdString();
        const fs::path build = DOROBERA_BUILD_DIR;
        fs::copy(build / "cg", fs::path(root) / "cg", fs::copy_options::recursive);
        fs::copy(build / "dat", fs::path(root) / "dat", fs::copy_options::recursive);
    }

    // Start-up errors show their boxes before this returns, so a test that expects one makes its
    // BoxAnswerer first. The caller owns the form and lets it go before the fixture's members are
    // destroyed.
    std::unique_ptr<TForm1> Open() {
        auto form = std::make_unique<TForm1>(sound, rng, clock, root);
        form->FormCreate([] {});
        form->show();
        return form;
    }

    // Waits by running the event loop in 10 ms slices, so the window's own timers keep firing. The
    // condition is asked once more at the end, so one met during the last slice still counts.
    template <typename Pred> static bool WaitFor(Pred pred, int ms = 5000) {
        QElapsedTimer t;
        t.start();
        while (!pred() && t.elapsed() < ms)
            QTest::qWait(10);
        return pred();
    }

    QTemporaryDir dir;
    std::string root;
    RecordingSound sound;
    test::ScriptedRandom rng;
    // Real time, not a stepped clock: rounds here advance by themselves and the tests have to wait
    // for them.
    SystemClock clock;
};

} // namespace

TEST_F(Window, HasTheFixedShapeOfTheGame) {
    auto form = Open();
    EXPECT_EQ(form->size(), QSize(401, 333));
    EXPECT_EQ(form->minimumSize(), form->maximumSize()) << "cannot be resized";
    EXPECT_EQ(form->cg()->geometry(), QRect(0, 0, 400, 300));
    // The button starts 4 pixels below the 300-pixel field and is 29 high, which ends it at 333,
    // the window's height.
    EXPECT_EQ(form->Button1()->geometry(), QRect(0, 304, 401, 29));
    EXPECT_EQ(form->Button1()->text(), "START");
    EXPECT_TRUE(form->windowTitle().startsWith("ver1.1 "));
    const Qt::WindowFlags flags = form->windowFlags();
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(form->Button1()->focusPolicy(), Qt::ClickFocus) << "not a tab stop";
    EXPECT_EQ(form->game().Stopped, 1);
    EXPECT_EQ(sound.startupOpens, 1);
    EXPECT_FALSE(form->game().Sprites[1].Empty());
    // Not every slot has a picture: this one stays empty after a start-up without errors.
    EXPECT_TRUE(form->game().Sprites[19].Empty());
}

TEST_F(Window, StartClickBeginsARoundThatTicksByItself) {
    auto form = Open();
    // The count comes from the copied save file, so the test compares with what was loaded and not
    // with a fixed number.
    const int plays = form->game().my.PlayCount;
    QTest::mouseClick(form->Button1(), Qt::LeftButton);
    EXPECT_EQ(form->game().Stopped, 0);
    EXPECT_EQ(form->game().my.PlayCount, plays + 1);
    EXPECT_FALSE(form->Timer1().isActive()) << "the title never comes back";
    EXPECT_TRUE(WaitFor([&] { return form->windowTitle().startsWith("FLM:"); }));
    EXPECT_TRUE(WaitFor([&] { return form->game().cg.Pixel(100, 200) == 0; }))
        << "the first frame clears the title picture";

    // Holding the left button on the field charges the gauge.
    QTest::mousePress(form->cg(), Qt::LeftButton, {}, QPoint(200, 150));
    // The gauge fills as the round ticks, so the press is held until it shows. Letting go does not
    // bring the state back to idle at once either, hence the second wait.
    EXPECT_TRUE(WaitFor([&] { return form->game().my.Charge >= 3; }));
    QTest::mouseRelease(form->cg(), Qt::LeftButton, {}, QPoint(200, 150));
    EXPECT_TRUE(WaitFor([&] { return form->game().ChargeState == kIdle; }));

    // Once START holds the focus, Enter presses it again.
    form->Button1()->setFocus();
    QTest::keyClick(form->Button1(), Qt::Key_Return);
    EXPECT_EQ(form->game().my.PlayCount, plays + 2);
}

TEST_F(Window, MissingPictureIsReportedAndTheWindowStillOpens) {
    fs::remove(fs::path(root) / "cg" / "car.bmp");
    BoxAnswerer boxes;
    auto form = Open();
    // Exactly one box: a missing picture is reported once and loading carries on to the rest.
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.titles[0], QString::fromUtf8("ぺるぷる5"));
    EXPECT_TRUE(boxes.texts[0].contains("car.bmp"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->game().Stopped, 1);
    EXPECT_TRUE(form->game().Sprites[1].Empty());
    EXPECT_FALSE(form->game().Sprites[2].Empty()) << "the other sprites still load";
}

TEST_F(Window, DamagedPicturesAreReportedOneByOneAndNeverCrash) {
    for (const char* name : {"bak.bmp", "potemu.bmp", "car.bmp", "my.bmp"}) {
        std::ofstream(fs::path(root) / "cg" / name, std::ios::binary | std::ios::trunc)
            << "BM\x10\x00garbage";
    }
    BoxAnswerer boxes;
    auto form = Open();
    // One box for each damaged file, in loading order from bak.bmp to my.bmp, so a bad picture
    // does not keep the later ones from being tried.
    ASSERT_EQ(boxes.texts.size(), 4u);
    EXPECT_TRUE(boxes.texts[0].contains("bak.bmp"));
    EXPECT_TRUE(boxes.texts[3].contains("my.bmp"));
    EXPECT_EQ(form->game().Stopped, 1);
    // A whole round still runs on empty sprites.
    Button1Click(form->game());
    EXPECT_TRUE(WaitFor([&] { return form->game().FrameCount > 3; }));
}

TEST_F(Window, MissingSaveFileIsReportedAndRecordsStartAtZero) {
    fs::remove(fs::path(root) / "dat" / "my.dat");
    BoxAnswerer boxes;
    auto form = Open();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].contains("my.dat"));
    EXPECT_EQ(form->game().my.PlayCount, 0);
}

TEST_F(Window, DamagedSaveFileIsReportedAndKeepsWhatWasRead) {
    std::ofstream(fs::path(root) / "dat" / "my.dat", std::ios::binary | std::ios::trunc)
        << "note\r\n5\r\n4.2\r\n";
    BoxAnswerer boxes;
    auto form = Open();
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_TRUE(boxes.texts[0].contains("my.dat"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->game().my.Spare0, "note");
    EXPECT_EQ(form->game().my.SpareInt1, 5);
    EXPECT_EQ(form->game().my.HiScore, 0);
    EXPECT_EQ(form->game().Stopped, 1);
}

TEST_F(Window, EnterAsksBeforeResettingTheRecordsWhileTheGameGoesOn) {
    auto form = Open();
    tmy& my = form->game().my;
    my.HiScore = 500, my.PlayCount = 12, my.MaxCombo = 9, my.MaxPierce = 6;
    form->activateWindow();
    form->setFocus();

    BoxAnswerer boxes;
    boxes.answer = QMessageBox::No;
    // The key press returns after the box has been answered, so the results can be checked on the
    // very next line.
    QTest::keyClick(form.get(), Qt::Key_Return);
    ASSERT_EQ(boxes.texts.size(), 1u);
    EXPECT_EQ(boxes.texts[0], QString::fromUtf8("初期化しますがよろしいですか？"));
    EXPECT_EQ(my.HiScore, 500);
    EXPECT_EQ(sound.cues.back(), (test::Cue{0, "1.wav"}));

    // Start a round without taking the focus from the window, then answer Yes only
    // once a tick has run behind the open box.
    Button1Click(form->game());
    // -1 until the box is first seen. The frame count is noted then, and Yes waits until it has
    // grown by two: a box first seen at frame 601 is answered at 603 or later.
    int framesAtOpen = -1;
    boxes.answer = QMessageBox::Yes;
    boxes.ready = [&] {
        if (framesAtOpen < 0) framesAtOpen = form->game().FrameCount;
        return form->game().FrameCount > framesAtOpen + 1;
    };
    QTest::keyClick(form.get(), Qt::Key_Enter);
    ASSERT_EQ(boxes.texts.size(), 2u);
    // The answerer gives in after 5 s even without ticks, so this checks that the game really ran
    // behind the box.
    EXPECT_GT(form->game().FrameCount, framesAtOpen + 1);
    // START had raised the count from 12 to 13, and Yes clears it. MaxPierce is not among the
    // records reset and keeps its 6.
    EXPECT_EQ(my.PlayCount, 0);
    EXPECT_EQ(my.MaxCombo, 0);
    EXPECT_EQ(my.MaxPierce, 6);
    EXPECT_EQ(my.HiScore, my.Score) << "the next frame raises it to the round's score";

    QTest::keyClick(form.get(), Qt::Key_A);
    EXPECT_EQ(boxes.texts.size(), 2u) << "other keys do nothing";
}

TEST_F(Window, CloseThatCannotSaveIsRefusedAndTheNextCloseSaves) {
    auto form = Open();
    form->game().my.HiScore = 77;
    const fs::path report = fs::path(root) / "成績.txt";
    // A directory cannot be opened as a file for writing, so the report fails whatever rights the
    // test runs with.
    fs::create_directory(report); // a folder where the report must go
    BoxAnswerer boxes;
    EXPECT_FALSE(form->close());
    EXPECT_TRUE(form->isVisible());
    ASSERT_EQ(boxes.texts.size(), 1u);

    // The folder is empty, so a plain remove clears the way, and the same window can then be
    // closed.
    fs::remove(report);
    EXPECT_TRUE(form->close());
    EXPECT_TRUE(fs::is_regular_file(report));
    std::ifstream saved(fs::path(root) / "dat" / "my.dat", std::ios::binary);
    std::string line;
    // Leaves the 522nd line, the one that holds HiScore. The file is read as binary and getline
    // takes off just the \n, so the \r of the line ending is still there.
    for (int i = 0; i < 522; ++i)
        std::getline(saved, line);
    EXPECT_EQ(line, "77\r");
}
