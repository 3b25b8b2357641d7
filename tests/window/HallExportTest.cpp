// Export... in the records window: the file dialog answered as a player answers it, the
// video written beside the running windows under a progress box, and a Cancel, a closed
// window or a missing replay leaving no file.

#include "app/ReplayCheck.h"
#include "records/HallFiles.h"
#include "window/ExportDialog.h"
#include "window/HallWindow.h"
#include "window/MainWindow.h"

#include "support/FastClock.h"
#include "support/FileDialogAnswer.h"
#include "support/ShortRound.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// A round of 61 seconds of 20 ticks: its video takes long enough to watch it being made.
Replay LongRound(const std::string& dataDir) {
    Replay r = test::ShortRound(dataDir);
    // Replaces the short round's events and keeps its other fields. The button goes down before
    // the first tick and comes up after the tick at i = 30, so it is held for 31 ticks.
    r.events = {kPressButton};
    for (int i = 0; i < 61 * 20; ++i) {
        // Every twentieth tick also carries the second bit: i = 19, 39 and so on up to 1219, which
        // makes 61 seconds in 1220 ticks.
        r.events.push_back(kTimerEvent | kTimerTickBit | (i % 20 == 19 ? kTimerSecondBit : 0));
        if (i == 30) r.events.push_back(kReleaseButton);
    }
    // The end has to fit the new events, so the replay is played through and its outcome stored;
    // OpenHallWith takes the entry's score from it.
    r.end = CheckReplay(r, dataDir).outcome.end;
    return r;
}

class HallExport : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    HallExport() : WindowFixture(60000) {}

    // One entry in the hall, with `replay` as its replay file, and the records window open.
    HallWindow* OpenHallWith(const Replay& replay) {
        HallEntry e;
        e.score = replay.end.score;
        // Counted as Unix seconds in UTC, this is the same moment that the replay's file name
        // spells.
        e.when = 1'800'000'000;
        e.name = "Taro";
        e.replay = "20270115-080000.rep";
        // The folder, the replay and the table are all on disk before the form is made, so it
        // finds them whenever it reads them.
        fs::create_directories(Dat("hall"));
        WriteReplayFile(HallReplayPath(root, e.replay), replay);
        test::WriteBytes(Dat("hall.txt"), FormatHallTable({e}));
        form = NewForm();
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
        // H opens the records from the title, so no round may be started first. The callers check
        // the result for null before they use it.
        QTest::keyClick(form.get(), Qt::Key_H);
        return Probe(*form).hallWindow();
    }

    std::unique_ptr<MainWindow> form;
    // The video gets a folder of its own, so listing it shows a half-written or leftover file as
    // well.
    test::TempFolder out;
};

// Asks ffprobe for the bare codec names and keeps the first line. If ffprobe cannot be started the
// result is empty, so the comparison fails without a crash.
std::string Codec(const std::string& video) {
    QProcess probe;
    probe.start("ffprobe", {"-v", "error", "-show_entries", "stream=codec_name", "-of", "csv=p=0",
                            QFile::decodeName(video.c_str())});
    probe.waitForFinished(60000);
    return probe.readAllStandardOutput().trimmed().split('\n').value(0).toStdString();
}

TEST_F(HallExport, WritesTheSelectedRoundWhileTheWindowsGoOn) {
    HallWindow* hall = OpenHallWith(LongRound(root));
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(hall->ExportButton()->isEnabled());
    const std::string video = out / "round.webm";
    // The answerer has to stand ready before the click that brings up the dialog; what the dialog
    // offered is read from it afterwards.
    test::FileDialogAnswer answer(video);
    QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
    EXPECT_TRUE(answer.offered.endsWith(ExportDialog::SuggestedName(form->hall().Table()[0])))
        << answer.offered.toStdString();
    EXPECT_TRUE(answer.filter.contains("*.webm")) << answer.filter.toStdString();
    EXPECT_TRUE(answer.filters.join(' ').contains("*.gif"));
    ASSERT_TRUE(hall->Exporter()->Running());
    QProgressDialog* progress = hall->Exporter()->Progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_TRUE(progress->isVisible());
    // The event loop turns while the video is made, and the box shows it coming on.
    std::set<int> shown;
    int turns = 0;
    ASSERT_TRUE(WaitFor([&] {
        ++turns;
        shown.insert(progress->value());
        return !hall->Exporter()->Running();
    }));
    EXPECT_GT(shown.size(), 2u);
    EXPECT_GT(turns, 2);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(Codec(video), "vp9");
    EXPECT_EQ(test::Entries(out.path()), std::set<std::string>{"round.webm"});
}

