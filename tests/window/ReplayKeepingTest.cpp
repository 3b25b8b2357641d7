// The window keeps each round played to its end as dat/last.rep, and the best one as
// dat/best.rep, and the kept replay plays again to the very end the window showed.

#include "app/ReplayCheck.h"
#include "window/MainWindow.h"

#include "replay/FrameHash.h"

#include "support/FastClock.h"
#include "support/ShortRound.h"
#include "support/TempFolder.h"
#include "support/WindowFixture.h"
#include "window/FieldView.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <map>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

class KeptReplays : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    KeptReplays() : WindowFixture(15000) {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        rng.Seed(4711);
        form = NewForm();
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
    }

    void PlayARound(bool drop = true) { WindowFixture::PlayARound(*form, drop); }

    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(KeptReplays, ARoundPlayedToItsEndReplaysToWhatTheWindowShowed) {
    PlayARound();
    const Game& g = Probe(*form).game();
    const Replay last = ReadReplayFile(Dat("last.rep"));
    EXPECT_EQ(last.end.score, g.my.Score);
    EXPECT_EQ(last.end.hiScore, g.my.HiScore);
    EXPECT_GT(std::count(last.events.begin(), last.events.end(), kPressButton), 0);
    EXPECT_EQ(std::count(last.events.begin(), last.events.end(), kPressButton + 1), 1);
    const ReplayCheck check = CheckReplay(last, root);
    EXPECT_TRUE(check.mismatches.empty())
        << (check.mismatches.empty() ? "" : check.mismatches[0].English());
    EXPECT_EQ(ReadReplayFile(Dat("best.rep")), last) << "the first replay is the best one";
}

TEST_F(KeptReplays, BestKeepsTheHighestScoreAndACutRoundIsNotKept) {
    Replay best;
    best.start.hiScore = 0;
    best.events = {kTimerEvent | kTimerTickBit};
    best.end.score = 1'000'000;
    WriteReplayFile(Dat("best.rep"), best);
    PlayARound(false);
    const Replay last = ReadReplayFile(Dat("last.rep"));
    EXPECT_EQ(ReadReplayFile(Dat("best.rep")), best) << "a lower score replaced the best";

    // START in the middle of a round cuts it short: last.rep stays the round before.
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Seconds >= 3; }));
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_EQ(ReadReplayFile(Dat("last.rep")), last);
    // Closing in the middle of a round keeps nothing either.
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Seconds >= 3; }));
    ASSERT_TRUE(form->close());
    EXPECT_EQ(ReadReplayFile(Dat("last.rep")), last);

    // A best replay that cannot be read has no score to beat.
    test::WriteBytes(Dat("best.rep"), "damaged");
    form->show();
    PlayARound(false);
    EXPECT_EQ(ReadReplayFile(Dat("best.rep")), ReadReplayFile(Dat("last.rep")));
}

TEST_F(KeptReplays, AReplayThatCannotBeWrittenIsToldAndTheRecordsAreSavedAllTheSame) {
    fs::create_directory(Dat("last.rep")); // a folder where the replay must go
    fs::remove(Dat("best.rep"));
    test::BoxAnswerer boxes;
    std::vector<QString>& texts = boxes.texts;
    const int plays = Probe(*form).game().my.PlayCount;
    PlayARound(false);
    ASSERT_TRUE(WaitFor([&] { return texts.size() == 1; }, 5000));
    EXPECT_TRUE(texts[0].contains("replay was not kept")) << texts[0].toStdString();
    EXPECT_TRUE(texts[0].contains("last.rep")) << texts[0].toStdString();
    EXPECT_TRUE(fs::is_regular_file(Dat("best.rep"))) << "last.rep's failure cost best.rep";
    EXPECT_EQ(SavedLine(523), std::to_string(plays + 1)) << "the play count on line 523";
}

namespace {

// The window is made over a best.rep of that round; each test creates it its own way.
class Watching : public test::WindowFixture<LcgRandom> {
  protected:
    Watching() : WindowFixture(10000) {}

    void SetUp() override {
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        replay = test::ShortRound(root);
        WriteReplayFile(Dat("best.rep"), replay);
        form = NewForm();
    }

    std::map<std::string, std::string> DatFiles() const {
        std::map<std::string, std::string> files;
        for (const auto& entry : fs::directory_iterator(fs::path(root) / "dat"))
            files[entry.path().filename().string()] = test::ReadBytes(entry.path().string());
        return files;
    }

    Replay replay;
    std::unique_ptr<MainWindow> form;
};

} // namespace

