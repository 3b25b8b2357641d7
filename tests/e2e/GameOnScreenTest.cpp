// The built program on a real X display: only what a player does (mouse and keys through
// XTEST, the window manager's close request) and only what a player or the file system
// sees (the window, its caption, the screen, the files the game writes).

#include "GameOnScreen.h"

#include "base/Assets.h"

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
    const QImage lettering(
        QString::fromStdString(game_.Folder().string() + dorobera::kLetteringPictureFull));
    const QImage title(QString::fromStdString(game_.Folder().string() + dorobera::kTitlePicture));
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
    // The cloud comes with the click: the yellow at the pipe grows by a cloud's worth,
    // whatever light yellow caption of a hit high on the field already stands there.
    EXPECT_GE(gas, 400) << "no gas cloud at the pipe";
    EXPECT_GE(gas - gasBefore, 300) << "the yellow at the pipe did not come with the click";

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

    // Enter held down repeats, and Enter pressed twice: neither answers Yes. The default
    // is No, so the second Enter closes the box with the records as they were. Only Y
    // (or a click, or Tab to Yes) zeroes the hi-score, the play count and the best combo.
    ASSERT_TRUE(Launch()) << "no game window on the second run";
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox()) << "Enter asked nothing";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone()) << "the second Enter did not answer No";
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(OpenBox()) << "a second question";
    // The held key's repeats reach the box once it has the keyboard.
    PointAt(kFieldSpot);
    HoldKey("Return");
    const std::optional<WindowId> held = WaitForBox();
    std::this_thread::sleep_for(1500ms); // well past the keyboard's repeat delay
    LetGoOfKey("Return");
    ASSERT_TRUE(held) << "the held Enter asked nothing";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(OpenBox(), held) << "the held Enter answered the question it opened";
    TapKey("Escape");
    ASSERT_TRUE(WaitForBoxGone());
    PointAt(kFieldSpot);
    TapKey("Return");
    ASSERT_TRUE(WaitForBox()) << "the third Enter asked nothing";
    TapKey("y");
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
    ASSERT_TRUE(StartARound()) << Caption();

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
        ASSERT_TRUE(StartARound());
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

// A closed terminal sends SIGHUP twice in a row (the shell passes it on, the kernel sends
// it to the foreground group): the second must not cut the close and its save short.
TEST_F(GameOnScreen, HangUpTwiceInARowStillSavesTheRound) {
    const Records before{210, 7, 2, 1};
    WriteSave(before);
    ASSERT_TRUE(Launch()) << "no game window";
    ASSERT_TRUE(StartARound());
    ASSERT_EQ(::kill(game_.Process().Pid(), SIGHUP), 0);
    ASSERT_EQ(::kill(game_.Process().Pid(), SIGHUP), 0);
    ASSERT_TRUE(game_.Process().WaitForExit(30s)) << "still running after the hang-up";
    EXPECT_EQ(game_.Process().ExitCode(), 0) << "killed before its save";
    const std::vector<std::string> saved = SavedLines();
    ASSERT_EQ(saved.size(), 525u);
    EXPECT_EQ(saved[522], std::to_string(before.playCount + 1)) << "the round was lost";
    EXPECT_FALSE(fs::exists(game_.SaveFile().string() + ".lock")) << "a stale lock left";
}

