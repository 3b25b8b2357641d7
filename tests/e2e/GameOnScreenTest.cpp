// The built program on a real X display: only what a player does (mouse and keys through
// XTEST, the window manager's close request) and only what a player or the file system
// sees (the window, its caption, the screen, the files the game writes).

#include "Desktop.h"
#include "GameCopy.h"
#include "Pixels.h"
#include "VirtualScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

const std::string kBoxTitle = "ぺるぷる5";
const std::string kStartCaption = "ver1.1";
const QRect kField(0, 0, 400, 300);
const QPoint kLetteringAt(74, 134);
const QPoint kStartButton(200, 316);
// Away from the pipe's column, so the pointer hides nothing the tests look at.
const QPoint kFieldSpot(60, 230);

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout,
               std::chrono::milliseconds step = 100ms) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        if (condition()) return true;
        if (Clock::now() >= deadline) return false;
        std::this_thread::sleep_for(step);
    }
}

double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// "プレー回数: " + count + "回" in Shift-JIS.
std::string PlayCountLine(int count) {
    return "\x83\x76\x83\x8c\x81\x5b\x89\xf1\x90\x94: " + std::to_string(count) + "\x89\xf1";
}

std::vector<std::string> Lines(const std::vector<std::string>& all, size_t from, size_t to) {
    return {all.begin() + static_cast<long>(from - 1), all.begin() + static_cast<long>(to)};
}

class ScreenEnvironment : public testing::Environment {
  public:
    void SetUp() override {
        // ctest hands every test the offscreen platform; the game must meet the X server.
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        setenv("ALSOFT_DRIVERS", "null", 1);
        screen_.Start((fs::current_path() / "e2e-xvfb.log").string());
    }
    void TearDown() override { screen_.Stop(); }

  private:
    VirtualScreen screen_;
};

[[maybe_unused]] const testing::Environment* const kScreen =
    testing::AddGlobalTestEnvironment(new ScreenEnvironment);

class GameOnScreen : public testing::Test {
  protected:
    void TearDown() override {
        if (!HasFailure()) return;
        game_.Keep();
        if (main_)
            CaptureWindow(main_).save(
                QString::fromStdString((game_.Folder() / "last-screen.png").string()));
        std::fprintf(stderr, "kept the game folder for a look: %s\n", game_.Folder().c_str());
    }

    void WriteSave(const Records& records) {
        saveLines_ = FixtureSaveLines(records);
        WriteBytes(game_.SaveFile(), JoinCrLf(saveLines_));
    }

    // Starts the game and waits for its window; false when none appears.
    bool Launch() {
        main_ = 0;
        game_.Launch();
        WaitUntil(
            [&] {
                const std::vector<WindowId> windows = VisibleWindowsOf(game_.Process().Pid());
                if (!windows.empty()) main_ = windows.front();
                return main_ != 0 || !game_.Process().Running();
            },
            30s);
        return main_ != 0 && game_.Process().Running();
    }

    // Screen position of a point of the window's client area.
    QPoint OnScreen(const QPoint& client) const {
        const std::optional<Geometry> g = WindowGeometry(main_);
        return g ? QPoint(g->x, g->y) + client : client;
    }

    void PointAt(const QPoint& client) {
        const QPoint p = OnScreen(client);
        MoveMouse(p.x(), p.y());
    }

    QImage Shot() const { return CaptureWindow(main_); }
    std::string Caption() const { return WindowName(main_); }

    std::optional<WindowId> OpenBox() {
        for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
            if (w != main_ && WindowName(w) == kBoxTitle) return w;
        return std::nullopt;
    }

    bool MainWindowShown() {
        const std::vector<WindowId> windows = VisibleWindowsOf(game_.Process().Pid());
        return std::find(windows.begin(), windows.end(), main_) != windows.end();
    }

    // Waits for the message box, points at it and lets it take the keys.
    std::optional<WindowId> WaitForBox() {
        std::optional<WindowId> box;
        if (!WaitUntil([&] { return (box = OpenBox()).has_value(); }, 10s)) return std::nullopt;
        if (const std::optional<Geometry> g = WindowGeometry(*box)) MoveMouse(g->x + 12, g->y + 8);
        WaitUntil([&] { return FocusedWindow() == box; }, 5s);
        return box;
    }

