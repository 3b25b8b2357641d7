// The hall of fame in the running window: rounds played to their end enter the table
// with their replays and are played again to check them (never while a round is in
// play), a verdict stands only for what was checked, H opens the records window, whose
// rows can be renamed, watched and cleared for good, and the files it keeps stay safe.

#include "app/HallCheck.h"
#include "app/Settings.h"
#include "records/VerdictSeal.h"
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
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// Each test drives a real MainWindow held in form. A test can destroy it and open another over the
// same folder root, so what the new window shows must have come from disk.
class HallOfFame : public test::WindowFixture<LcgRandom, test::FastClock> {
  protected:
    HallOfFame() : WindowFixture(15000) {}

    void SetUp() override {
        // A fatal failure in the base SetUp returns from that function alone, so it has to be
        // asked for here before the rest goes on.
        WindowFixture::SetUp();
        if (HasFatalFailure()) return;
        // The fixed seed gives the rounds the same random sequence on every run of the tests.
        rng.Seed(4711);
    }

    // The new window is made before the assignment destroys an old one, so a test that opens the
    // form a second time resets it first. Otherwise two windows would work on one folder for a
    // while.
    void OpenForm() {
        form = NewForm();
        form->FormCreate([] {});
        form->KeepReplays(rng);
        form->show();
        form->activateWindow();
        form->setFocus();
    }

    // This name hides the fixture's method, so the qualified call is needed to reach it.
    void PlayARound() { WindowFixture::PlayARound(*form); }

    // An empty table passes as well. A wait on this alone does not prove that a round has entered
    // the table, which is why several waits test the size too.
    bool AllChecked() const {
        for (const HallEntry& e : form->hall().Table())
            if (e.verdict == Verdict::Unchecked) return false;
        return true;
    }

    // Entries written straight into dat/hall.txt with their replays, as an earlier run
    // left them.
    void KeepEntries(std::vector<HallEntry> entries, const Replay& replay) {
        // The folder has to exist before the replays are written into it. All entries get the same
        // replay, so an entry passes its check only if its figures are those of that replay. Call
        // this before the window reads the hall.
        fs::create_directories(Dat("hall"));
        for (HallEntry& e : entries)
            WriteReplayFile(HallReplayPath(root, e.replay), replay);
        test::WriteBytes(Dat("hall.txt"), FormatHallTable(entries));
    }

    // Gives null when H opened nothing, so callers assert on the result before using it. The form
    // owns the window: destroying the form, or closing the hall, leaves this pointer dangling.
    HallWindow* OpenHall() {
        QTest::keyClick(form.get(), Qt::Key_H);
        return Probe(*form).hallWindow();
    }

    // Runs the --scores printing inside the test process and catches its output in memory. A
    // failure gives a text without a line feed, which Rows() turns into no rows at all, so a count
    // of rows fails too.
    std::string Scores() const {
        char* text = nullptr;
        std::size_t size = 0;
        FILE* out = open_memstream(&text, &size);
        const int status = PrintScores(root, root, out, stderr);
        // The stream sets text and size for good only when it is flushed or closed, so this must
        // come before they are read. The buffer is malloc'd by the stream and freed here by hand.
        std::fclose(out);
        std::string printed(text, size);
        std::free(text);
        return status == 0 ? printed : "failed";
    }

    // Lives until the fixture goes, which is after the locals of a test body. A test that lends
    // the form a local object must therefore reset the form before that object ends.
    std::unique_ptr<MainWindow> form;
};

// Combo, pierce and verdict keep the defaults of HallEntry, so this suits tests that make up a
// score. Where the check must succeed, EntryOf() fills in the real figures.
HallEntry Entry(std::int32_t score, const char* replay, const char* name = "Taro") {
    HallEntry e;
    e.score = score;
    // In seconds since 1970 this is 2027-01-15 08:00:00 UTC, the moment the replay names in these
    // tests begin with.
    e.when = 1'800'000'000;
    e.name = name;
    e.replay = replay;
    return e;
}

// An entry with the figures playing `replay` gives.
HallEntry EntryOf(const Replay& replay, const std::string& dataDir, const char* file) {
    // The tally is copied out in the callback, while the game that CheckReplay() plays is at hand.
    // The score is taken from the replay's own end and is not compared here.
    RoundTally tally;
    CheckReplay(replay, dataDir, [&tally](Game& g) { tally = g.Tally; });
    HallEntry e = Entry(replay.end.score, file);
    e.combo = tally.bestCombo;
    e.pierce = tally.bestPierce;
    return e;
}

