// A save file the game cannot read, met as a player meets it: told at start-up, and
// never written over at the close without the player's say; one far longer than any save
// file, read from its lines and kept whole. And the temporary file of a
// save cut short, gone at the next start.

#include "../support/WithoutFileRights.h"
#include "GameOnScreen.h"

#include <fstream>
#include <set>
#include <sys/stat.h>

namespace e2e {
namespace {

class SaveFileOnScreen : public GameOnScreen {
  protected:
    // Starts the game without the rights that let root read any file, as CI runs it, and
    // waits for its main window (not the box that may come with it).
    bool LaunchAsAPlayer() {
        game_.Launch({}, "", {}, dorobera::test::WithoutFileRightsCommand());
        main_ = 0;
        WaitUntil(
            [&] {
                for (WindowId w : VisibleWindowsOf(game_.Process().Pid()))
                    if (WindowName(w) != kBoxTitle) main_ = w;
                return main_ != 0 || !game_.Process().Running();
            },
            30s);
        return main_ != 0 && game_.Process().Running();
    }

    struct Standing {
        std::string bytes;
        std::uintmax_t size = 0;
        mode_t mode = 0;
        bool operator==(const Standing&) const = default;
    };
    Standing SaveFileStanding() const {
        struct stat st {};
        ::stat(game_.SaveFile().c_str(), &st);
        const bool small = st.st_size < (1 << 20);
        return {small ? ReadBytes(game_.SaveFile()) : "", std::uintmax_t(st.st_size),
                st.st_mode & 07777};
    }
};

// A file of mode 000: the game says so at start-up, and at the close asks before it
// leaves the records unsaved. Its default keeps the game open; "Quit without saving" ends
// it with the file untouched.
TEST_F(SaveFileOnScreen, UnreadableFileIsToldAtStartAndNeverWrittenOverUnasked) {
    WriteSave({300, 12, 4, 2});
    ::chmod(game_.SaveFile().c_str(), 0);
    const Standing before = SaveFileStanding();
    ASSERT_TRUE(LaunchAsAPlayer()) << "no game window";
    ASSERT_TRUE(WaitForBox()) << "the start-up said nothing of the save file";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone());

    ASSERT_NO_FATAL_FAILURE(CloseIsAskedAndTheDefaultKeepsTheGame(
        [&] { EXPECT_TRUE(SaveFileStanding() == before) << "the save file was written over"; }));
    ASSERT_NO_FATAL_FAILURE(CloseAndQuitWithoutSaving());
    EXPECT_TRUE(SaveFileStanding() == before) << "the save file was written over";
    EXPECT_EQ(BesideTheSaveFile(), std::set<std::string>{});
}

// The 525 lines of a save file, then junk and a hole to 3 GB: the start-up reads the
// records from those lines at once and says the file is too long; the close keeps the
// whole file aside and saves without a question.
TEST_F(SaveFileOnScreen, HugeJunkAfterTheLinesKeepsTheRecordsAndTheWholeFile) {
    WriteSave({300, 12, 4, 2});
    const std::string fixture = ReadBytes(game_.SaveFile()) + "junk\r\n";
    WriteBytes(game_.SaveFile(), fixture);
    fs::resize_file(game_.SaveFile(), 3ULL << 30);
    const auto start = Clock::now();
    ASSERT_TRUE(LaunchAsAPlayer()) << "no game window";
    EXPECT_LT(SecondsSince(start), 20) << "the start-up read the whole file";
    ASSERT_TRUE(WaitForBox()) << "the start-up said nothing of the save file";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone());

    ASSERT_TRUE(CloseAndWaitForExit()) << "the close asked or hung";
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    EXPECT_EQ(FirstDifference(SavedLines(), saveLines_), "") << "the records were not read";
    const fs::path kept = game_.SaveFile().string() + ".damaged";
    EXPECT_EQ(fs::file_size(kept), 3ULL << 30);
    std::ifstream in(kept, std::ios::binary);
    std::string head(fixture.size(), '\0');
    in.read(head.data(), std::streamsize(head.size()));
    EXPECT_TRUE(head == fixture) << "the kept file is not the old one";
    EXPECT_EQ(BesideTheSaveFile(), std::set<std::string>{"my.dat.damaged"});
}

// The player makes the file readable while the game runs: the close keeps the old file
// aside, then saves, without a question.
TEST_F(SaveFileOnScreen, FileReadableAgainAtTheCloseIsKeptAsideBeforeTheSave) {
    WriteSave({300, 12, 4, 2});
    const std::string fixture = ReadBytes(game_.SaveFile());
    ::chmod(game_.SaveFile().c_str(), 0);
    ASSERT_TRUE(LaunchAsAPlayer()) << "no game window";
    ASSERT_TRUE(WaitForBox()) << "the start-up said nothing of the save file";
    TapKey("Return");
    ASSERT_TRUE(WaitForBoxGone());

    ::chmod(game_.SaveFile().c_str(), 0644);
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(game_.Process().ExitCode(), 0);
    EXPECT_TRUE(ReadBytes(game_.SaveFile().string() + ".damaged") == fixture);
    const std::vector<std::string> saved = SavedLines();
    ASSERT_EQ(saved.size(), 525u);
    EXPECT_EQ(saved[521], "0") << "the records of this run start from zero";
    EXPECT_EQ(BesideTheSaveFile(), std::set<std::string>{"my.dat.damaged"});
}

// What a save cut short by a second signal leaves beside my.dat is gone once the game is
// up again; a copy the player made, the kept damaged file and the lock stay.
TEST_F(SaveFileOnScreen, TemporaryFileOfASaveCutShortIsGoneAtTheNextStart) {
    WriteSave({10, 2, 1, 1});
    const fs::path dat = game_.SaveFile().parent_path();
    WriteBytes(dat / "my.dat.k3Xq9Z", JoinCrLf({"half a save"}));
    WriteBytes(dat / "my.dat.backup", "the player's copy");
    WriteBytes(dat / "my.dat.damaged", "kept earlier");
    ASSERT_TRUE(Launch()) << "no game window";
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(dat / "my.dat.k3Xq9Z"); }, 10s));
    EXPECT_EQ(BesideTheSaveFile(),
              (std::set<std::string>{"my.dat.backup", "my.dat.damaged", "my.dat.lock"}));
    EXPECT_FALSE(OpenBox()) << "the start-up found something to say";
    ASSERT_TRUE(CloseAndWaitForExit());
    EXPECT_EQ(ReadBytes(dat / "my.dat.backup"), "the player's copy");
}

} // namespace
} // namespace e2e