    bool WaitForBoxGone() {
        return WaitUntil([&] { return !OpenBox().has_value(); }, 10s);
    }

    // Closes the window as a window manager would and waits for the program to end.
    bool CloseAndWaitForExit() {
        return SendCloseRequest(main_) && game_.Process().WaitForExit(30s);
    }

    std::vector<std::string> SavedLines(bool* crlf = nullptr) const {
        return SplitCrLf(ReadBytes(game_.SaveFile()), crlf);
    }
    std::vector<std::string> ReportLines(bool* crlf = nullptr) const {
        return SplitCrLf(ReadBytes(game_.ReportFile()), crlf);
    }

    GameCopy game_;
    WindowId main_ = 0;
    std::vector<std::string> saveLines_;
};

// A round from the title to TIME UP, then the close through the window manager.
class RoundOnScreen : public GameOnScreen {
  protected:
    struct Drop {
        double at;
        QPoint centre;
    };

    // Holds the left button until the gauge is well past x 100; the run lengths seen.
    std::vector<int> ChargeGauge() {
        std::vector<int> runs;
        PointAt(kFieldSpot);
        PressButton(1);
        WaitUntil(
            [&] {
                const QImage shot = Shot();
                runs.push_back(shot.isNull() ? 0 : RunLength(shot, 10, 15, IsColorful));
                return 10 + runs.back() >= 115;
            },
            8s, 50ms);
        ReleaseButton(1);
        return runs;
    }

    // Where the dropping is seen in the pipe's column while it falls.
    std::vector<Drop> WatchDropping() {
        std::vector<Drop> seen;
        const auto start = Clock::now();
        WaitUntil(
            [&] {
                const QImage shot = Shot();
                if (auto c = CentreOf(shot, QRect(140, 50, 120, 250), IsBrown, 150))
                    seen.push_back({SecondsSince(start), *c});
                return seen.size() >= 2 && seen.back().centre.y() - seen.front().centre.y() >= 80;
            },
            3s, 0ms);
        return seen;
    }

    int MostGasSeen() {
        int most = 0;
        WaitUntil(
            [&] {
                most = std::max(most, CountPixels(Shot(), QRect(150, 30, 100, 90), IsYellowish));
                return most >= 400;
            },
            1500ms, 0ms);
        return most;
    }

    static int TimeUpWhite(const QImage& shot) {
        return CountPixels(shot, QRect(0, 72, 400, 50), IsWhite);
    }
};