// The filter chosen gives its suffix to a name typed without one.
TEST_F(HallExport, ANameWithoutASuffixTakesTheFiltersOne) {
    HallWindow* hall = OpenHallWith(test::ShortRound(root));
    ASSERT_NE(hall, nullptr);
    test::FileDialogAnswer answer(out / "round");
    QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !hall->Exporter()->Running(); }));
    EXPECT_EQ(test::Entries(out.path()), std::set<std::string>{"round.webm"});
}

TEST_F(HallExport, CancelStopsTheExportAndLeavesNoFile) {
    HallWindow* hall = OpenHallWith(LongRound(root));
    ASSERT_NE(hall, nullptr);
    test::BoxAnswerer boxes;
    test::FileDialogAnswer answer(out / "round.webm");
    QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
    QProgressDialog* progress = hall->Exporter()->Progress();
    ASSERT_NE(progress, nullptr);
    // Waits for the first progress, so that Cancel meets an export already under way.
    ASSERT_TRUE(WaitFor([&] { return progress->value() > 0; }));
    auto* cancel = progress->findChild<QPushButton*>();
    ASSERT_NE(cancel, nullptr);
    QTest::mouseClick(cancel, Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return !hall->Exporter()->Running(); }));
    // Gives the event loop a little longer, so a file or message box that comes late is still
    // caught.
    QTest::qWait(50);
    EXPECT_TRUE(test::Entries(out.path()).empty());
    // The streamed text is evaluated only when the check fails, and then there is a first text to
    // read.
    EXPECT_TRUE(boxes.texts.empty()) << boxes.texts[0].toStdString();
}

TEST_F(HallExport, ClosingTheRecordsWindowStopsTheExportAndLeavesNoFile) {
    // Closing deletes the window, and the QPointer turns null when that happens; a plain pointer
    // would be left dangling.
    QPointer<HallWindow> hall = OpenHallWith(LongRound(root));
    ASSERT_NE(hall, nullptr);
    test::FileDialogAnswer answer(out / "round.gif");
    QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return hall->Exporter()->Progress()->value() > 0; }));
    hall->close();
    ASSERT_TRUE(WaitFor([&] { return hall.isNull(); }));
    EXPECT_TRUE(test::Entries(out.path()).empty());
}

TEST_F(HallExport, NoNameChosenWritesNothingAndAMissingReplayIsSaid) {
    HallWindow* hall = OpenHallWith(test::ShortRound(root));
    ASSERT_NE(hall, nullptr);
    {
        // The inner block ends this answerer before the next one is made, so the two never wait
        // for a dialog together.
        test::FileDialogAnswer none("");
        QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
        EXPECT_FALSE(hall->Exporter()->Running());
    }
    // Only the file goes: the entry stays in the open window's table, so its export can still be
    // asked for.
    fs::remove(form->hall().ReplayPath(form->hall().Table()[0]));
    test::BoxAnswerer boxes;
    test::FileDialogAnswer answer(out / "round.webm");
    QTest::mouseClick(hall->ExportButton(), Qt::LeftButton);
    // Waits for both the end of the export and the message, in whichever order they come; texts[0]
    // can then be read.
    ASSERT_TRUE(WaitFor([&] { return !hall->Exporter()->Running() && !boxes.texts.empty(); }));
    EXPECT_TRUE(boxes.texts[0].contains("20270115-080000.rep")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(test::Entries(out.path()).empty());
}

} // namespace
