#pragma once
// The fixture of the end-to-end tests: a private copy of the built game on the tests' own
// X display, what a player sees of it and what a player does to it.

#include "Desktop.h"
#include "GameCopy.h"
#include "Pixels.h"
#include "VirtualScreen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace e2e {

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

inline double SecondsSince(Clock::time_point t) {
    return std::chrono::duration<double>(Clock::now() - t).count();
}

// "プレー回数: " + count + "回" in Shift-JIS.
inline std::string PlayCountLine(int count) {
    return "\x83\x76\x83\x8c\x81\x5b\x89\xf1\x90\x94: " + std::to_string(count) + "\x89\xf1";
}

inline std::vector<std::string> Lines(const std::vector<std::string>& all, size_t from, size_t to) {
    return {all.begin() + static_cast<long>(from - 1), all.begin() + static_cast<long>(to)};
}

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

    // Starts the game, with `env` added to its environment and `args` as its options, and
    // waits for its window; false when none appears.
    bool Launch(const std::vector<std::string>& env = {},
                const std::vector<std::string>& args = {}) {
        main_ = 0;
        game_.Launch(env, "", args);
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

    // Clicks START and waits for the round's caption; false when it does not come.
    bool StartARound() {
        PointAt(kStartButton);
        ClickButton(1);
        return WaitUntil([&] { return Caption().rfind("FLM:", 0) == 0; }, 5s);
    }

    // Closes the window as a window manager would and waits for the program to end.
    bool CloseAndWaitForExit() {
        return SendCloseRequest(main_) && game_.Process().WaitForExit(30s);
    }

    // A close the game cannot save at asks first; the box's default answer keeps the game
    // running, its window shown. `whileAsked` looks on while the box is open.
    void CloseIsAskedAndTheDefaultKeepsTheGame(const std::function<void()>& whileAsked = [] {}) {
        ASSERT_TRUE(SendCloseRequest(main_));
        ASSERT_TRUE(WaitForBox()) << "the close asked nothing";
        whileAsked();
        TapKey("Return"); // the default
        ASSERT_TRUE(WaitForBoxGone());
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(game_.Process().Running()) << "the default answer ended the game";
        EXPECT_TRUE(MainWindowShown());
    }

    // A close the game cannot save at, answered "Quit without saving": the game ends at
    // once, and cleanly. `whileAsked` looks on while the box is open.
    void CloseAndQuitWithoutSaving(const std::function<void()>& whileAsked = [] {}) {
        ASSERT_TRUE(SendCloseRequest(main_));
        ASSERT_TRUE(WaitForBox()) << "the close asked nothing";
        whileAsked();
        TapKey("alt+q");
        ASSERT_TRUE(game_.Process().WaitForExit(10s)) << "quitting without saving did not end it";
        EXPECT_EQ(game_.Process().ExitCode(), 0);
    }

    // The names beside the save file that start with its own: the lock while the game
    // runs, kept copies, and whatever a save left behind.
    std::set<std::string> BesideTheSaveFile() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(game_.SaveFile().parent_path())) {
            const std::string name = entry.path().filename().string();
            if (name.rfind("my.dat.", 0) == 0) names.insert(name);
        }
        return names;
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

// A window manager on the display for the tests of full screen and focus, gone after:
// the other tests run without one, where the keyboard goes to the window under the pointer.
class WindowManager {
  public:
    explicit WindowManager(const std::filesystem::path& log) {
        wm_.Start({"openbox"}, log.string());
        WaitUntil(
            [] {
                return RunCommand({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"})
                           .out.find("window id") != std::string::npos;
            },
            10s);
    }
    ~WindowManager() {
        wm_.Kill();
        RunCommand({"xprop", "-root", "-remove", "_NET_SUPPORTING_WM_CHECK"});
    }

  private:
    ChildProcess wm_;
};

// An X server of another size for one test, the display everything meets until it is
// gone; then the tests' own screen again.
class ScreenOfSize {
  public:
    ScreenOfSize(const std::filesystem::path& log, int width, int height)
        : before_(std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "") {
        screen_.Start(log.string(), width, height);
    }
    ~ScreenOfSize() {
        screen_.Stop();
        setenv("DISPLAY", before_.c_str(), 1);
    }
    ScreenOfSize(const ScreenOfSize&) = delete;
    ScreenOfSize& operator=(const ScreenOfSize&) = delete;

  private:
    std::string before_;
    VirtualScreen screen_;
};

} // namespace e2e