TEST_F(RoundOnScreen, PlaysFromTitleThroughTimeUpAndSavesOnClose) {
    const Records before{1234, 41, 5, 3};
    WriteSave(before);
    ASSERT_TRUE(Launch()) << "no game window";

    // The window: centred, its client area, the start caption.
    const std::optional<Geometry> g = WindowGeometry(main_);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->width, 401);
    EXPECT_EQ(g->height, 333);
    EXPECT_NEAR(g->x + g->width / 2.0, VirtualScreen::kWidth / 2.0, 2.0);
    EXPECT_NEAR(g->y + g->height / 2.0, VirtualScreen::kHeight / 2.0, 2.0);
    EXPECT_EQ(Caption().rfind(kStartCaption, 0), 0u) << Caption();

    // The title: the last lettering picture types in over the title picture.
    const QImage lettering(QString::fromStdString((game_.Folder() / "cg/moji.bmp").string()));
    const QImage title(QString::fromStdString((game_.Folder() / "cg/bak.bmp").string()));
    ASSERT_FALSE(lettering.isNull());
    ASSERT_LT(ShareMatching(title, kLetteringAt, lettering), 0.8)
        << "the lettering must differ from the picture under it for this to show anything";
    double lettered = 0;
    EXPECT_TRUE(WaitUntil(
        [&] { return (lettered = ShareMatching(Shot(), kLetteringAt, lettering)) >= 0.98; }, 10s))
        << "share of the lettering on screen: " << lettered;

    // START: the round runs, the caption counts the ticks of each second.
    PointAt(kStartButton);
    ClickButton(1);
    const auto roundStart = Clock::now();
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();
    std::this_thread::sleep_until(roundStart + 2500ms);
    const std::string caption = Caption();
    ASSERT_EQ(caption.rfind("FLM:", 0), 0u) << caption;
    const int ticks = std::atoi(caption.c_str() + 4);
    EXPECT_GE(ticks, 12) << caption;
    EXPECT_LE(ticks, 19) << caption;

    const QImage playing = Shot();
    EXPECT_GE(CountPixels(playing, kField, IsBlack), 400 * 300 * 7 / 10) << "field not cleared";
    EXPECT_GE(CountPixels(playing, QRect(250, 10, 150, 60), IsLight), 150) << "head-up lines";
    EXPECT_GE(CountPixels(playing, QRect(300, 283, 100, 16), IsLight), 20) << "gas line";

    // A held left button charges the gauge; its release drops a dropping down the middle.
    const std::vector<int> runs = ChargeGauge();
    ASSERT_FALSE(runs.empty());
    EXPECT_GE(10 + runs.back(), 115) << "gauge after the hold";
    EXPECT_LT(runs.front() + 30, runs.back()) << "the gauge did not grow while held";
    const std::vector<Drop> drops = WatchDropping();
    ASSERT_GE(drops.size(), 2u) << "no dropping seen falling";
    for (const Drop& d : drops)
        EXPECT_NEAR(d.centre.x(), 200, 15) << "at " << d.at << " s";
    for (size_t i = 1; i < drops.size(); ++i)
        EXPECT_GE(drops[i].centre.y(), drops[i - 1].centre.y() - 5) << "rose at " << drops[i].at;
    EXPECT_GE(drops.back().centre.y() - drops.front().centre.y(), 80);

    // A right click spends the gas: a cloud at the pipe.
    const int gasBefore = CountPixels(Shot(), QRect(150, 30, 100, 90), IsYellowish);
    PointAt(kFieldSpot);
    ClickButton(3);
    const int gas = MostGasSeen();
    EXPECT_LT(gasBefore, 100);
    EXPECT_GE(gas, 400) << "no gas cloud at the pipe";

    // TIME UP after the 60 seconds of the round, over a field that no longer changes.
    std::this_thread::sleep_until(roundStart + 56s);
    QImage end;
    ASSERT_TRUE(WaitUntil(
        [&] { return TimeUpWhite(end = Shot()) >= 500; },
        std::chrono::duration_cast<std::chrono::milliseconds>(roundStart + 85s - Clock::now()),
        250ms))
        << "no TIME UP";
    const double roundLength = SecondsSince(roundStart);
    EXPECT_GE(roundLength, 59.0);
    EXPECT_LE(roundLength, 75.0);
    const std::optional<QPoint> words = CentreOf(end, QRect(0, 72, 400, 50), IsWhite, 500);
    ASSERT_TRUE(words);
    EXPECT_NEAR(words->x(), 200, 15) << "TIME UP not centred";
    std::this_thread::sleep_for(1s);
    EXPECT_TRUE(SameInside(end, Shot(), kField)) << "the field still changes after TIME UP";
    EXPECT_EQ(Caption().rfind("FLM:", 0), 0u) << Caption();

    // The round is on disk before any close: a crash or a lost display from here on
    // cannot take it.
    EXPECT_TRUE(WaitUntil(
        [&] {
            const std::vector<std::string> lines = SavedLines();
            return lines.size() == 525 && lines[522] == std::to_string(before.playCount + 1);
        },
        5s))
        << "the finished round is not in the save file";
    EXPECT_EQ(ReportLines().size() > 1 ? ReportLines()[1] : "",
              PlayCountLine(before.playCount + 1));

    // The round is kept as a replay beside the save file, the first one as the best one
    // too; played again with no display, it ends on the very same score, records and
    // round-end screen, and prints the score the file holds.
    const fs::path lastReplay = game_.Folder() / "dat" / "last.rep";
    ASSERT_TRUE(WaitUntil([&] { return fs::exists(lastReplay); }, 5s)) << "no last.rep";
    const std::string replay = ReadBytes(lastReplay);
    EXPECT_EQ(ReadBytes(game_.Folder() / "dat" / "best.rep"), replay);
    ASSERT_GE(replay.size(), 78u);
    std::uint32_t score = 0; // little-endian, 32 bytes before the end
    for (int i = 3; i >= 0; --i)
        score = score << 8 | static_cast<unsigned char>(replay[replay.size() - 32 + size_t(i)]);
    const CommandResult verified =
        RunCommand({"env", "-u", "DISPLAY", (game_.Folder() / "dorobera").string(),
                    "--verify-replay", lastReplay.string()},
                   60s);
    EXPECT_EQ(verified.status, 0) << verified.out;
    EXPECT_EQ(verified.out.rfind("score: " + std::to_string(score) + "\n", 0), 0u) << verified.out;
    EXPECT_NE(verified.out.find("matches the recording"), std::string::npos) << verified.out;

    // The close request saves: one more round played, every reserved field as loaded.
    ASSERT_TRUE(CloseAndWaitForExit()) << "the game did not end on the close request";
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    bool crlf = false;
    const std::vector<std::string> saved = SavedLines(&crlf);
    ASSERT_EQ(saved.size(), 525u);
    EXPECT_TRUE(crlf);
    EXPECT_EQ(FirstDifference(Lines(saved, 1, 521), Lines(saveLines_, 1, 521)), "");
    EXPECT_GE(std::stoi(saved[521]), before.hiScore);
    EXPECT_EQ(saved[522], std::to_string(before.playCount + 1));
    EXPECT_GE(std::stoi(saved[523]), before.maxCombo);
    EXPECT_GE(std::stoi(saved[524]), before.maxPierce);
    const std::vector<std::string> report = ReportLines(&crlf);
    ASSERT_EQ(report.size(), 10u) << "42 rounds unlock four story lines";
    EXPECT_TRUE(crlf);
    EXPECT_EQ(report[1], PlayCountLine(before.playCount + 1));
}

