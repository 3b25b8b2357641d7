// The daily round in the real window: D on the title begins the day's round, which
// counts and says so on its round-end screen's caption; D again after it is practice;
// START plays an ordinary round again; a window that only shows a replay begins none.

#include "app/DailyTerms.h"
#include "app/ReplayCheck.h"
#include "app/ShareLine.h"
#include "records/DailyFiles.h"
#include "records/RecordsFiles.h"
#include "support/FastClock.h"
#include "support/FileDialogAnswer.h"
#include "support/TempFolder.h"
#include "support/VirtualPad.h"
#include "support/WindowFixture.h"
#include "window/DailyView.h"
#include "window/ExportDialog.h"
#include "window/HallWindow.h"
#include "window/ScoreChart.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

using namespace dorobera;

namespace {

class DailyWindow : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    DailyWindow() : WindowFixture(15000) {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        rng.Seed(4711);
        form = NewForm();
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
    }

    // `key` sent where the keyboard is, then the round waited out.
    void PlayWithKey(QWidget* to, Qt::Key key) {
        QTest::keyClick(to, key);
        ASSERT_TRUE(WaitFor([&] { return !Probe(*form).game().Stopped; }));
        ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    }

    // A day's round played with D and the records window opened on it: its replay, and
    // the Daily tab of the window (null on a failure).
    struct PlayedDay {
        Replay replay;
        HallWindow* hall = nullptr;
        DailyView* daily = nullptr;
    };
    PlayedDay PlayADayAndOpenTheRecords() {
        PlayedDay played;
        PlayWithKey(form.get(), Qt::Key_D);
        played.replay = ReadReplayFile(Dat("last.rep"));
        EXPECT_TRUE(played.replay.day);
        QTest::keyClick(Probe(*form).Button1(), Qt::Key_H);
        played.hall = Probe(*form).hallWindow();
        EXPECT_NE(played.hall, nullptr);
        if (played.hall) played.daily = played.hall->Daily();
        EXPECT_NE(played.daily, nullptr);
        return played;
    }

    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(DailyWindow, DBeginsTheDaysRoundWhichCountsOnceThenIsPractice) {
    const DayDate today = UtcDateOf(WallSecondsNow());
    PlayWithKey(form.get(), Qt::Key_D);
    const Replay first = ReadReplayFile(Dat("last.rep"));
    ASSERT_TRUE(first.day.has_value()) << "the round was the daily one";
    // The round is of the day it started on, whatever the clock says now.
    const QString day = QString::fromStdString(FormatDayDate(*first.day));
    EXPECT_GE(*first.day, today);
    EXPECT_EQ(form->windowTitle(), "Daily round " + day + ": counted");
    const std::vector<DailyEntry> table =
        ParseDailyTable(test::ReadBytes(RecordsPath(root, kDailyTableFile)));
    ASSERT_EQ(table.size(), 1u);
    EXPECT_EQ(table[0].kind, DailyKind::Counted);
    EXPECT_EQ(table[0].score, first.end.score);
    const std::string kept = DailyReplayPath(root, table[0].replay);
    EXPECT_EQ(test::ReadBytes(kept), test::ReadBytes(Dat("last.rep")));
    EXPECT_TRUE(CheckReplay(ReadReplayFile(kept), root).mismatches.empty());

    // Once START holds the keyboard, D reaches the game through it, as H does.
    PlayWithKey(Probe(*form).Button1(), Qt::Key_D);
    EXPECT_EQ(form->windowTitle(), "Daily round " + day + ": practice");
    ASSERT_EQ(ParseDailyTable(test::ReadBytes(RecordsPath(root, kDailyTableFile))).size(), 2u);

    // START is an ordinary round, kept in the format ordinary rounds always had.
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    const Replay ordinary = ReadReplayFile(Dat("last.rep"));
    EXPECT_EQ(ordinary.day, std::nullopt);
    EXPECT_EQ(test::ReadBytes(Dat("last.rep"))[8], 2);
    EXPECT_FALSE(form->windowTitle().startsWith("Daily"));
    EXPECT_EQ(ParseDailyTable(test::ReadBytes(RecordsPath(root, kDailyTableFile))).size(), 2u);
}

TEST_F(DailyWindow, DDoesNothingDuringARound) {
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_FALSE(Probe(*form).game().Stopped);
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(Probe(*form).Button1(), Qt::Key_D); // a careless burst
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    EXPECT_EQ(ReadReplayFile(Dat("last.rep")).day, std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(RecordsPath(root, kDailyTableFile)));
}

// After a counted round the records window's Daily tab shows the day; its share line goes
// to the clipboard and checks out against the kept replay, and Save replay writes the
// very bytes, so the tag still holds; a place that cannot be written is told.
TEST_F(DailyWindow, TheDailyTabSharesAndSavesTheCountedDay) {
    const auto [played, hall, daily] = PlayADayAndOpenTheRecords();
    ASSERT_TRUE(played.day && daily != nullptr);
    ASSERT_EQ(daily->Table()->rowCount(), 1);
    EXPECT_EQ(daily->Table()->item(0, DailyView::kDay)->text().toStdString(),
              FormatDayDate(*played.day));
    EXPECT_EQ(daily->Table()->item(0, DailyView::kScore)->text().toInt(), played.end.score);
    EXPECT_TRUE(daily->Figures()->text().contains("Current streak: 1 days"))
        << daily->Figures()->text().toStdString();
    EXPECT_EQ(daily->Chart()->Scores().back(), played.end.score);

    QGuiApplication::clipboard()->setText("before");
    QTest::mouseClick(daily->ShareButton(), Qt::LeftButton);
    const std::string line = QGuiApplication::clipboard()->text().toStdString();
    EXPECT_TRUE(line.starts_with("dorobera daily " + FormatDayDate(*played.day) + " " +
                                 std::to_string(played.end.score) + " pts combo "))
        << line;
    const std::string kept = Dat("daily-replays/" + FormatDayDate(*played.day) + ".rep");
    EXPECT_TRUE(CheckShareLine(line, kept, root).Empty()) << line;

    const std::string saved = root + "/" + DailyKeeper::SaveName(*played.day);
    EXPECT_TRUE(daily->SaveReplayTo(saved).Empty());
    EXPECT_TRUE(CheckShareLine(line, saved, root).Empty()) << "the tag holds for the copy";
    EXPECT_NE(daily->SaveReplayTo(root + "/no-such-folder/x.rep").English().find("no-such-folder"),
              std::string::npos);
    hall->close();
}

// Export... writes the counted day's video, offered under the day's name, as the hall's
// Export... does.
TEST_F(DailyWindow, ExportWritesTheCountedDaysVideo) {
    const auto [played, hall, daily] = PlayADayAndOpenTheRecords();
    ASSERT_TRUE(played.day && daily != nullptr);
    daily->Table()->selectRow(0);
    const std::string video = root + "/day.gif";
    test::FileDialogAnswer answer(video);
    QTest::mouseClick(daily->ExportButton(), Qt::LeftButton);
    EXPECT_TRUE(answer.offered.endsWith(QStringLiteral("dorobera-daily-%1-%2.webm")
                                            .arg(QString::fromStdString(FormatDayDate(*played.day)))
                                            .arg(played.end.score)))
        << answer.offered.toStdString();
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(video); }, 30000));
    EXPECT_GT(std::filesystem::file_size(video), 1000u);
    hall->close();
}