// A round of 61 seconds of 20 ticks each, as a round is played: its check takes as long
// as a real one.
Replay FullLengthRound(const std::string& dataDir) {
    Replay r = test::ShortRound(dataDir);
    // Replaces the short round's events with one press, 61 * 20 = 1220 timer events and one
    // release after the 31st of them, 1222 events in all. The second bit is set at i = 19, 39 and
    // so on up to 1219, which makes 61 seconds.
    r.events = {kPressButton};
    for (int i = 0; i < 61 * 20; ++i) {
        r.events.push_back(kTimerEvent | kTimerTickBit | (i % 20 == 19 ? kTimerSecondBit : 0));
        if (i == 30) r.events.push_back(kReleaseButton);
    }
    // The end copied from the short round no longer fits the new events, so it is replaced by the
    // one that playing them gives. Without this the replay would fail its own check.
    r.end = CheckReplay(r, dataDir).outcome.end;
    return r;
}

// The table's lines, each split at its tabs.
std::vector<std::vector<std::string>> Rows(const std::string& text) {
    // Splits without undoing any escape, so a raw tab or line feed in a printed value shows up as
    // an extra field or row. Empty fields are kept: "a\t\tb\n" gives three. Text after the last
    // line feed is dropped, and the heading line is row 0.
    std::vector<std::vector<std::string>> rows;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1) {
        std::vector<std::string> fields;
        const std::string line = text.substr(at, end - at);
        std::size_t from = 0;
        for (std::size_t tab; (tab = line.find('\t', from)) != std::string::npos; from = tab + 1)
            fields.push_back(line.substr(from, tab - from));
        fields.push_back(line.substr(from));
        rows.push_back(fields);
    }
    return rows;
}

} // namespace

TEST_F(HallOfFame, RoundsPlayedToTheirEndEnterTheTableVerifiedAndTheHistory) {
    OpenForm();
    PlayARound();
    PlayARound();
    // The size is tested first because AllChecked() is also true before any round has entered. The
    // checks run later from the event loop, so both need waiting for.
    ASSERT_TRUE(WaitFor([&] { return form->hall().Table().size() == 2 && AllChecked(); }));
    const std::vector<HallEntry>& table = form->hall().Table();
    // Either round may have scored more, so only the order is tested, not which round is on top.
    EXPECT_GE(table[0].score, table[1].score);
    for (const HallEntry& e : table) {
        EXPECT_EQ(e.verdict, Verdict::Verified) << e.replay;
        EXPECT_EQ(ReadReplayFile(form->hall().ReplayPath(e)).end.score, e.score);
    }
    // The history keeps the order of play, unlike the table. Its second line is therefore the last
    // round, whose figures the game still holds.
    const std::vector<HistoryLine>& history = form->hall().History();
    ASSERT_EQ(history.size(), 2u);
    EXPECT_EQ(history[1].score, Probe(*form).game().my.Score);
    EXPECT_EQ(history[1].drops, Probe(*form).game().Tally.drops);
    EXPECT_GT(history[1].drops, 0);
    EXPECT_EQ(ParseHistory(test::ReadBytes(Dat("history.txt"))), history) << "not on disk";

    const std::string scores = Scores();
    EXPECT_EQ(scores.substr(0, scores.find('\n')),
              "rank\tscore\tcombo\tpierce\tdate\tname\tverified\treplay file");
    EXPECT_NE(scores.find("1\t" + std::to_string(table[0].score) + "\t"), std::string::npos);
    // The replay path is the last column, so the line feed after it proves that nothing follows.
    EXPECT_NE(scores.find("\tverified\t" + form->hall().ReplayPath(table[1]) + "\n"),
              std::string::npos)
        << scores;
    EXPECT_EQ(SavedLine(523), std::to_string(Probe(*form).game().my.PlayCount)) << "the save file";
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
    EXPECT_EQ(hall->Chart()->HiScore(), Probe(*form).game().my.HiScore);
    EXPECT_TRUE(hall->Figures()->text().contains("Rounds played")) << "no lifetime figures";
    hall->reject();
    // The form may let go of the window only once the event loop runs, so the test waits rather
    // than looking at once.
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).hallWindow() == nullptr; }));

    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton); // START now holds the keys
    // The key goes to the button that has the focus, as a player's would, so it has to find its
    // way from there to the main window.
    QTest::keyClick(Probe(*form).Button1(), Qt::Key_H);
    EXPECT_EQ(Probe(*form).hallWindow(), nullptr) << "H opened the hall during a round";
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).game().Stopped; }));
    QTest::keyClick(Probe(*form).Button1(), Qt::Key_H);
    EXPECT_NE(Probe(*form).hallWindow(), nullptr) << "H did nothing after the round";
}

