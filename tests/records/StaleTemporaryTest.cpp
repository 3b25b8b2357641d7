// A save cut short (a second signal, a kill, a crash) leaves its temporary file beside
// my.dat. The next start-up removes it, and nothing else of the folder.

#include "base/FileBytes.h"
#include "records/RecordFile.h"
#include "records/RecordFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

tmy Played() {
    tmy my;
    my.HiScore = 500, my.PlayCount = 20;
    return my;
}

// Runs a save of `path` in a child process that the system ends in the middle of its
// write, as a file-size limit does, and returns the names it left in the folder.
std::set<std::string> SaveCutShort(const std::string& folder, const std::string& path) {
    const std::set<std::string> before = Entries(folder);
    const pid_t child = ::fork();
    if (child == 0) {
        const rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const rlimit small{100, RLIM_INFINITY};
        std::signal(SIGXFSZ, SIG_DFL);
        ::setrlimit(RLIMIT_FSIZE, &small);
        try {
            ReplaceFileBytes(path, FormatRecord(Played()));
        } catch (...) {
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    std::set<std::string> left;
    for (const std::string& name : Entries(folder))
        if (!before.count(name)) left.insert(name);
    return left;
}

bool IsLowercaseWord(const std::string& name) {
    const std::string tail = name.substr(name.rfind('.') + 1);
    return tail.find_first_not_of("abcdefghijklmnopqrstuvwxyz") == std::string::npos;
}

// The one temporary file a save cut short left. Its six characters are random; one that
// spells a lowercase word is left like a player's copy named "backup", so such a draw is
// made again.
std::string LeftoverOfASaveCutShort(const std::string& folder, const std::string& path) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        const std::set<std::string> left = SaveCutShort(folder, path);
        if (left.size() == 1 && !IsLowercaseWord(*left.begin())) return *left.begin();
        for (const std::string& name : left)
            fs::remove(folder + "/" + name);
    }
    ADD_FAILURE() << "no save left one temporary file";
    return "";
}

TEST(RecordsStaleTemporary, StartUpRemovesWhatASaveCutShortLeftAndNothingElse) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const std::string path = RecordPath(dir.path());
    const std::string oldRecords = FormatRecord(Played());
    WriteBytes(path, oldRecords);
    const std::string leftover = LeftoverOfASaveCutShort(dir / "dat", path);
    ASSERT_EQ(leftover.rfind("my.dat.", 0), 0u) << leftover;
    ASSERT_EQ(leftover.size(), std::string("my.dat.XXXXXX").size()) << leftover;

    const std::set<std::string> kept{
        "my.dat",           "my.dat.damaged", "my.dat.damaged.1", "my.dat.damaged.x1Y2z3",
        "my.dat.lock",      "my.dat.backup",  "my.dat.Ab12C",     "my.dat.Ab12Cd3",
        "my.dat.Ab-2Cd",    "my.dat.Zz99Yy",  "my.dat.Qq11Ww",    "my.datAb12Cd",
        "other.dat.Ab12Cd",
    };
    for (const std::string& name : kept)
        if (name != "my.dat" && name != "my.dat.Zz99Yy" && name != "my.dat.Qq11Ww")
            WriteBytes(dir / ("dat/" + name), "kept");
    fs::create_directory(dir / "dat/my.dat.Zz99Yy");           // a folder
    fs::create_symlink("my.dat", dir / "dat/my.dat.Qq11Ww");   // a link
    WriteBytes(dir / "dat/my.dat.x9Y8z7", "another leftover"); // a private one, as mkostemp makes
    ::chmod((dir / "dat/my.dat.x9Y8z7").c_str(), 0600);
    WriteBytes(dir / "成績.txt.Ab12Cd", "the report's");

    tmy my;
    RecordFileState state;
    LoadRecord(dir.path(), my, state);

    EXPECT_EQ(Entries(dir / "dat"), kept);
    EXPECT_EQ(ReadBytes(path), oldRecords) << "the cut save never replaced the file";
    EXPECT_EQ(my.HiScore, 500);
    EXPECT_TRUE(fs::exists(dir / "成績.txt.Ab12Cd")) << "only the save file's are removed";
}

// A save file linked elsewhere is saved beside the file the link leads to, and so are
// its temporary files.
TEST(RecordsStaleTemporary, LeftoversBesideTheLinkedFileAreRemovedToo) {
    TempFolder dir;
    fs::create_directories(dir / "dat");
    fs::create_directories(dir / "synced");
    WriteBytes(dir / "synced/records", FormatRecord(Played()));
    fs::create_symlink("../synced/records", dir / "dat/my.dat");
    ASSERT_NE(LeftoverOfASaveCutShort(dir / "synced", dir / "dat/my.dat"), "");

    tmy my;
    RecordFileState state;
    LoadRecord(dir.path(), my, state);

    EXPECT_EQ(Entries(dir / "synced"), std::set<std::string>{"records"});
    EXPECT_EQ(my.HiScore, 500);
}

} // namespace
} // namespace dorobera