TEST_F(Watching, RShowsTheBestRoundOnTheTitleAndChangesNoRecord) {
    form->FormCreate([] {});
    form->KeepReplays(rng);
    form->show();
    form->activateWindow();
    form->setFocus();
    const tmy before = Probe(*form).game().my;
    const auto files = DatFiles();

    QTest::keyClick(form.get(), Qt::Key_R);
    ASSERT_NE(Probe(*form).watchedGame(), nullptr) << "R did not show best.rep";
    EXPECT_TRUE(form->windowTitle().startsWith("Replay: ")) << form->windowTitle().toStdString();
    test::BoxAnswerer answerer;
    answerer.answer = QMessageBox::No; // a box without No is rejected
    const std::vector<QString>& boxes = answerer.texts;
    QTest::keyClick(form.get(), Qt::Key_Return);
    QTest::keyClick(form.get(), Qt::Key_R);

    ASSERT_TRUE(WaitFor([&] { return Probe(*form).watchedGame()->Stopped; }));
    const QImage shown = Probe(*form).cg()->grab().toImage();
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), replay.end.frameHash)
        << "the round ended on another screen than the one recorded";
    EXPECT_EQ(shown.pixel(200, 90), Probe(*form).watchedGame()->cg.Image().pixel(200, 90))
        << "the field does not show the replay";
    EXPECT_TRUE(form->windowTitle().startsWith("Replay: FLM:"));
    QTest::qWait(200);
    EXPECT_TRUE(boxes.empty()) << "a key reached the records reset while watching";
    EXPECT_EQ(Probe(*form).game().my.PlayCount, before.PlayCount);
    EXPECT_EQ(Probe(*form).game().my.HiScore, before.HiScore);
    EXPECT_TRUE(Probe(*form).game().Stopped);
    EXPECT_EQ(DatFiles(), files) << "watching wrote a file";

    // START ends the watching and begins a round of the player's own.
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_EQ(Probe(*form).watchedGame(), nullptr);
    EXPECT_FALSE(Probe(*form).game().Stopped);
    EXPECT_EQ(Probe(*form).game().my.PlayCount, before.PlayCount + 1);
}

TEST_F(Watching, RWithoutABestRoundDoesNothingAndADamagedOneIsTold) {
    form->FormCreate([] {});
    form->show();
    form->activateWindow();
    form->setFocus();
    test::BoxAnswerer answerer;
    answerer.answer = QMessageBox::No; // a box without No is rejected
    const std::vector<QString>& boxes = answerer.texts;
    fs::remove(Dat("best.rep"));
    QTest::keyClick(form.get(), Qt::Key_R);
    EXPECT_EQ(Probe(*form).watchedGame(), nullptr);
    test::WriteBytes(Dat("best.rep"), "DRBRPLY");
    QTest::keyClick(form.get(), Qt::Key_R);
    EXPECT_EQ(Probe(*form).watchedGame(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 1; }, 3000));
    EXPECT_TRUE(boxes[0].contains("best.rep")) << boxes[0].toStdString();
    EXPECT_TRUE(boxes[0].contains("not a replay file")) << boxes[0].toStdString();

    // A link that leads back to itself is something in best.rep's place: R says so.
    fs::remove(Dat("best.rep"));
    fs::create_symlink("best.rep", Dat("best.rep"));
    QTest::keyClick(form.get(), Qt::Key_R);
    EXPECT_EQ(Probe(*form).watchedGame(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return boxes.size() == 2; }, 3000)) << "R said nothing";
    EXPECT_TRUE(boxes[1].contains("best.rep")) << boxes[1].toStdString();
}

// dorobera --replay FILE: the window shows the round and nothing else; START or the
// close ends it, and no record is read or written.
TEST_F(Watching, AWindowThatOnlyWatchesEndsOnStartAndSavesNothing) {
    const auto files = DatFiles();
    form->FormCreateToWatch();
    ASSERT_TRUE(form->WatchReplay(Dat("best.rep")));
    form->show();
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).watchedGame()->Stopped; }));
    EXPECT_EQ(FrameHash(Probe(*form).watchedGame()->cg), replay.end.frameHash);
    // It holds no lock on the records, so it opens no hall of fame either.
    test::WriteBytes(Dat("hall.txt"), "damaged");
    QTest::keyClick(form.get(), Qt::Key_H);
    EXPECT_EQ(Probe(*form).hallWindow(), nullptr);
    fs::remove(Dat("hall.txt"));
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    EXPECT_TRUE(WaitFor([&] { return !form->isVisible(); }, 2000)) << "START did not end it";
    EXPECT_EQ(DatFiles(), files) << "watching wrote a file";

    auto again = NewForm();
    again->FormCreateToWatch();
    ASSERT_TRUE(again->WatchReplay(Dat("best.rep")));
    again->show();
    const int first = Probe(*again).watchedGame()->FrameCount;
    ASSERT_TRUE(WaitFor([&] { return Probe(*again).watchedGame()->FrameCount > first + 5; }));
    ASSERT_EQ(Probe(*again).watchedGame()->Stopped, 0) << "the replay ended before the close";
    EXPECT_TRUE(again->close()) << "closing in the middle of the replay";
    EXPECT_EQ(DatFiles(), files) << "the close saved records it never read";
}
