// Where the game looks for its data and keeps the records, on real folder trees: a built
// copy, an installed tree under some prefix, and a user's data folder.

#include "app/Places.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <pwd.h>
#include <unistd.h>

using namespace dorobera;
namespace fs = std::filesystem;

namespace {

// Google Test builds a new fixture for each test, so every test lays out its own tree under `dir`
// and none sees folders another test made. Paths given to `MakeFolder` are relative to that root,
// and missing parents are made too.
class PlacesTest : public ::testing::Test {
  protected:
    void MakeFolder(const std::string& rel) { fs::create_directories(dir / rel); }
    test::TempFolder dir;
};

TEST_F(PlacesTest, BuiltCopyKeepsEverythingBesideTheProgram) {
    MakeFolder("build/cg");
    MakeFolder("share/games/dorobera/cg"); // an installed tree nearby changes nothing
    // The `cg` folder right beside the program decides the case. The XDG folder and the home are
    // passed in to show that neither moves the records.
    const Places p = FindPlaces(dir / "build", "/somewhere", "/home/u");
    EXPECT_FALSE(p.installed);
    EXPECT_EQ(p.dataDir, dir / "build");
    EXPECT_EQ(p.recordsDir, dir / "build");
    EXPECT_EQ(PrepareRecords(p).English(), "");
    EXPECT_FALSE(fs::exists(fs::path("/somewhere")));
}

// Here `prefix/games` has no `cg` of its own, so the data is found through the prefix, in
// `share/games/dorobera`.
TEST_F(PlacesTest, InstalledTreeReadsSharedDataAndKeepsRecordsPerUser) {
    MakeFolder("prefix/games");
    MakeFolder("prefix/share/games/dorobera/cg");
    struct Case {
        const char* xdgDataHome;
        std::string expected;
    };
    // Unset, empty and relative values all fall back to `.local/share` under the home; an absolute
    // one is used with the game's folder added, so `/xdg/data` gives `/xdg/data/dorobera`.
    const Case cases[] = {
        {nullptr, dir / "home/.local/share/dorobera"},
        {"", dir / "home/.local/share/dorobera"},
        {"relative/ignored", dir / "home/.local/share/dorobera"},
        {"/xdg/data", "/xdg/data/dorobera"},
    };
    for (const Case& c : cases) {
        const std::string home = dir / "home";
        const Places p = FindPlaces(dir / "prefix/games", c.xdgDataHome, home.c_str());
        EXPECT_TRUE(p.installed) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
        EXPECT_EQ(p.dataDir, dir / "prefix/share/games/dorobera");
        EXPECT_EQ(p.recordsDir, c.expected) << (c.xdgDataHome ? c.xdgDataHome : "(unset)");
    }
}

// The video export is found beside the game in a built copy and in lib/games/dorobera of
// an installed tree, and finds the game (and so its data) back from where it is.
TEST_F(PlacesTest, TheExportProgramAndTheGameFindEachOther) {
    MakeFolder("build/cg");
    std::ofstream(dir / "build/dorobera") << "";
    std::ofstream(dir / "build/dorobera-export") << "";
    EXPECT_EQ(ExportProgramPath(dir / "build"), dir / "build/dorobera-export");
    EXPECT_EQ(GameFolderOfExport(dir / "build"), dir / "build");

    MakeFolder("prefix/games");
    MakeFolder("prefix/lib/games/dorobera");
    MakeFolder("prefix/share/games/dorobera/cg");
    std::ofstream(dir / "prefix/games/dorobera") << "";
    std::ofstream(dir / "prefix/lib/games/dorobera/dorobera-export") << "";
    EXPECT_EQ(ExportProgramPath(dir / "prefix/games"),
              dir / "prefix/lib/games/dorobera/dorobera-export");
    const std::string game = GameFolderOfExport(dir / "prefix/lib/games/dorobera");
    EXPECT_EQ(game, dir / "prefix/games");
    EXPECT_EQ(FindPlaces(game, nullptr, (dir / "home").c_str()).dataDir,
              dir / "prefix/share/games/dorobera");
}

// Started with neither HOME nor XDG_DATA_HOME (`env -i`, a service), an installed copy
// keeps the records in the account's home from the password database, never under
// whatever the working folder happens to be.
TEST_F(PlacesTest, InstalledCopyWithoutHomeKeepsTheRecordsInTheAccountsHome) {
    MakeFolder("prefix/games");
    MakeFolder("prefix/share/games/dorobera/cg");
    const passwd* account = ::getpwuid(::getuid());
    // Stops the test before a missing entry or an empty home is used to build the expected path.
    ASSERT_TRUE(account && account->pw_dir && *account->pw_dir);
    // The cast gives both list items one type, `const char*`; a bare `nullptr` beside a string
    // literal would not compile here.
    for (const char* home : {static_cast<const char*>(nullptr), ""}) {
        const Places p = FindPlaces(dir / "prefix/games", nullptr, home);
        EXPECT_EQ(p.recordsDir, fs::path(account->pw_dir) / ".local/share/dorobera")
            << (home ? "HOME empty" : "HOME unset");
    }
}

TEST_F(PlacesTest, FirstRunSeedsTheSaveFileAndLaterRunsNeverReplaceIt) {
    MakeFolder("prefix/games");
    MakeFolder("prefix/share/games/dorobera/cg");
    MakeFolder("prefix/share/games/dorobera/dat");
    // The shipped file and the later save differ in content, so reading the save tells which of
    // the two is there.
    test::WriteBytes(dir / "prefix/share/games/dorobera/dat/my.dat", "fresh\r\n");
    const std::string home = dir / "home";
    const Places p = FindPlaces(dir / "prefix/games", nullptr, home.c_str());

    EXPECT_EQ(PrepareRecords(p).English(), "");
    const std::string save = p.recordsDir + "/dat/my.dat";
    EXPECT_EQ(test::ReadBytes(save), "fresh\r\n");

    // Stands for a round played between two starts: the second `PrepareRecords` must find the file
    // present and leave it alone.
    test::WriteBytes(save, "played\r\n");
    EXPECT_EQ(PrepareRecords(p).English(), "");
    EXPECT_EQ(test::ReadBytes(save), "played\r\n") << "the player's records were replaced";
}

TEST_F(PlacesTest, RecordsFolderThatCannotBeMadeIsTold) {
    MakeFolder("prefix/games");
    MakeFolder("prefix/share/games/dorobera/cg");
    // No folder can be made below a plain file, so this fails even for a user whom folder
    // permissions would not stop.
    test::WriteBytes(dir / "home", "a file where the home folder should be");
    const std::string home = dir / "home";
    const Places p = FindPlaces(dir / "prefix/games", nullptr, home.c_str());
    EXPECT_NE(PrepareRecords(p).English().find("Cannot make the records folder"),
              std::string::npos);
}

} // namespace