TEST_F(GameOnScreen, EnterOnTheTitleAsksBeforeZeroingTheRecords) {
    const Records before{900, 15, 8, 4};
    WriteSave(before);
    const std::string fixture = ReadBytes(game_.SaveFile());

    // No: the records stay, and the save writes the file back as it was.
    ASSERT_TRUE(Launch()) << "no game window";
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox()) << "Enter asked nothing";
    TapKey("Escape");
    ASSERT_TRUE(WaitForBoxGone());
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(FirstDifference(SavedLines(), saveLines_), "");
    EXPECT_TRUE(ReadBytes(game_.SaveFile()) == fixture) << "not written back byte for byte";
    ASSERT_GE(ReportLines().size(), 2u);
    EXPECT_EQ(ReportLines()[1], PlayCountLine(before.playCount));

    // No, then Yes: the hi-score, the play count and the best combo are zeroed.
    ASSERT_TRUE(Launch()) << "no game window on the second run";
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox());
    TapKey("Escape");
    ASSERT_TRUE(WaitForBoxGone());
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox()) << "the second Enter asked nothing";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone());
    ASSERT_TRUE(CloseAndWaitForExit());
    const std::vector<std::string> saved = SavedLines();
    ASSERT_EQ(saved.size(), 525u);
    EXPECT_EQ(FirstDifference(Lines(saved, 1, 521), Lines(saveLines_, 1, 521)), "");
    EXPECT_EQ(Lines(saved, 522, 525),
              (std::vector<std::string>{"0", "0", "0", std::to_string(before.maxPierce)}));
    ASSERT_GE(ReportLines().size(), 2u);
    EXPECT_EQ(ReportLines()[1], PlayCountLine(0));
}

