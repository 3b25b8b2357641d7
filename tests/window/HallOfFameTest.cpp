// The hall of fame in the running window: rounds played to their end enter the table
// with their replays and are played again to check them, H opens the records window,
// whose rows can be renamed, watched and cleared, and the files it keeps stay safe.

#include "window/FieldView.h"
#include "window/HallWindow.h"
#include "window/MainWindow.h"
#include "window/ScoreChart.h"

#include "support/FastClock.h"
#include "support/ShortRound.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

class HallOfFame : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    HallOfFame() : WindowFixture(15000) {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        rng.Seed(4711);
    }

    void OpenForm() {
        form = NewForm();
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
        form->activateWindow();
        form->setFocus();
    }

    void PlayARound() { WindowFixture::PlayARound(*form); }

    bool AllChecked() const {
        for (const FameEntry& e : form->hall().Table())
            if (e.verdict == Verdict::Unchecked) return false;
        return true;
    }

    // Entries written straight into dat/hall.txt with their replays, as an earlier run
    // left them.
    void KeepEntries(std::vector<FameEntry> entries, const Replay& replay) {
        fs::create_directories(Dat("hall"));
        for (FameEntry& e : entries)
            WriteReplayFile(HallReplayPath(root, e.replay), replay);
        test::WriteBytes(Dat("hall.txt"), FormatFameTable(entries));
    }

    HallWindow* OpenHall() {
        QTest::keyClick(form.get(), Qt::Key_H);
        return form->hallWindow();
    }

    std::string Scores() const {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        const int status = PrintScores(root, out, stderr);
        std::fclose(out);
        std::string printed(text, size);
        std::free(text);
        return status == 0 ? printed : "failed";
    }

    std::unique_ptr<TForm1> form;
};

FameEntry Entry(std::int32_t score, const char* replay, const char* name = "Taro") {
    FameEntry e;
    e.score = score;
    e.when = 1'800'000'000;
    e.name = name;
    e.replay = replay;
    return e;
}

} // namespace

TEST_F(HallOfFame, RoundsPlayedToTheirEndEnterTheTableVerifiedAndTheHistory) {
    OpenForm();
    PlayARound();
    PlayARound();
    ASSERT_TRUE(WaitFor([&] { return form->hall().Table().size() == 2 && AllChecked(); }));
    const std::vector<FameEntry>& table = form->hall().Table();
    EXPECT_GE(table[0].score, table[1].score);
    for (const FameEntry& e : table) {
        EXPECT_EQ(e.verdict, Verdict::Verified) << e.replay;
        EXPECT_EQ(ReadReplayFile(form->hall().ReplayPath(e)).end.score, e.score);
    }
    const std::vector<HistoryLine>& history = form->hall().History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].score, form->game().my.Score);
    EXPECT_EQ(history[1].drops, form->game().Tally.drops);
    EXPECT_GT(history[1].drops, 0);
    EXPECT_EQ(ParseHistory(test::ReadBytes(Dat("history.txt"))), history) << "not on disk";

    const std::string scores = Scores();
    EXPECT_EQ(scores.substr(0, scores.find('\n')),
              "rank\tscore\tcombo\tpierce\tdate\tname\tverified\treplay file");
    EXPECT_NE(scores.find("1\t" + std::to_string(table[0].score) + "\t"), std::string::npos);
    EXPECT_NE(scores.find("\tverified\t" + form->hall().ReplayPath(table[1]) + "\n"),
              std::string::npos)
        << scores;
    EXPECT_EQ(SavedLine(523), std::to_string(form->game().my.PlayCount)) << "the save file";
}

TEST_F(HallOfFame, HOpensTheRecordsWindowOnTheTitleAndAfterARoundButNotDuringOne) {
    OpenForm();
    PlayARound();
    ASSERT_TRUE(WaitFor([&] { return AllChecked(); }));
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    EXPECT_EQ(hall->Table()->rowCount(), 1);
    EXPECT_EQ(hall->Table()->item(0, HallWindow::kScore)->text().toStdString(),
              std::to_string(form->hall().Table()[0].score));
    EXPECT_EQ(hall->Table()->item(0, HallWindow::kVerified)->text(),
              HallWindow::VerdictText(Verdict::Verified));
    EXPECT_EQ(hall->Chart()->Scores().size(), 1u);
    EXPECT_EQ(hall->Chart()->HiScore(), form->game().my.HiScore);
    EXPECT_TRUE(hall->Figures()->text().contains("Rounds played")) << "no lifetime figures";
    hall->reject();
    ASSERT_TRUE(WaitFor([&] { return form->hallWindow() == nullptr; }));

    QTest::mouseClick(form->Button1(), Qt::LeftButton); // START now holds the keys
    QTest::keyClick(form->Button1(), Qt::Key_H);
    EXPECT_EQ(form->hallWindow(), nullptr) << "H opened the hall during a round";
    ASSERT_TRUE(WaitFor([&] { return form->game().Stopped == 1; }));
    QTest::keyClick(form->Button1(), Qt::Key_H);
    EXPECT_NE(form->hallWindow(), nullptr) << "H did nothing after the round";
}

TEST_F(HallOfFame, WatchShowsTheSelectedRowInTheMainWindow) {
    const Replay replay = test::ShortRound(root);
    KeepEntries({Entry(900, "20270115-080000.rep"), Entry(100, "20270115-080001.rep")}, replay);
    OpenForm();
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    hall->Table()->selectRow(1);
    QTest::mouseClick(hall->WatchButton(), Qt::LeftButton);
    ASSERT_NE(form->watchedGame(), nullptr);
    EXPECT_TRUE(form->windowTitle().endsWith("20270115-080001.rep"))
        << form->windowTitle().toStdString();
    ASSERT_TRUE(WaitFor([&] { return form->hallWindow() == nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return form->watchedGame()->Stopped == 1; }));
}