TEST_F(HallOfFame, WatchShowsTheSelectedRowInTheMainWindow) {
    const Replay replay = test::ShortRound(root);
    KeepEntries({Entry(900, "20270115-080000.rep"), Entry(100, "20270115-080001.rep")}, replay);
    OpenForm();
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // The second row is chosen so that a Watch button which took the first row regardless would
    // fail on the title below.
    hall->Table()->selectRow(1);
    QTest::mouseClick(hall->WatchButton(), Qt::LeftButton);
    ASSERT_NE(Probe(*form).watchedGame(), nullptr);
    EXPECT_TRUE(form->windowTitle().endsWith("20270115-080001.rep"))
        << form->windowTitle().toStdString();
    // Watching closes the records window by itself; the test never calls reject() here.
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).hallWindow() == nullptr; }));
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).watchedGame()->Stopped; }));
}

TEST_F(HallOfFame, AReplayThatNoLongerGivesItsScoreIsMarkedAndStays) {
    Replay replay = test::ShortRound(root);
    KeepEntries({Entry(replay.end.score, "20270115-080000.rep")}, replay);
    replay.end.score += 5; // as if the rules had changed since the round was played
    // Overwrites the file KeepEntries() wrote. The events are unchanged, so playing them ends 5
    // points below the end the file now states, while the table still holds the score without the
    // 5.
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
    SettingsFile settings(root + "/dorobera.ini", stderr);
    form->KeepChoicesIn(settings);
    // Reads the file through a new SettingsFile each time, so it tells what is on disk and not
    // what the form's own settings object remembers.
    auto told = [&] { return SettingsFile(root + "/dorobera.ini", stderr).Loaded().name; };
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // A tab would split the name's column in hall.txt, and U+202E turns the direction of the text
    // after it. The two together must come out as a single space.
    hall->Table()->item(0, HallWindow::kName)->setText(QStringLiteral("ドロベラ\t\u202EKing"));
    EXPECT_EQ(form->hall().Table()[0].name, "ドロベラ King");
    EXPECT_EQ(told(), "ドロベラ King") << "kept as it was given";
    EXPECT_NE(test::ReadBytes(Dat("hall.txt")).find("\tドロベラ King\n"), std::string::npos);
    hall->reject();
    ASSERT_TRUE(WaitFor([&] { return Probe(*form).hallWindow() == nullptr; }));
    EXPECT_EQ(told(), "ドロベラ King");
    PlayARound();
    // The history starts empty here, since KeepEntries() writes none, so one line means the new
    // round has been taken in. The loop below then covers its entry beside the renamed one.
    ASSERT_TRUE(WaitFor([&] { return form->hall().History().size() == 1; }));
    for (const HallEntry& e : form->hall().Table())
        EXPECT_EQ(e.name, "ドロベラ King");
    form.reset(); // before the settings it keeps the choices in
}