// Once START has been clicked it keeps the keyboard: whatever the player clicks or types,
// Enter restarts the round and never asks to wipe the records.
TEST_F(GameOnScreen, StartKeepsTheKeysWhateverThePlayerClicksOrTypes) {
    const Records before{300, 20, 4, 2};
    WriteSave(before);
    ASSERT_TRUE(Launch()) << "no game window";
    PointAt(kStartButton);
    ClickButton(1);
    ASSERT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();

    struct Step {
        const char* what;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a left click on the field", [&] { PointAt(kFieldSpot), ClickButton(1); }},
        {"a right click on the field", [&] { PointAt(kFieldSpot), ClickButton(3); }},
        {"Tab", [] { TapKey("Tab"); }},
        {"Shift+Tab", [] { TapKey("shift+Tab"); }},
        {"the arrow keys", [] { TapKey("Left"), TapKey("Down"), TapKey("Right"), TapKey("Up"); }},
        {"a letter and Escape", [] { TapKey("a"), TapKey("Escape"); }},
    };
    int presses = 1;
    for (const Step& step : steps) {
        step.act();
        TapKey("Return");
        ++presses;
        std::this_thread::sleep_for(300ms);
        EXPECT_FALSE(OpenBox()) << "Enter after " << step.what << " opened a box";
        if (OpenBox()) TapKey("Escape");
    }
    TapKey("space");
    ++presses;
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(OpenBox());

    // Every press was a START: the play count tells how many rounds began.
    ASSERT_TRUE(CloseAndWaitForExit());
    const std::vector<std::string> saved = SavedLines();
    ASSERT_EQ(saved.size(), 525u);
    EXPECT_EQ(saved[522], std::to_string(before.playCount + presses));
    EXPECT_EQ(saved[521], std::to_string(std::max(before.hiScore, 0)));
}

// Ctrl+C, kill, logout and a closed terminal close the game as its close box does.
TEST_F(GameOnScreen, ClosingSignalsSaveTheRecordsLikeTheCloseBox) {
    const Records before{640, 9, 3, 1};
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(strsignal(signal));
        WriteSave(before);
        fs::remove(game_.ReportFile());
        ASSERT_TRUE(Launch()) << "no game window";
        PointAt(kStartButton);
        ClickButton(1);
        ASSERT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s));
        ASSERT_EQ(::kill(game_.Process().Pid(), signal), 0);
        ASSERT_TRUE(game_.Process().WaitForExit(30s)) << "still running after the signal";
        EXPECT_EQ(game_.Process().ExitCode(), 0);
        const std::vector<std::string> saved = SavedLines();
        ASSERT_EQ(saved.size(), 525u);
        EXPECT_EQ(saved[522], std::to_string(before.playCount + 1)) << "the round was lost";
        ASSERT_GE(ReportLines().size(), 2u) << "no report";
        EXPECT_EQ(ReportLines()[1], PlayCountLine(before.playCount + 1));
    }
}

