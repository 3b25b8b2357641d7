// The hall of fame's files on a real file system: they load and save, a damaged one is
// moved aside and never written over, a replay goes only when a table that reads back
// drops it, and clearing the hall moves it away whole, for good, while the save file
// stays as it was.

#include "records/HallFiles.h"
#include "base/IoError.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// The names expected below follow from this instant: it makes the replay "20261216-140501.rep" and
// the folder "cleared-20261216-140501", and one second more makes "20261216-140502.rep". Another
// value here means new literals in the tests.
constexpr std::int64_t kDec16 = 1797429901; // 2026-12-16T14:05:01Z
// Compared byte for byte after a clear and after a replay removal aimed at this file, so a write
// to my.dat shows.
constexpr char kSave[] = "the save file's bytes\r\n";

// A records folder with dat/ and a save file in it.
struct Records {
    TempFolder dir;
    Records() {
        fs::create_directory(dir / "dat");
        WriteBytes(dir / "dat/my.dat", kSave);
    }
    // The name may hold a slash of its own: "hall/notes.txt" gives a path inside the replay
    // folder.
    std::string Dat(const std::string& name) const { return dir / ("dat/" + name); }
};

// Ten rounds, 1000 down to 100, each with its replay file written.
std::vector<HallEntry> FullTable(const Records& r) {
    std::vector<HallEntry> table;
    // Scores fall as the seconds rise, so the table is already in the order the file must have: i
    // = 0 gives 1000 at 14:05:01, i = 9 gives 100 at 14:05:10.
    for (int i = 0; i < 10; ++i) {
        HallEntry e;
        e.score = 1000 - 100 * i;
        e.when = kDec16 + i;
        e.name = "Taro";
        // The rounds end in ten different seconds, so number 1 is enough to give each its own
        // name.
        e.replay = HallReplayName(e.when, 1);
        table.push_back(e);
    }
    // Only the replays go to disk here. hall.txt is left to the caller, since some tests save a
    // shortened or empty table over the same ten files.
    MakeReplayDir(r.dir.path());
    for (const HallEntry& e : table)
        WriteBytes(HallReplayPath(r.dir.path(), e.replay), "replay of " + e.replay);
    return table;
}

// A set, because it is compared with a folder listing, where the order of the table means nothing.
std::set<std::string> ReplayNames(const std::vector<HallEntry>& table) {
    std::set<std::string> names;
    for (const HallEntry& e : table)
        names.insert(e.replay);
    return names;
}

TEST(HallFiles, PlacesLieInDatBesideTheSaveFile) {
    const HallPaths p = HallPlaces("/home/p/.local/share/dorobera");
    EXPECT_EQ(p.table, "/home/p/.local/share/dorobera/dat/hall.txt");
    EXPECT_EQ(p.history, "/home/p/.local/share/dorobera/dat/history.txt");
    EXPECT_EQ(p.replayDir, "/home/p/.local/share/dorobera/dat/hall");
    EXPECT_EQ(HallReplayPath("/r", "20261216-140501.rep"), "/r/dat/hall/20261216-140501.rep");
}

TEST(HallFiles, FirstRunIsFreshAndEmptyThenWhatWasSavedLoads) {
    Records r;
    // dat/ holds only the save file at this point, so my.dat alone does not count as a trace of a
    // hall.
    HallLoad first = LoadHall(r.dir.path());
    EXPECT_TRUE(first.fresh);
    EXPECT_TRUE(first.hall.table.empty());
    EXPECT_TRUE(first.hall.history.empty());
    EXPECT_TRUE(first.keptAside.empty());
    // Loading with nothing there must create nothing: no empty table, no history and no replay
    // folder.
    EXPECT_EQ(Entries(r.dir / "dat"), std::set<std::string>{"my.dat"});

    const std::vector<HallEntry> table = FullTable(r);
    // The values given are all nonzero and, but for the two lowest counts, far apart, so one that
    // is lost or swapped on the way through the file breaks the comparison below.
    const std::vector<HistoryLine> history = {{kDec16, 300, 4, 2, 30, 7, 120}};
    SaveHallTable(r.dir.path(), table);
    SaveHistory(r.dir.path(), history);
    const HallLoad again = LoadHall(r.dir.path());
    EXPECT_FALSE(again.fresh);
    EXPECT_EQ(again.hall.table, table);
    EXPECT_EQ(again.hall.history, history);
    EXPECT_TRUE(again.keptAside.empty());
    // A load whose table names all ten replays removes none of them.
    EXPECT_EQ(Entries(r.Dat("hall")), ReplayNames(table));
}

