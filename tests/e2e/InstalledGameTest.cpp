// The game as a package installs it: `cmake --install` into a fresh prefix, the installed
// program started under a fresh HOME. It must find its data relative to itself, keep the
// records in the user's data folder and write nothing into the install tree.

#include "Desktop.h"
#include "GameCopy.h"
#include "Subprocess.h"

#include <gtest/gtest.h>

#include <QPoint>

#include <filesystem>
#include <map>
#include <thread>

namespace e2e {
namespace {

namespace fs = std::filesystem;

// Every file of a tree with its size and time of last change.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>>
Snapshot(const fs::path& root) {
    std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file())
            files[fs::relative(e.path(), root).string()] = {e.file_size(), e.last_write_time()};
    return files;
}

template <typename Condition>
bool WaitUntil(Condition condition, std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(100ms);
    }
    return true;
}

class InstalledGame : public testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "dorobera-install-XXXXXX").string();
        ASSERT_TRUE(::mkdtemp(pattern.data()));
        root_ = pattern;
        const CommandResult install = RunCommand(
            {"cmake", "--install", DOROBERA_BUILD_DIR, "--prefix", (root_ / "prefix").string()},
            120s);
        ASSERT_EQ(install.status, 0) << install.out;
        fs::create_directories(root_ / "home");
    }
    void TearDown() override {
        game_.Kill();
        if (HasFailure())
            std::fprintf(stderr, "kept for a look: %s\n", root_.c_str());
        else
            fs::remove_all(root_);
    }

    fs::path root_;
    ChildProcess game_;
};

TEST_F(InstalledGame, KeepsTheRecordsInTheUsersHomeAndWritesNothingIntoTheTree) {
    const fs::path prefix = root_ / "prefix";
    const fs::path program = prefix / "games" / "dorobera";
    ASSERT_TRUE(fs::is_regular_file(program));
    ASSERT_TRUE(fs::is_regular_file(prefix / "share/games/dorobera/dat/my.dat"));
    const auto tree = Snapshot(prefix);

    game_.Start({program.string()}, (root_ / "game.log").string(),
                {"QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                 "HOME=" + (root_ / "home").string(), "XDG_DATA_HOME="});
    WindowId window = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(game_.Pid()))
                if (WindowName(w).rfind("ver1.1", 0) == 0) window = w;
            return window != 0 || !game_.Running();
        },
        30s));
    ASSERT_NE(window, 0u) << "the installed game showed no window";

    // START, then the close: one round played, saved in the user's folder.
    const std::optional<Geometry> g = WindowGeometry(window);
    ASSERT_TRUE(g);
    MoveMouse(g->x + 200, g->y + 316);
    ClickButton(1);
    ASSERT_TRUE(WaitUntil([&] { return WindowName(window).rfind("FLM:", 0) == 0; }, 5s));
    ASSERT_TRUE(SendCloseRequest(window));
    ASSERT_TRUE(game_.WaitForExit(30s));
    EXPECT_EQ(game_.ExitCode(), 0);

    const fs::path records = root_ / "home/.local/share/dorobera";
    const std::vector<std::string> saved = SplitCrLf(ReadBytes(records / "dat/my.dat"));
    ASSERT_EQ(saved.size(), 525u) << "no save file under the user's home";
    EXPECT_EQ(saved[522], "1");
    EXPECT_TRUE(fs::is_regular_file(records / "成績.txt"));
    EXPECT_TRUE(Snapshot(prefix) == tree) << "the game wrote into its install tree";
}

} // namespace
} // namespace e2e