// A save that fails keeps the window: further SIGTERMs and SIGHUPs only ask again, and a
// second Ctrl+C, which only a person sends, ends a program that seems stuck.
TEST_F(GameOnScreen, SignalWhoseSaveFailsKeepsTheWindowAndOnlyASecondCtrlCEndsIt) {
    WriteSave({50, 5, 1, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    fs::remove(game_.SaveFile());
    fs::create_directory(game_.SaveFile()); // the save cannot replace a folder

    ASSERT_EQ(::kill(game_.Process().Pid(), SIGTERM), 0);
    const std::optional<WindowId> box = WaitForBox();
    ASSERT_TRUE(box) << "no box for the failed save";
    for (const int signal : {SIGTERM, SIGHUP, SIGTERM}) {
        ASSERT_EQ(::kill(game_.Process().Pid(), signal), 0);
        std::this_thread::sleep_for(300ms);
        EXPECT_TRUE(game_.Process().Running()) << strsignal(signal) << " ended it";
    }
    EXPECT_TRUE(MainWindowShown());
    std::vector<WindowId> boxes;
    for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
        if (w != main_) boxes.push_back(w);
    EXPECT_EQ(boxes, std::vector<WindowId>{*box}) << "the same failure told twice";

    ASSERT_EQ(::kill(game_.Process().Pid(), SIGINT), 0);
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

    ASSERT_NO_FATAL_FAILURE(CloseIsAskedAndTheDefaultKeepsTheGame());
    ASSERT_NO_FATAL_FAILURE(CloseAndQuitWithoutSaving());
    EXPECT_TRUE(fs::is_directory(game_.SaveFile()));
    EXPECT_EQ(BesideTheSaveFile(), std::set<std::string>{}) << "left behind";
}

// A second copy on the same records would overwrite the first one's rounds: it says so
// and does not start.
TEST_F(GameOnScreen, SecondCopyOnTheSameRecordsRefusesToStart) {
    WriteSave({10, 2, 1, 1});
    ASSERT_TRUE(Launch()) << "no game window";
    ChildProcess second;
    second.Start({(game_.Folder() / "dorobera").string()}, (game_.Folder() / "second.log").string(),
                 {"QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"});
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
         {fs::path(game_.Folder().string() + dorobera::kTitlePicture),
          fs::path(game_.Folder().string() + dorobera::kSoundFolder + dorobera::kStartSound),
          fs::path(game_.Folder().string() + dorobera::kSoundFolder + dorobera::kBlipSound),
          game_.SaveFile()}) {
        fs::remove(file);
        ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0) << file;
    }
    ASSERT_TRUE(Launch()) << "no game window: the start-up waits on a pipe";
    // The picture and the save file are reported one after the other; the sounds are
    // silent, as a missing sound is.
    for (const char* file : {dorobera::kTitlePicture, "my.dat"}) {
        const std::optional<WindowId> box = WaitForBox();
        ASSERT_TRUE(box) << "no box for " << file;
        TapKey("Return");
        ASSERT_TRUE(WaitUntil([&] { return OpenBox() != box; }, 10s));
    }
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(OpenBox()) << "a third box";
    // start.wav is a pipe: the cue must not freeze the round.
    EXPECT_TRUE(StartARound()) << Caption();
    std::string caption;
    EXPECT_TRUE(WaitUntil(
        [&] {
            caption = Caption();
            return caption.rfind("FLM:", 0) == 0 && std::atoi(caption.c_str() + 4) >= 10;
        },
        5s))
        << "the round stalls: " << caption;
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
    ASSERT_NO_FATAL_FAILURE(CloseAndQuitWithoutSaving([&] {
        EXPECT_TRUE(game_.Process().Running()) << "killed by the file-size limit";
        EXPECT_TRUE(ReadBytes(game_.SaveFile()) == fixture) << "the old records were touched";
    }));
    EXPECT_EQ(BesideTheSaveFile(), std::set<std::string>{}) << "left behind";
}

// Without a sound device the game cannot start, but it tells the player how to play
// silently.
TEST_F(GameOnScreen, MissingSoundDeviceSaysHowToPlaySilently) {
    game_.Launch({"SDL_AUDIODRIVER=no-such-driver"});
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
    EXPECT_NE(ReadBytes(game_.Folder() / "game1.log").find("SDL_AUDIODRIVER=dummy"),
              std::string::npos);
}

// A missing picture is told in the box, and on the terminal, in the language of the
// player's locale: Japanese under ja_JP.UTF-8, English under C.UTF-8.
TEST_F(GameOnScreen, AMissingPictureIsToldInThePlayersLanguage) {
    fs::remove(game_.Folder().string() + dorobera::kCarPicture);
    const struct {
        const char* locale;
        std::string says;
    } cases[] = {
        {"ja_JP.UTF-8",
         "画像 " + game_.Folder().string() + dorobera::kCarPicture + " を読み込めません"},
        {"C.UTF-8", "Cannot load picture " + game_.Folder().string() + dorobera::kCarPicture},
    };
    int launch = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        ASSERT_TRUE(Launch({std::string("LC_ALL=") + c.locale, "LANGUAGE="})) << "no game window";
        ++launch;
        ASSERT_TRUE(WaitForBox()) << "no box for the missing picture";
        const std::string log =
            ReadBytes(game_.Folder() / ("game" + std::to_string(launch) + ".log"));
        EXPECT_NE(log.find(c.says), std::string::npos) << log;
        TapKey("Return");
        ASSERT_TRUE(WaitForBoxGone());
        ASSERT_TRUE(CloseAndWaitForExit());
    }
}

// The options answer at once, with no display and no sound device needed.
TEST_F(GameOnScreen, CommandLineAnswersWithoutAWindow) {
    struct Case {
        std::vector<std::string> args;
        int status;
        std::string printed;
    };
    const Case cases[] = {
        {{"--version"}, 0, "dorobera 1.1\n"}, {{"-v"}, 0, "dorobera 1.1\n"},
        {{"--help"}, 0, "--silent"},          {{"--bogus"}, 2, ""},
        {{"one.rep", "two.rep"}, 2, ""},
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
    game_.Launch({"SDL_AUDIODRIVER=no-such-driver"}, "", {"--silent"});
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
    EXPECT_TRUE(StartARound()) << Caption();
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