// Anything a hall leaves behind says one was kept: only a player with none of it is new.
TEST(HallFiles, AnyTraceOfAnEarlierHallMakesTheRunNotFresh) {
    const struct {
        const char* trace;
        bool folder;
    } cases[] = {{"hall.txt", false},
                 {"history.txt", false},
                 {"hall", true},
                 {"hall.txt.damaged", false},
                 {"history.txt.damaged.2", false},
                 {"cleared-20261216-140501", true}};
    // Each case gets its own folder, so the trace under test is the only one there beside my.dat.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.trace);
        Records r;
        if (c.folder)
            fs::create_directory(r.Dat(c.trace));
        else
            WriteBytes(r.Dat(c.trace), "dorobera hall of fame 2\n");
        // The bytes written are a valid empty table, but in history.txt they are the wrong mark.
        // That case therefore also shows that a file moved aside during this very load still makes
        // the run not fresh.
        EXPECT_FALSE(LoadHall(r.dir.path()).fresh);
    }
    Records r;
    WriteBytes(r.Dat("best.rep"), "a round");
    // It shares its first four letters with the hall's files, so a check by the prefix "hall"
    // alone would wrongly report an earlier hall.
    WriteBytes(r.Dat("hallway.txt"), "not the hall's");
    EXPECT_TRUE(LoadHall(r.dir.path()).fresh);
}

TEST(HallFiles, DamagedFileIsMovedAsideAndReadsEmptyWhileTheOtherLoads) {
    const struct {
        const char* file;
        const char* says;
    } cases[] = {{"hall.txt", "and the hall of fame starts empty."},
                 {"history.txt", "and the history starts empty."}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.file);
        Records r;
        const std::vector<HallEntry> table = FullTable(r);
        const std::vector<HistoryLine> history = {{kDec16, 300}};
        SaveHallTable(r.dir.path(), table);
        SaveHistory(r.dir.path(), history);
        const std::string path = r.Dat(c.file);
        // Both files were saved whole first and only one is spoiled, so the checks below can tell
        // that the other still loads with its contents.
        WriteBytes(path, "not a hall\n");

        const HallLoad load = LoadHall(r.dir.path());
        // An assertion rather than an expectation: the next check indexes the first message, which
        // would be out of bounds if nothing had been kept aside.
        ASSERT_EQ(load.keptAside.size(), 1u);
        // The whole message is compared: the path, the line and its text, the mark that was
        // expected, the new name and what starts empty. Comparing c.file with a std::string
        // compares the letters; two plain char pointers would compare addresses.
        EXPECT_EQ(load.keptAside[0].English(),
                  "Cannot read " + path + ": line 1: \"not a hall\" is not the mark \"" +
                      (c.file == std::string("hall.txt") ? "dorobera hall of fame 2"
                                                         : "dorobera history 1") +
                      "\". The file is kept as " + path + ".damaged, " + c.says);
        EXPECT_EQ(ReadBytes(path + ".damaged"), "not a hall\n");
        EXPECT_FALSE(fs::exists(path));
        EXPECT_FALSE(load.fresh);
        const bool tableDamaged = c.file == std::string("hall.txt");
        // Only the damaged half comes back empty, and the other must equal what was saved.
        EXPECT_EQ(load.hall.table, tableDamaged ? std::vector<HallEntry>{} : table);
        EXPECT_EQ(load.hall.history, tableDamaged ? history : std::vector<HistoryLine>{});
        // The replays stay with a table moved aside: they belong to its entries.
        EXPECT_EQ(Entries(r.Dat("hall")), ReplayNames(table));
    }
}