TEST_F(HallOfFame, AReplayThatNoLongerGivesItsScoreIsMarkedAndStays) {
    Replay replay = test::ShortRound(root);
    KeepEntries({Entry(replay.end.score, "20270115-080000.rep")}, replay);
    replay.end.score += 5; // as if the rules had changed since the round was played
    WriteReplayFile(HallReplayPath(root, "20270115-080000.rep"), replay);
    OpenForm();
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    ASSERT_TRUE(WaitFor([&] { return AllChecked(); }));
    ASSERT_EQ(form->hall().Table().size(), 1u);
    EXPECT_EQ(form->hall().Table()[0].verdict, Verdict::Mismatch);
    EXPECT_EQ(hall->Table()->item(0, HallWindow::kVerified)->text(),
              HallWindow::VerdictText(Verdict::Mismatch));
    EXPECT_NE(test::ReadBytes(Dat("hall.txt")).find("\tmismatch\t"), std::string::npos);
}

TEST_F(HallOfFame, ARenamedRowKeepsItsNameAndNewRoundsTakeIt) {
    KeepEntries({Entry(900, "20270115-080000.rep")}, test::ShortRound(root));
    OpenForm();
    std::string told;
    form->playerNamed = [&](const std::string& name) { told = name; };
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    hall->Table()->item(0, HallWindow::kName)->setText(QStringLiteral("ドロベラ\tKing"));
    EXPECT_EQ(form->hall().Table()[0].name, "ドロベラ King");
    EXPECT_NE(test::ReadBytes(Dat("hall.txt")).find("\tドロベラ King\n"), std::string::npos);
    hall->reject();
    ASSERT_TRUE(WaitFor([&] { return form->hallWindow() == nullptr; }));
    EXPECT_EQ(told, "ドロベラ King");
    PlayARound();
    ASSERT_TRUE(WaitFor([&] { return form->hall().History().size() == 1; }));
    for (const FameEntry& e : form->hall().Table())
        EXPECT_EQ(e.name, "ドロベラ King");
}

TEST_F(HallOfFame, ClearAsksKeepsACopyAsideAndLeavesTheSaveFile) {
    KeepEntries({Entry(900, "20270115-080000.rep")}, test::ShortRound(root));
    OpenForm();
    const std::string saved = test::ReadBytes(Dat("my.dat"));
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    {
        test::BoxAnswerer no;
        no.answer = QMessageBox::No;
        QTest::mouseClick(hall->ClearButton(), Qt::LeftButton);
        ASSERT_EQ(no.texts.size(), 1u);
    }
    EXPECT_EQ(form->hall().Table().size(), 1u) << "No cleared the hall";
    test::BoxAnswerer yes;
    yes.answer = QMessageBox::Yes;
    QTest::mouseClick(hall->ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(form->hall().Table().empty());
    EXPECT_EQ(hall->Table()->rowCount(), 0);
    EXPECT_FALSE(fs::exists(Dat("hall.txt")));
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(Dat("")))
        if (entry.path().filename().string().starts_with("cleared-")) {
            ++kept;
            EXPECT_TRUE(fs::exists(entry.path() / "hall.txt"));
            EXPECT_TRUE(fs::exists(entry.path() / "hall" / "20270115-080000.rep"));
        }
    EXPECT_EQ(kept, 1);
    EXPECT_EQ(test::ReadBytes(Dat("my.dat")), saved);
}

TEST_F(HallOfFame, AnOlderBestRoundBecomesTheFirstEntryOnlyWhenItReplays) {
    const struct {
        int scoreChange;
        std::size_t entries;
    } cases[] = {{0, 1}, {7, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreChange);
        fs::remove_all(Dat("hall"));
        fs::remove(Dat("hall.txt"));
        Replay best = test::ShortRound(root);
        best.end.score += c.scoreChange;
        WriteReplayFile(Dat("best.rep"), best);
        OpenForm();
        ASSERT_NE(OpenHall(), nullptr);
        ASSERT_EQ(form->hall().Table().size(), c.entries);
        if (c.entries) {
            EXPECT_EQ(form->hall().Table()[0].score, best.end.score);
            EXPECT_EQ(form->hall().Table()[0].verdict, Verdict::Verified);
            EXPECT_EQ(ReadReplayFile(form->hall().ReplayPath(form->hall().Table()[0])), best);
        }
        form.reset();
    }
}

TEST_F(HallOfFame, ADamagedTableIsKeptAsideAndTold) {
    test::WriteBytes(Dat("hall.txt"), "not a hall of fame\n");
    OpenForm();
    test::BoxAnswerer boxes;
    QTest::qWait(200);
    EXPECT_TRUE(boxes.texts.empty()) << "the hall of fame was read at start-up";
    EXPECT_TRUE(fs::exists(Dat("hall.txt")));
    ASSERT_NE(OpenHall(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }));
    EXPECT_TRUE(boxes.texts[0].contains("hall.txt")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("hall.txt.damaged")) << boxes.texts[0].toStdString();
    EXPECT_EQ(test::ReadBytes(Dat("hall.txt.damaged")), "not a hall of fame\n");
    EXPECT_TRUE(form->hall().Table().empty());
}