TEST_F(GameOnScreen, SignalWhoseSaveFailsKeepsTheWindowAndASecondOneEndsIt) {
    WriteSave({50, 5, 1, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    fs::remove(game_.SaveFile());
    fs::create_directory(game_.SaveFile()); // the save cannot replace a folder

    ASSERT_EQ(::kill(game_.Process().Pid(), SIGTERM), 0);
    ASSERT_TRUE(WaitForBox()) << "no box for the failed save";
    EXPECT_TRUE(game_.Process().Running());
    EXPECT_TRUE(MainWindowShown());

    // A program that seems stuck still ends at the second signal.
    ASSERT_EQ(::kill(game_.Process().Pid(), SIGTERM), 0);
    ASSERT_TRUE(game_.Process().WaitForExit(10s));
    EXPECT_EQ(game_.Process().ExitCode(), -1) << "ended by the signal itself";
}

// A save that cannot be written asks before anything is lost: the default keeps the game
// open so the player can make room and close again; the other answer quits at once.
TEST_F(GameOnScreen, FailedSaveAsksAndTheDefaultKeepsTheGame) {
    WriteSave({60, 6, 2, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    fs::remove(game_.SaveFile());
    fs::create_directory(game_.SaveFile());

    ASSERT_TRUE(SendCloseRequest(main_));
    ASSERT_TRUE(WaitForBox()) << "no box for the failed save";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone());
    std::this_thread::sleep_for(1s);
    ASSERT_TRUE(game_.Process().Running()) << "the default answer ended the game";
    EXPECT_TRUE(MainWindowShown());

    ASSERT_TRUE(SendCloseRequest(main_));
    ASSERT_TRUE(WaitForBox()) << "the second close asked nothing";
    TapKey("alt+q"); // Quit without saving
    ASSERT_TRUE(game_.Process().WaitForExit(10s)) << "quitting without saving did not end it";
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    EXPECT_TRUE(fs::is_directory(game_.SaveFile()));
    for (const auto& entry : fs::directory_iterator(game_.SaveFile().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("my.dat."), std::string::npos)
            << "left behind: " << entry.path();
}

// A second copy on the same records would overwrite the first one's rounds: it says so
// and does not start.
TEST_F(GameOnScreen, SecondCopyOnTheSameRecordsRefusesToStart) {
    WriteSave({10, 2, 1, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    ChildProcess second;
    second.Start({(game_.Folder() / "dorobera").string()}, (game_.Folder() / "second.log").string(),
                 {"QT_QPA_PLATFORM=xcb", "ALSOFT_DRIVERS=null"});
    std::optional<WindowId> box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(second.Pid()))
                if (WindowName(w) == kBoxTitle) box = w;
            return box.has_value() || !second.Running();
        },
        30s));
    ASSERT_TRUE(box) << "the second copy said nothing";
    EXPECT_EQ(VisibleWindowsOf(second.Pid()).size(), 1u) << "it opened a game window too";
    if (const std::optional<Geometry> g = WindowGeometry(*box)) MoveMouse(g->x + 12, g->y + 8);
    WaitUntil([&] { return FocusedWindow() == box; }, 5s);
    TapKey("Return");
    ASSERT_TRUE(second.WaitForExit(10s));
    EXPECT_NE(second.ExitCode(), 0);
    EXPECT_TRUE(game_.Process().Running()) << "the first copy must play on";
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(game_.Process().ExitCode(), 0);
}

// Named pipes where the title picture, a sound and the save file belong: the game must
// not wait on them, but say what stands there and play on as for missing files.
TEST_F(GameOnScreen, NamedPipesInPlaceOfFilesNeitherHangNorStopTheGame) {
    for (const fs::path& file :
         {game_.Folder() / "cg" / "bak.bmp", game_.Folder() / "dat" / "start.wav",
          game_.Folder() / "dat" / "1.wav", game_.SaveFile()}) {
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
    }
    ASSERT_TRUE(Launch()) << "no game window: the start-up waits on a pipe";
    // The picture and the save file are reported one after the other; the sounds are
    // silent, as a missing sound is.
    for (const char* file : {"bak.bmp", "my.dat"}) {
        const std::optional<WindowId> box = WaitForBox();
        ASSERT_TRUE(box) << "no box for " << file;
        TapKey("Return");
        ASSERT_TRUE(WaitUntil([&] { return OpenBox() != box; }, 10s));
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(OpenBox()) << "a third box";
    PointAt(kStartButton);
    ClickButton(1); // start.wav is a pipe: the cue must not freeze the round
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();
    std::this_thread::sleep_for(1500ms);
    const std::string caption = Caption();
    EXPECT_GE(std::atoi(caption.c_str() + 4), 10) << "the round stalls: " << caption;
    // As for a missing file, the close writes a save file where the pipe stood.
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_TRUE(fs::is_regular_file(game_.SaveFile()));
    EXPECT_EQ(SavedLines().size(), 525u);
}

// Past a file-size limit the save fails like a full disk instead of killing the game.
TEST_F(GameOnScreen, FileSizeLimitFailsTheSaveWithoutKillingTheGame) {
    WriteSave({55, 4, 1, 1});
    const std::string fixture = ReadBytes(game_.SaveFile());
    game_.Launch({}, "ulimit -f 1"); // 1 kB: the 525 lines do not fit
    main_ = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            const std::vector<WindowId> w = VisibleWindowsOf(game_.Process().Pid());
            if (!w.empty()) main_ = w.front();
            return main_ != 0 || !game_.Process().Running();
        },
        30s));
    ASSERT_NE(main_, 0u) << "no game window";
    ASSERT_TRUE(SendCloseRequest(main_));
    ASSERT_TRUE(WaitForBox()) << "no box for the save that did not fit";
    EXPECT_TRUE(game_.Process().Running()) << "killed by the file-size limit";
    EXPECT_TRUE(ReadBytes(game_.SaveFile()) == fixture) << "the old records were touched";
    TapKey("alt+q");
    ASSERT_TRUE(game_.Process().WaitForExit(10s));
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    for (const auto& entry : fs::directory_iterator(game_.SaveFile().parent_path()))
        EXPECT_EQ(entry.path().filename().string().find("my.dat."), std::string::npos)
            << "left behind: " << entry.path();
}