TEST(HallFiles, EarlierDamagedCopiesAreNeverWrittenOver) {
    Records r;
    WriteBytes(r.Dat("hall.txt"), "first");
    // Called for its effect alone: "first" moves to hall.txt.damaged, so the second damaged file
    // finds that name taken and must go to hall.txt.damaged.1.
    LoadHall(r.dir.path());
    WriteBytes(r.Dat("hall.txt"), "second");
    const HallLoad load = LoadHall(r.dir.path());
    ASSERT_EQ(load.keptAside.size(), 1u);
    // The comma closes the name in the message; without it the text sought would also match a
    // longer number such as .damaged.10.
    EXPECT_NE(load.keptAside[0].English().find("kept as " + r.Dat("hall.txt.damaged.1") + ","),
              std::string::npos)
        << load.keptAside[0].English();
    EXPECT_EQ(ReadBytes(r.Dat("hall.txt.damaged")), "first");
    EXPECT_EQ(ReadBytes(r.Dat("hall.txt.damaged.1")), "second");
    EXPECT_EQ(Entries(r.dir / "dat"),
              (std::set<std::string>{"my.dat", "hall.txt.damaged", "hall.txt.damaged.1"}));
}

TEST(HallFiles, FileThatCannotBeReadIsMovedAsideWhole) {
    Records r;
    const std::string path = r.Dat("history.txt");
    SaveHistory(r.dir.path(), {{kDec16, 300}});
    ::chmod(path.c_str(), 0);
    // The expected bytes are formatted anew from the same history, since the file on disk has just
    // lost its read permission.
    const std::string before = FormatHistory({{kDec16, 300}});
    // Declared outside the block so that the result outlives the guard, and the checks run after
    // the guard is gone.
    HallLoad load;
    {
        // Mode bits do not stop a process with root's rights, so a test run as root depends on
        // this guard for the open to fail. It covers the load alone.
        const test::WithoutFileRights asAPlayer;
        load = LoadHall(r.dir.path());
    }
    ASSERT_EQ(load.keptAside.size(), 1u);
    EXPECT_TRUE(
        load.keptAside[0].English().starts_with("Cannot open " + path + ": Permission denied"))
        << load.keptAside[0].English();
    EXPECT_TRUE(load.hall.history.empty());
    ::chmod((path + ".damaged").c_str(), 0644);
    // Renaming needs rights on the folder, not on the file, so the unreadable file could be moved,
    // and it kept mode 0. Its rights are given back above before its bytes are read.
    EXPECT_EQ(ReadBytes(path + ".damaged"), before);
}

TEST(HallFiles, DamagedFileThatCannotBeMovedAsideIsAnErrorAndStays) {
    Records r;
    WriteBytes(r.Dat("hall.txt"), "damaged");
    ::chmod((r.dir / "dat").c_str(), 0555);
    {
        // Renaming an entry needs write permission on the folder that holds it, so with dat/ at
        // 0555 the damaged file can be read but not moved aside.
        const test::WithoutFileRights asAPlayer;
        try {
            LoadHall(r.dir.path());
            // Reached only if the load returns, which would mean the damaged file was passed over
            // in silence.
            ADD_FAILURE() << "loaded without error";
        } catch (const IoError& e) {
            // Only the start is compared, up to the colon, because what follows is the reason for
            // the failed move.
            EXPECT_TRUE(std::string(e.what()).starts_with("Cannot move " + r.Dat("hall.txt") +
                                                          " aside to " + r.Dat("hall.txt.damaged") +
                                                          ": "))
                << e.what();
        }
    }
    ::chmod((r.dir / "dat").c_str(), 0755);
    EXPECT_EQ(ReadBytes(r.Dat("hall.txt")), "damaged");
    // The failed move leaves neither a half-made copy nor an empty replacement behind.
    EXPECT_EQ(Entries(r.dir / "dat"), (std::set<std::string>{"my.dat", "hall.txt"}));
}