// The pad's North button is D: on the title it begins the day's round.
TEST_F(DailyWindow, ThePadsNorthButtonBeginsTheDaysRound) {
    form = NewForm();
    form->UsePads(root + "/no-such-mappings.txt", false);
    form->FormCreate([] {});
    form->KeepReplays(rng);
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    test::VirtualPad pad;
    QTest::qWait(200); // the window takes the pad on a turn of its timer
    pad.Set(PadButton::North, true);
    QTest::qWait(200);
    pad.Set(PadButton::North, false);
    ASSERT_TRUE(WaitFor([&] { return !Probe(*form).game().Stopped; }));
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    EXPECT_TRUE(ReadReplayFile(Dat("last.rep")).day.has_value());
    EXPECT_TRUE(form->windowTitle().endsWith(": counted")) << form->windowTitle().toStdString();
}

// --daily with a past date: that day's round, as practice; the table keeps nothing of it.
TEST_F(DailyWindow, APastDayIsPlayedAsPractice) {
    const DayDate past = *ParseDayDate("2026-12-16");
    form->StartDaily(past);
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    EXPECT_EQ(ReadReplayFile(Dat("last.rep")).day, past);
    EXPECT_EQ(form->windowTitle(), "Daily round 2026-12-16: practice");
    EXPECT_FALSE(std::filesystem::exists(RecordsPath(root, kDailyTableFile)));
}