// Without a sound device the game cannot start, but it tells the player how to play
// silently.
TEST_F(GameOnScreen, MissingSoundDeviceSaysHowToPlaySilently) {
    game_.Launch({"ALSOFT_DRIVERS=no-such-driver"});
    std::optional<WindowId> box;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
                if (WindowName(w) == kBoxTitle) box = w;
            return box.has_value() || !game_.Process().Running();
        },
        30s));
    ASSERT_TRUE(box) << "no fatal box";
    // The window is built while the device opens, but never shown without one.
    for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
        EXPECT_EQ(WindowName(w), kBoxTitle) << "a window besides the box is showing";
    if (const std::optional<Geometry> g = WindowGeometry(*box)) MoveMouse(g->x + 12, g->y + 8);
    WaitUntil([&] { return FocusedWindow() == box; }, 5s);
    TapKey("Return");
    ASSERT_TRUE(game_.Process().WaitForExit(10s));
    EXPECT_EQ(game_.Process().ExitCode(), 1);
    // The box's text also goes to the terminal, where it can be read here.
    EXPECT_NE(ReadBytes(game_.Folder() / "game1.log").find("dorobera --silent"), std::string::npos);
    EXPECT_NE(ReadBytes(game_.Folder() / "game1.log").find("ALSOFT_DRIVERS=null"),
              std::string::npos);
}

// The options answer at once, with no display and no sound device needed.
TEST_F(GameOnScreen, CommandLineAnswersWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string printed;
    };
    const Case cases[] = {
        {{"--version"}, 0, "dorobera 1.1\n"},
        {{"-v"}, 0, "dorobera 1.1\n"},
        {{"--help"}, 0, "--silent"},
        {{"--bogus"}, 2, ""},
        {{"stray"}, 2, ""},
    };
    for (const Case& c : cases) {
        std::vector<std::string> argv{"env", "-u", "DISPLAY",
                                      (game_.Folder() / "dorobera").string()};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        const CommandResult r = RunCommand(argv, 10s);
        EXPECT_EQ(r.status, c.status) << c.args[0];
        if (c.printed.empty())
            EXPECT_EQ(r.out, "") << c.args[0];
        else
            EXPECT_NE(r.out.find(c.printed), std::string::npos) << c.args[0] << ": " << r.out;
    }
}

TEST_F(GameOnScreen, SilentPlaysWithoutASoundDevice) {
    game_.Launch({"ALSOFT_DRIVERS=no-such-driver"}, "", {"--silent"});
    main_ = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
                if (WindowName(w).rfind(kStartCaption, 0) == 0) main_ = w;
            return main_ != 0 || !game_.Process().Running();
        },
        30s))
        << "no game window";
    ASSERT_NE(main_, 0u);
    PointAt(kStartButton);
    ClickButton(1);
    EXPECT_TRUE(WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s)) << Caption();
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(game_.Process().ExitCode(), 0);
}

TEST_F(GameOnScreen, ReportThatCannotBeWrittenIsToldAndTheGameStillCloses) {
    WriteSave({77, 3, 2, 1});
    const std::string fixture = ReadBytes(game_.SaveFile());
    fs::create_directory(game_.ReportFile()); // stands where the report must go
    ASSERT_TRUE(Launch()) << "no game window";
    // Loaded at start-up; from here on only the close can bring it back.
    fs::remove(game_.SaveFile());

    ASSERT_TRUE(SendCloseRequest(main_));
    ASSERT_TRUE(WaitForBox()) << "no box for the report";
    EXPECT_TRUE(ReadBytes(game_.SaveFile()) == fixture) << "records go before the report";
    TapKey("Return");
    ASSERT_TRUE(game_.Process().WaitForExit(10s)) << "the report held the window";
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    EXPECT_TRUE(ReadBytes(game_.SaveFile()) == fixture) << "not written back byte for byte";
}

} // namespace
} // namespace e2e