// A round that makes the table: its replay is written, the tenth's replay goes, and
// nothing else of dat/hall is touched.
TEST(HallFiles, RoundPushingTheTenthOutRemovesOnlyItsReplay) {
    Records r;
    std::vector<HallEntry> table = FullTable(r);
    SaveHallTable(r.dir.path(), table);
    // A file of the player's own in the replay folder: no entry names it, so dropping an entry
    // must not remove it.
    WriteBytes(r.Dat("hall/notes.txt"), "mine");

    HallEntry round;
    round.score = 550;
    round.when = kDec16 + 100;
    // The name is chosen before the round is offered, because the entry carries it into the table.
    // 100 seconds after 14:05:01 it is "20261216-140641.rep".
    round.replay = NewReplayName(round.when, table, r.dir.path());
    std::vector<HallEntry> dropped;
    // Five rounds, 1000 down to 600, are better than 550, so it lands at index 5 and the round
    // with 100 drops out.
    ASSERT_EQ(OfferRound(table, round, dropped), 5u);
    MakeReplayDir(r.dir.path());
    WriteBytes(HallReplayPath(r.dir.path(), round.replay), "the new round");
    // The save must come before the removal: RemoveDroppedReplays deletes only if hall.txt reads
    // back as this table, so with the old table still on disk the tenth's replay would stay.
    SaveHallTable(r.dir.path(), table);
    RemoveDroppedReplays(r.dir.path(), table, dropped);

    ASSERT_EQ(dropped.size(), 1u);
    EXPECT_EQ(dropped[0].score, 100);
    // The table now holds the new round and no longer the tenth, so this set expects one replay
    // added and one gone.
    std::set<std::string> expected = ReplayNames(table);
    expected.insert("notes.txt");
    EXPECT_EQ(Entries(r.Dat("hall")), expected);
    EXPECT_EQ(LoadHall(r.dir.path()).hall.table, table);
}