TEST_F(HallOfFame, ClearAsksKeepsACopyAsideAndLeavesTheSaveFile) {
    KeepEntries({Entry(900, "20270115-080000.rep")}, test::ShortRound(root));
    OpenForm();
    const std::string saved = test::ReadBytes(Dat("my.dat"));
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    {
        // The inner scope ends this answerer before the one that says Yes is made, so the two
        // never compete for a box.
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
    // An empty table has to remain, not a missing file: deleting hall.txt is what the test of the
    // older best round does to have best.rep taken in anew.
    EXPECT_EQ(test::ReadBytes(Dat("hall.txt")), FormatHallTable({})) << "no empty table left";
    int kept = 0;
    for (const auto& entry : fs::directory_iterator(Dat("")))
        if (entry.path().filename().string().starts_with("cleared-")) {
            // Exactly one such folder may exist at the end, which also proves that the answer No
            // set nothing aside.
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
    // With a change of 0 the replay gives its stated score and becomes one entry. With 7 added the
    // stated end is wrong and the hall stays empty.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scoreChange);
        // The first case leaves a table and a replay behind. Both must go, or the second case
        // would start from a hall that already has its entry.
        fs::remove_all(Dat("hall"));
        fs::remove(Dat("hall.txt"));
        Replay best = test::ShortRound(root);
        best.end.score += c.scoreChange;
        WriteReplayFile(Dat("best.rep"), best);
        OpenForm();
        ASSERT_NE(OpenHall(), nullptr);
        // Asserted without waiting: the older round has been played and judged by the time the
        // records window is there.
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
    // Gives the event loop time to bring up a message, so that an empty list means the table was
    // not read before the hall was opened.
    QTest::qWait(200);
    EXPECT_TRUE(boxes.texts.empty()) << "the hall of fame was read at start-up";
    EXPECT_TRUE(fs::exists(Dat("hall.txt")));
    ASSERT_NE(OpenHall(), nullptr);
    ASSERT_TRUE(WaitFor([&] { return !boxes.texts.empty(); }));
    EXPECT_TRUE(boxes.texts[0].contains("hall.txt")) << boxes.texts[0].toStdString();
    EXPECT_TRUE(boxes.texts[0].contains("hall.txt.damaged")) << boxes.texts[0].toStdString();
    // The damaged file is kept byte for byte, so the player can still rescue what is in it.
    EXPECT_EQ(test::ReadBytes(Dat("hall.txt.damaged")), "not a hall of fame\n");
    EXPECT_TRUE(form->hall().Table().empty());
}

// Whatever was changed by hand since the check, the records window and --scores never
// say "verified" for it: the entry is checked again, and --scores writes nothing.
TEST_F(HallOfFame, AVerdictStandsOnlyForTheFiguresAndTheReplayItWasGivenFor) {
    OpenForm();
    PlayARound();
    ASSERT_TRUE(WaitFor([&] { return form->hall().Table().size() == 1 && AllChecked(); }));
    ASSERT_EQ(form->hall().Table()[0].verdict, Verdict::Verified);
    // The window is closed before the files are edited, so that it neither holds the old table in
    // memory nor writes over the changes.
    form.reset();
    const std::string table = test::ReadBytes(Dat("hall.txt"));
    const HallEntry kept = ParseHallTable(table).at(0);
    const std::string replayPath = HallReplayPath(root, kept.replay);
    const std::string replay = test::ReadBytes(replayPath);
    // Makes a case's action from a change to one entry. The change is captured by value because
    // the parameter is gone when the action runs; the kept entry is a local of the test and can be
    // referred to. Each action starts from the unedited entry.
    const auto edited = [&](auto change) {
        return [&, change] {
            std::vector<HallEntry> t = {kept};
            change(t[0]);
            test::WriteBytes(Dat("hall.txt"), FormatHallTable(t));
        };
    };
    // The entry as the first form of the table kept it: verified, and nothing to prove it.
    const auto firstForm = [&](std::int32_t score) {
        // The score is copied into the action for the same reason as the change above.
        return [&, score] {
            test::WriteBytes(Dat("hall.txt"),
                             "dorobera hall of fame 1\n" + std::to_string(score) + "\t" +
                                 std::to_string(kept.combo) + "\t" + std::to_string(kept.pierce) +
                                 "\t" + IsoTime(kept.when) + "\tverified\t" + kept.checkedBy +
                                 "\t" + kept.replay + "\t" + kept.name + "\n");
        };
    };
    std::string broken = replay;
    // Flips the lowest bit of the last byte. The file keeps its length and the rest of its
    // content, so the checksum alone can tell.
    broken.back() = char(broken.back() ^ 0x01);
    // The verdict is the one a new check must reach, not the one written in the file. An edited
    // verdict word therefore ends as verified again, since the figures and the replay still agree.
    const struct {
        const char* name;
        std::function<void()> change;
        Verdict verdict;
    } cases[] = {
        {"nothing changed", [] {}, Verdict::Verified},
        {"the score edited to 999", edited([](HallEntry& e) { e.score = 999; }), Verdict::Mismatch},
        {"the combo edited", edited([](HallEntry& e) { ++e.combo; }), Verdict::Mismatch},
        {"the pierce chain edited", edited([](HallEntry& e) { ++e.pierce; }), Verdict::Mismatch},
        {"the verdict word edited", edited([](HallEntry& e) { e.verdict = Verdict::Mismatch; }),
         Verdict::Verified},
        {"the replay replaced by another round's",
         [&] {
             // This is a sound replay of a different round, so it must give a mismatch and not
             // count as damaged.
             fs::copy_file(DOROBERA_GOLDEN_REPLAYS "/pierce.rep", replayPath,
                           fs::copy_options::overwrite_existing);
         },
         Verdict::Mismatch},
        {"the replay deleted", [&] { fs::remove(replayPath); }, Verdict::ReplayMissing},
        {"the replay's checksum broken", [&] { test::WriteBytes(replayPath, broken); },
         Verdict::ReplayDamaged},
        {"the first form of the table", firstForm(kept.score), Verdict::Verified},
        {"the first form with the score edited", firstForm(999), Verdict::Mismatch},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Both files are put back first, because earlier cases edit the table and replace, delete
        // or break the replay.
        test::WriteBytes(Dat("hall.txt"), table);
        test::WriteBytes(replayPath, replay);
        c.change();
        // Taken after the change and before the printing, since it is the edited table that
        // --scores must leave as it found it.
        const std::string before = test::ReadBytes(Dat("hall.txt"));
        const std::vector<std::vector<std::string>> rows = Rows(Scores());
        ASSERT_EQ(rows.size(), 2u);
        // Row 0 is the heading, and field 6, counted from 0, is the "verified" column.
        EXPECT_EQ(rows[1][6], VerdictWord(c.verdict));
        EXPECT_EQ(test::ReadBytes(Dat("hall.txt")), before) << "--scores wrote the table";

        OpenForm();
        HallWindow* hall = OpenHall();
        ASSERT_NE(hall, nullptr);
        // Looked at before the event loop has run a check. Where the outcome is Verified the word
        // may rightly stand from the start, so those cases are left out.
        if (c.verdict != Verdict::Verified) {
            EXPECT_NE(hall->Table()->item(0, HallWindow::kVerified)->text(),
                      HallWindow::VerdictText(Verdict::Verified))
                << "shown verified before the check";
        }
        ASSERT_TRUE(WaitFor([&] { return AllChecked(); }));
        EXPECT_EQ(hall->Table()->item(0, HallWindow::kVerified)->text(),
                  HallWindow::VerdictText(c.verdict));
        // Unlike --scores, the window writes its verdict back. What it wrote must stand by itself
        // for the entry and the replay's present state, even when that state is missing or
        // damaged.
        const HallEntry now = ParseHallTable(test::ReadBytes(Dat("hall.txt"))).at(0);
        EXPECT_EQ(now.verdict, c.verdict);
        EXPECT_TRUE(VerdictStands(now, ReadHallReplay(replayPath).state, now.checkedBy));
        form.reset();
    }
    EXPECT_NE(HallWindow::VerdictText(Verdict::ReplayDamaged),
              HallWindow::VerdictText(Verdict::ReplayMissing));
}

// The real program, without a display, in a folder whose name holds a tab, a line feed,
// a backslash and a control character: one row an entry, each checked before it is
// printed, and nothing written.
TEST_F(HallOfFame, ScoresOfTheRealProgramKeepOneRowAnEntryAndCheckFirst) {
    // The literal is split because a hex escape takes in every hex digit after it: "\x01e" would
    // be one character and not a control character followed by an e.
    const fs::path odd = fs::path(root) / "a\tb\nc\\d\x01"
                                          "e";
    fs::create_directories(odd);
    for (const char* part : {"cg", "dat"})
        fs::copy(fs::path(root) / part, odd / part, fs::copy_options::recursive);
    // The program is copied in beside its data, so that the replay paths it prints run through the
    // odd folder name.
    fs::copy_file(fs::path(DOROBERA_BUILD_DIR) / "dorobera", odd / "dorobera");
    const Replay replay = test::ShortRound(root);
    HallEntry good = EntryOf(replay, root, "20270115-080000.rep");
    HallEntry wrong = good;
    // One more than playing the replay gives, so this entry must come out as a mismatch although
    // its score is right. It is a second later than the good one and is expected below it.
    wrong.combo += 1;
    wrong.when += 1;
    wrong.replay = "20270115-080001.rep";
    wrong.name = "名前\\x";
    fs::create_directories(odd / "dat/hall");
    for (const HallEntry& e : {good, wrong})
        WriteReplayFile(HallReplayPath(odd.string(), e.replay), replay);
    const std::string table = FormatHallTable({good, wrong});
    test::WriteBytes((odd / "dat/hall.txt").string(), table);

    QProcess program;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The tests' own display settings would be inherited otherwise, and the program could lean on
    // them.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        env.remove(QString::fromLatin1(name));
    program.setProcessEnvironment(env);
    program.start(QString::fromStdString((odd / "dorobera").string()), {"--scores"});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0) << program.readAllStandardError().toStdString();
    const std::vector<std::vector<std::string>> rows =
        Rows(program.readAllStandardOutput().toStdString());
    ASSERT_EQ(rows.size(), 3u);
    // The folder name as it must be printed: tab, line feed and backslash become two characters
    // each, and the control character becomes the four characters \x01, followed by the plain e.
    const std::string folder = root + "/a\\tb\\nc\\\\d\\x01e/dat/hall/";
    EXPECT_EQ(rows[1],
              (std::vector<std::string>{"1", std::to_string(good.score), std::to_string(good.combo),
                                        std::to_string(good.pierce), IsoTime(good.when), "Taro",
                                        "verified", folder + good.replay}));
    ASSERT_EQ(rows[2].size(), 8u);
    EXPECT_EQ(rows[2][5], "名前\\\\x");
    EXPECT_EQ(rows[2][6], "mismatch");
    EXPECT_EQ(rows[2][7], folder + wrong.replay);
    EXPECT_EQ(test::ReadBytes((odd / "dat/hall.txt").string()), table);
}

TEST(HallScores, EscapedFieldsHoldNoControlCharacterAndReadBackOneWay) {
    // The text with a NUL is built with its length, 9, since it would end at the NUL otherwise.
    // Doubling the backslash keeps a typed \x41 apart from an escaped byte, and whatever has no
    // short form is written out byte by byte, also each byte of a UTF-8 sequence.
    const struct {
        std::string text, escaped;
    } cases[] = {
        {"/home/p/dorobera", "/home/p/dorobera"},
        {"山田/ドロベラ", "山田/ドロベラ"},
        {"a\tb\nc\rd\\e", "a\\tb\\nc\\rd\\\\e"},
        {std::string("a\0b\x1B[31m\x7F", 9), "a\\x00b\\x1B[31m\\x7F"},
        {"C1 \xC2\x9B and Latin-1 \xE9", "C1 \\xC2\\x9B and Latin-1 \\xE9"},
        {"\u202Eoverride \u2066isolate \u2028line", "\\xE2\\x80\\xAEoverride "
                                                    "\\xE2\\x81\\xA6isolate \\xE2\\x80\\xA8line"},
        {"\\x41 stays apart from A", "\\\\x41 stays apart from A"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(EscapedField(c.text), c.escaped) << c.text;
}

// A round started while entries wait for their check plays with no check in between:
// the checks stop at the round's START and go on once it is over.
TEST_F(HallOfFame, NoCheckRunsWhileARoundIsInPlay) {
    // Full-length rounds make each check slow enough that some of the nine entries are still
    // waiting when the second round starts.
    const Replay replay = FullLengthRound(root);
    std::vector<HallEntry> entries;
    static const char* const kFiles[] = {
        "20270115-080000.rep", "20270115-080001.rep", "20270115-080002.rep",
        "20270115-080003.rep", "20270115-080004.rep", "20270115-080005.rep",
        "20270115-080006.rep", "20270115-080007.rep", "20270115-080008.rep"};
    for (const char* file : kFiles) {
        entries.push_back(EntryOf(replay, root, file));
        // Sets the entries 1 to 9 seconds after the common time, so that no two share a moment.
        entries.back().when += std::int64_t(entries.size());
    }
    KeepEntries(entries, replay);
    OpenForm();
    PlayARound();
    // The round-end screen: the checks begin. START again at once.
    QTest::mouseClick(Probe(*form).Button1(), Qt::LeftButton);
    ASSERT_FALSE(Probe(*form).game().Stopped);
    const auto unchecked = [&] {
        return std::count_if(form->hall().Table().begin(), form->hall().Table().end(),
                             [](const HallEntry& e) { return e.verdict == Verdict::Unchecked; });
    };
    const auto waiting = unchecked();
    // If the checks had all finished by now, the loop below would pass without proving anything.
    ASSERT_GT(waiting, 1) << "all checked before the second round began";
    const std::string table = test::ReadBytes(Dat("hall.txt"));
    while (!Probe(*form).game().Stopped) {
        ASSERT_EQ(unchecked(), waiting) << "a check ran in the round";
        ASSERT_EQ(test::ReadBytes(Dat("hall.txt")), table) << "a verdict written in the round";
        // Runs the event loop, which the round needs to go on and in which a check would get its
        // chance to run.
        QTest::qWait(20);
    }
    ASSERT_TRUE(WaitFor([&] { return AllChecked(); }));
    for (const HallEntry& e : form->hall().Table())
        EXPECT_EQ(e.verdict, Verdict::Verified) << e.replay;
}

// After Clear..., the older best.rep that became the first entry stays out for good.
TEST_F(HallOfFame, ClearIsFinalTheOlderBestRoundIsTakenInOnce) {
    WriteReplayFile(Dat("best.rep"), test::ShortRound(root));
    OpenForm();
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    ASSERT_EQ(form->hall().Table().size(), 1u);
    test::BoxAnswerer yes;
    yes.answer = QMessageBox::Yes;
    QTest::mouseClick(hall->ClearButton(), Qt::LeftButton);
    EXPECT_TRUE(form->hall().Table().empty());
    form.reset();

    // Reads the folder without a window first, so that an entry coming back could not be blamed on
    // the form.
    HallKeeper keeper(root, root, "next");
    keeper.Load();
    EXPECT_TRUE(keeper.Table().empty());
    OpenForm();
    ASSERT_NE(OpenHall(), nullptr);
    EXPECT_TRUE(form->hall().Table().empty()) << "best.rep taken in again";
    // The file is still there, so the empty table is not merely the result of having nothing to
    // take in.
    EXPECT_TRUE(fs::exists(Dat("best.rep")));
}

// hall.txt moved away by the player: every replay of it stays, also once the next
// round has written a table of its own and the hall is read again.
TEST_F(HallOfFame, ATableMovedAwayCostsNoReplay) {
    const Replay replay = test::ShortRound(root);
    KeepEntries({Entry(900, "20270115-080000.rep"), Entry(800, "20270115-080001.rep")}, replay);
    fs::rename(Dat("hall.txt"), root + "/hall.txt.mine");
    OpenForm();
    PlayARound();
    ASSERT_TRUE(WaitFor([&] { return form->hall().Table().size() == 1 && AllChecked(); }));
    // Opening a second window makes the hall read the new table from disk. That table names
    // neither of the two older replays, which is when a clean-up by the table would delete them.
    form.reset();
    OpenForm();
    ASSERT_NE(OpenHall(), nullptr);
    EXPECT_EQ(form->hall().Table().size(), 1u);
    for (const char* file : {"20270115-080000.rep", "20270115-080001.rep"})
        EXPECT_EQ(ReadReplayFile(HallReplayPath(root, file)), replay) << file;
}

// The game closed with the records window open: the window goes with it, and nothing of
// it reaches the game's window as it is taken apart.
TEST_F(HallOfFame, ClosingWithTheRecordsWindowOpenReachesNothingGone) {
    KeepEntries({Entry(900, "20270115-080000.rep")}, test::ShortRound(root));
    OpenForm();
    const std::string kept = root + "/dorobera.ini";
    SettingsFile settings(kept, stderr);
    form->KeepChoicesIn(settings);
    HallWindow* hall = OpenHall();
    ASSERT_NE(hall, nullptr);
    // Turns null when the window is destroyed, whereas the plain pointer would dangle and tell
    // nothing.
    QPointer<HallWindow> watched(hall);
    hall->Table()->item(0, HallWindow::kName)->setText(QStringLiteral("Hanako"));
    EXPECT_EQ(SettingsFile(kept, stderr).Loaded().name, "Hanako");
    // With the file gone, any name stored while the form is destroyed would create it again and be
    // seen below.
    fs::remove(kept);
    form.reset();
    EXPECT_TRUE(watched.isNull());
    QTest::qWait(50); // any deferred deletion or timer would run here
    EXPECT_FALSE(fs::exists(kept)) << "a name was kept as the window was taken apart";
}
