// The lock on the records, met as a player meets it: a lock file left by a power cut is
// taken over and the game plays and saves; a folder where no lock can be made stops the
// game with a box before any game window; and a copy in a folder whose name is not UTF-8
// finds its files and keeps its records and its lock there.

#include "../support/WithoutFileRights.h"
#include "GameOnScreen.h"

#include <sys/stat.h>

namespace e2e {
namespace {

class RecordsLockOnScreen : public GameOnScreen {
  protected:
    fs::path LockFile() const { return game_.Folder() / "dat" / "my.dat.lock"; }

    // A save file dated long ago, so that a save at close shows in its date.
    void WriteOldSave() {
        WriteSave({10, 2, 1, 1});
        fs::last_write_time(game_.SaveFile(), fs::file_time_type::clock::now() - 24h * 365);
    }
    bool SavedSinceWriteOldSave() const {
        return fs::last_write_time(game_.SaveFile()) > fs::file_time_type::clock::now() - 1h;
    }
};

// A box of the given process captioned as the game's boxes are, once one shows.
std::optional<WindowId> BoxOf(ChildProcess& process) {
    std::optional<WindowId> box;
    WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(process.Pid()))
                if (WindowName(w) == kBoxTitle) box = w;
            return box.has_value() || !process.Running();
        },
        30s);
    return box;
}

void AnswerBox(WindowId box) {
    if (const std::optional<Geometry> g = WindowGeometry(box)) MoveMouse(g->x + 12, g->y + 8);
    WaitUntil([&] { return FocusedWindow() == box; }, 5s);
    TapKey("Return");
}

TEST_F(RecordsLockOnScreen, EmptyLockLeftByAPowerCutIsTakenOver) {
    WriteOldSave();
    WriteBytes(LockFile(), "");
    ASSERT_TRUE(Launch()) << "no window: " << ReadBytes(game_.Folder() / "game1.log");
    ASSERT_EQ(Caption().rfind(kStartCaption, 0), 0u) << "a box in place of the game window";
    std::this_thread::sleep_for(500ms);
    EXPECT_FALSE(OpenBox()) << "a box at start-up";
    const std::string holder = ReadBytes(LockFile());
    EXPECT_EQ(holder.substr(0, holder.find('\n')), std::to_string(game_.Process().Pid()))
        << "the lock does not name the game";
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    EXPECT_TRUE(SavedSinceWriteOldSave()) << "the close did not save";
    EXPECT_EQ(SavedLines().size(), 525u);
    EXPECT_FALSE(fs::exists(LockFile())) << "the game left its lock behind";
}

// As a player, not root: a read-only dat/ admits no lock file, and no save either.
TEST_F(RecordsLockOnScreen, FolderWhereNoLockCanBeMadeStopsTheGameWithABox) {
    WriteOldSave();
    const std::string before = ReadBytes(game_.SaveFile());
    fs::permissions(game_.Folder() / "dat",
                    fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    std::vector<std::string> argv = dorobera::test::WithoutFileRightsCommand();
    argv.push_back((game_.Folder() / "dorobera").string());
    ChildProcess game;
    const fs::path log = game_.Folder() / "refused.log";
    game.Start(argv, log.string(), {"QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"});

    const std::optional<WindowId> box = BoxOf(game);
    const std::string words =
        "Cannot make the lock file " + LockFile().string() + ": Permission denied";
    fs::permissions(game_.Folder() / "dat", fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(box) << "no box: " << ReadBytes(log);
    EXPECT_EQ(VisibleWindowsOf(game.Pid()).size(), 1u) << "a game window beside the box";
    AnswerBox(*box);
    ASSERT_TRUE(game.WaitForExit(10s));
    EXPECT_NE(game.ExitCode(), 0);
    EXPECT_NE(ReadBytes(log).find(words), std::string::npos) << ReadBytes(log);
    EXPECT_EQ(ReadBytes(game_.SaveFile()), before);
}

TEST_F(RecordsLockOnScreen, CopyInAFolderNamedInOtherBytesThanUtf8PlaysAndSavesThere) {
    const fs::path folder = game_.Folder() / "game-\xff\xfe";
    fs::create_directory(folder);
    for (const char* part : {"dorobera", "cg", "dat"})
        fs::copy(game_.Folder() / part, folder / part, fs::copy_options::recursive);
    const fs::path save = folder / "dat" / "my.dat";
    WriteBytes(save, JoinCrLf(FixtureSaveLines({10, 2, 1, 1})));
    fs::last_write_time(save, fs::file_time_type::clock::now() - 24h * 365);

    ChildProcess game;
    game.Start({(folder / "dorobera").string()}, (game_.Folder() / "other-bytes.log").string(),
               {"QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy"});
    WindowId window = 0;
    ASSERT_TRUE(WaitUntil(
        [&] {
            for (WindowId w : VisibleWindowsOf(game.Pid()))
                if (WindowName(w).rfind(kStartCaption, 0) == 0) window = w;
            return window != 0 || !game.Running();
        },
        30s))
        << "no game window";
    ASSERT_NE(window, 0u) << "only a box: the game looks for its files elsewhere";
    std::this_thread::sleep_for(500ms);
    EXPECT_EQ(VisibleWindowsOf(game.Pid()).size(), 1u) << "a box beside the window";
    EXPECT_TRUE(fs::is_regular_file(folder / "dat" / "my.dat.lock")) << "no lock beside the save";
    ASSERT_TRUE(SendCloseRequest(window) && game.WaitForExit(30s));
    EXPECT_EQ(game.ExitCode(), 0);
    EXPECT_GT(fs::last_write_time(save), fs::file_time_type::clock::now() - 1h)
        << "the close did not save in the program's folder";
    EXPECT_TRUE(fs::is_regular_file(folder / "成績.txt"));
}

} // namespace
} // namespace e2e