// The dropped replays go only when hall.txt reads back as the table that dropped them.
TEST(HallFiles, DroppedReplaysStayUnlessTheTableOnDiskReadsBackWithoutThem) {
    const struct {
        const char* name;
        const char* onDisk; // hall.txt after the save: "" as saved, else these bytes
        bool removed;
    } cases[] = {
        {"the table as saved", "", true},
        {"a table damaged since", "dorobera hall of fame 2\nnot an entry\n", false},
        {"another table", "dorobera hall of fame 2\n", false},
        {"no table", nullptr, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Records r;
        std::vector<HallEntry> table = FullTable(r);
        // Copied before the table is cut: these are the rounds scoring 200 and 100, whose replays
        // are still on disk.
        const std::vector<HallEntry> dropped(table.begin() + 8, table.end());
        table.resize(8);
        SaveHallTable(r.dir.path(), table);
        // The null case is tested first because the next branch reads the first character. An
        // empty string falls through both and leaves the file as saved.
        if (c.onDisk == nullptr)
            fs::remove(r.Dat("hall.txt"));
        else if (*c.onDisk)
            WriteBytes(r.Dat("hall.txt"), c.onDisk);
        RemoveDroppedReplays(r.dir.path(), table, dropped);
        // Ten replays were written and two dropped, so 8 remain if they are removed and 10 if the
        // table on disk could not vouch for it.
        EXPECT_EQ(Entries(r.Dat("hall")).size(), c.removed ? 8u : 10u);
    }

    // A name the table still holds, one the table would never make, one already gone.
    Records r;
    std::vector<HallEntry> table = FullTable(r);
    table.resize(1);
    SaveHallTable(r.dir.path(), table);
    HallEntry outside;
    // Joined to the replay folder, this would lead to dat/my.dat, the save file, so a name of the
    // wrong shape must be ignored and not deleted.
    outside.replay = "../my.dat";
    HallEntry gone;
    // No such file was written, so the removal must pass over a missing replay without throwing.
    gone.replay = HallReplayName(kDec16 + 99, 1);
    // table[0] is listed as dropped although the table still holds it; the table wins and its
    // replay stays.
    RemoveDroppedReplays(r.dir.path(), table, {table[0], outside, gone});
    EXPECT_EQ(ReadBytes(r.Dat("my.dat")), kSave);
    EXPECT_TRUE(fs::exists(HallReplayPath(r.dir.path(), table[0].replay)));
}

TEST(HallFiles, LoadKeepsReplaysTheTableDoesNotNameAndRemovesLeftoverTemporaries) {
    Records r;
    std::vector<HallEntry> table = FullTable(r);
    // All ten replays remain on disk, so seven of them are now files that the table does not name.
    table.resize(3);
    SaveHallTable(r.dir.path(), table);
    const std::string orphan = HallReplayName(kDec16 + 500, 1);
    // The names ending in .ab12CD and .Q9x8w7 are leftovers that the load removes. "backup" also
    // has six characters after the dot, yet that file must stay, so length alone cannot decide.
    for (const std::string& name :
         {orphan, orphan + ".ab12CD", table[0].replay + ".Q9x8w7", std::string("notes.txt"),
          std::string("x.rep"), table[0].replay + ".backup"})
        WriteBytes(r.Dat("hall/" + name), "left");
    WriteBytes(r.Dat("hall.txt.Zz09aB"), "a table cut short");
    fs::create_directory(r.Dat("hall/" + HallReplayName(kDec16 + 600, 1))); // not a file

    const HallLoad load = LoadHall(r.dir.path());
    EXPECT_EQ(load.hall.table, table);
    std::set<std::string> expected = ReplayNames(table);
    for (int i = 3; i < 10; ++i)
        expected.insert(HallReplayName(kDec16 + i, 1)); // the other seven of FullTable
    expected.insert({orphan, "notes.txt", "x.rep", table[0].replay + ".backup",
                     HallReplayName(kDec16 + 600, 1)});
    EXPECT_EQ(Entries(r.Dat("hall")), expected);
    // The temporary beside the table, hall.txt.Zz09aB, is gone as well, so the cleaning covers
    // dat/ and not only dat/hall.
    EXPECT_EQ(Entries(r.dir / "dat"), (std::set<std::string>{"my.dat", "hall.txt", "hall"}));
}

TEST(HallFiles, NewReplayNameAvoidsNamesTheTableOrTheDiskHold) {
    Records r;
    EXPECT_EQ(NewReplayName(kDec16, {}, r.dir.path()), "20261216-140501.rep"); // no dat/hall yet
    MakeReplayDir(r.dir.path());
    HallEntry held;
    held.replay = "20261216-140501.rep";
    WriteBytes(r.Dat("hall/20261216-140501-2.rep"), "on disk");
    // The plain name is held by the table though no such file exists, and number 2 is on disk
    // though the table does not name it. Both count as taken, which leaves 3.
    EXPECT_EQ(NewReplayName(kDec16, {held}, r.dir.path()), "20261216-140501-3.rep");
    // Numbers count within one second, so the next second starts again with the plain name.
    EXPECT_EQ(NewReplayName(kDec16 + 1, {held}, r.dir.path()), "20261216-140502.rep");
}

TEST(HallFiles, MakeReplayDirMakesTheFolderOnceAndRefusesAFileInItsPlace) {
    Records r;
    MakeReplayDir(r.dir.path());
    // The second call finds the folder there and must return without an error, since the game may
    // ask for it before each replay.
    MakeReplayDir(r.dir.path());
    EXPECT_TRUE(fs::is_directory(r.Dat("hall")));
    Records other;
    WriteBytes(other.Dat("hall"), "a file");
    EXPECT_THROW(MakeReplayDir(other.dir.path()), IoError);
    EXPECT_EQ(ReadBytes(other.Dat("hall")), "a file");
}

TEST(HallFiles, ClearMovesTheHallIntoANewFolderAndLeavesTheRestOfDat) {
    Records r;
    const std::vector<HallEntry> table = FullTable(r);
    SaveHallTable(r.dir.path(), table);
    SaveHistory(r.dir.path(), {{kDec16, 300}});
    WriteBytes(r.Dat("hall.txt.damaged"), "an old copy");
    WriteBytes(r.Dat("last.rep"), "the last round");
    const std::set<std::string> rest = {"my.dat", "hall.txt.damaged", "last.rep"};

    // The folder is named after the time passed in, which lets the test know the name beforehand.
    const std::string folder = ClearHall(r.dir.path(), kDec16);
    EXPECT_EQ(folder, r.Dat("cleared-20261216-140501"));
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"hall.txt", "history.txt", "hall"}));
    EXPECT_EQ(Entries(folder + "/hall"), ReplayNames(table));
    EXPECT_EQ(ReadBytes(folder + "/hall.txt"), FormatHallTable(table));
    EXPECT_EQ(ReadBytes(r.Dat("my.dat")), kSave);
    std::set<std::string> now = rest;
    // hall.txt is listed again because the clear leaves a new empty table in place of the one it
    // moved; history.txt and hall are not made anew.
    now.insert({"cleared-20261216-140501", "hall.txt"});
    EXPECT_EQ(Entries(r.dir / "dat"), now);
    EXPECT_EQ(ReadBytes(r.Dat("hall.txt")), FormatHallTable({})) << "an empty table stays";
    const HallLoad after = LoadHall(r.dir.path());
    EXPECT_FALSE(after.fresh) << "a cleared hall would take in an older best.rep again";
    EXPECT_TRUE(after.hall.table.empty());

    // A second clear in the same second gets a numbered folder.
    SaveHistory(r.dir.path(), {});
    // The empty table left by the first clear is moved along with the new history. There is no
    // replay folder this time, as nothing made one since.
    EXPECT_EQ(ClearHall(r.dir.path(), kDec16), r.Dat("cleared-20261216-140501.1"));
    EXPECT_EQ(Entries(r.Dat("cleared-20261216-140501.1")),
              (std::set<std::string>{"hall.txt", "history.txt"}));
    // Nothing left to clear: no folder is made.
    fs::remove(r.Dat("hall.txt"));
    now.insert("cleared-20261216-140501.1");
    now.erase("hall.txt");
    // The damaged copy, last.rep and the earlier cleared folders are not things to clear, so the
    // answer is an empty string, and no new empty table is written either.
    EXPECT_EQ(ClearHall(r.dir.path(), kDec16), "");
    EXPECT_EQ(Entries(r.dir / "dat"), now);
}

TEST(HallFiles, ClearThatFailsPutsBackWhatItMoved) {
    Records r;
    // The returned table is not needed: the call is made for the ten replay files, which give the
    // folder something to lose.
    FullTable(r);
    SaveHallTable(r.dir.path(), {});
    SaveHistory(r.dir.path(), {});
    // Moving a folder rewrites its "..": a read-only dat/hall cannot move.
    ::chmod(r.Dat("hall").c_str(), 0555);
    {
        const test::WithoutFileRights asAPlayer;
        // The table and history could be moved but the replay folder cannot, so the clear fails as
        // a whole and not in part.
        EXPECT_THROW(ClearHall(r.dir.path(), kDec16), IoError);
    }
    ::chmod(r.Dat("hall").c_str(), 0755);
    // The three are back under their own names, and no cleared folder is left from the attempt.
    EXPECT_EQ(Entries(r.dir / "dat"),
              (std::set<std::string>{"my.dat", "hall.txt", "history.txt", "hall"}));
    EXPECT_EQ(Entries(r.Dat("hall")).size(), kHallSize);
}

// A table moved away by hand, or damaged and moved aside, costs no replay: not at that
// load, nor at the next, nor once a new table is written that never named them.
TEST(HallFiles, ATableMovedAwayOrAsideCostsNoReplay) {
    for (const bool damaged : {false, true}) {
        SCOPED_TRACE(damaged ? "damaged" : "moved away");
        Records r;
        const std::vector<HallEntry> old = FullTable(r);
        SaveHallTable(r.dir.path(), old);
        if (damaged)
            WriteBytes(r.Dat("hall.txt"), "dorobera hall of fame 2\ntorn\n");
        else
            fs::rename(r.Dat("hall.txt"), r.dir / "hall.txt.mine");
        EXPECT_TRUE(LoadHall(r.dir.path()).hall.table.empty());
        // Loaded twice because the first load may itself change dat/: in the damaged case it moves
        // hall.txt aside, and the second then finds no table at all.
        EXPECT_TRUE(LoadHall(r.dir.path()).hall.table.empty());
        EXPECT_EQ(Entries(r.Dat("hall")), ReplayNames(old));

        std::vector<HallEntry> table, dropped;
        HallEntry round;
        round.score = 5;
        round.when = kDec16 + 100;
        round.replay = NewReplayName(round.when, table, r.dir.path());
        // The table starts empty, so the round goes in and nothing is dropped; the removal below
        // has no replay to delete.
        OfferRound(table, round, dropped);
        WriteBytes(HallReplayPath(r.dir.path(), round.replay), "the new round");
        SaveHallTable(r.dir.path(), table);
        RemoveDroppedReplays(r.dir.path(), table, dropped);
        EXPECT_EQ(LoadHall(r.dir.path()).hall.table, table);
        std::set<std::string> all = ReplayNames(old);
        all.insert(round.replay);
        // Eleven files: the old ten, which the new table does not name, and the new round's own.
        EXPECT_EQ(Entries(r.Dat("hall")), all);
    }
}

} // namespace
} // namespace dorobera
