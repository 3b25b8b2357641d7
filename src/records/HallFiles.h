#pragma once
// The hall of fame's files beside the save file: the table kHallTableFile, the history
// kHistoryFile, and the replays of the table's rounds in kHallReplayFolder. Each file is
// replaced atomically, as the save file is, and one that cannot be read is moved aside
// rather than written over.
//
// After a round the caller, holding the records lock, goes in this order, so that a
// crash at any step leaves at worst a replay no table names, which stays and costs its
// room:
//   1. NewReplayName and OfferRound; when the round makes the table,
//   2. MakeReplayDir, then write the replay at HallReplayPath,
//   3. SaveHallTable,
//   4. SaveHistory (also for a round that did not make the table),
//   5. RemoveDroppedReplays of the entries the round pushed out.
// A replay is removed only there: when the table just written reads back, undamaged,
// without it. A table that is missing, damaged or moved away costs no replay.

#include "records/HallTable.h"
#include "records/History.h"
#include "records/PlayerName.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dorobera {

// The longest files read. Ten entries take under 3 kB; 10,000 history lines of at most
// 87 bytes take 870 kB. A file past its limit is none the game wrote.
constexpr std::size_t kMostHallTableBytes = 1 << 14;
constexpr std::size_t kMostHistoryBytes = 1 << 20;

struct HallPaths {
    std::string table;     // kHallTableFile
    std::string history;   // kHistoryFile
    std::string replayDir; // kHallReplayFolder
};
HallPaths HallPlaces(const std::string& recordsDir);

struct Hall {
    std::vector<HallEntry> table;
    std::vector<HistoryLine> history;
};

struct HallLoad {
    Hall hall;
    // One message a file that was moved aside, for the player's box: the file, what was
    // wrong with it and where it is kept.
    std::vector<Message> keptAside;
    // Nothing of a hall was there: no table, history or replay folder, and no copy of
    // them kept aside as damaged or by Clear. The first run with a hall of fame.
    bool fresh = false;
};

// Reads the table and the history; a missing file reads as empty. A file that cannot be
// read or does not parse is renamed aside with kDamagedSuffix (never over an earlier
// copy), reads as empty, and gets its message in keptAside. Throws IoError when such a
// file cannot be moved aside: the caller then leaves the hall alone for this run. Also
// removes the temporary files of writes cut short (the table's, the history's and the
// replays'); every replay stays. Only for a caller holding the records lock.
HallLoad LoadHall(const std::string& recordsDir);

// Gives the file at `path` the first free name of its series of kDamagedSuffix, never
// over an earlier copy, and returns it; IoError when it cannot be moved.
std::string KeepAsideDamaged(const std::string& path);

// Replace the files with the written form; IoError when they cannot be written, the old
// file then being as it was. The folder dat must exist.
void SaveHallTable(const std::string& recordsDir, const std::vector<HallEntry>& table);
void SaveHistory(const std::string& recordsDir, const std::vector<HistoryLine>& history);

// "<kHallReplayFolder>/<replayName>", for a name IsHallReplayName accepts.
std::string HallReplayPath(const std::string& recordsDir, const std::string& replayName);

// Makes kHallReplayFolder (mode 0755 less the umask) unless a folder is there; IoError
// when it cannot be made or something else has its name.
void MakeReplayDir(const std::string& recordsDir);

// A name for the replay of a round that ended at `when`: the first HallReplayName that
// no entry of the table holds and nothing in the replay folder has. IoError in the
// unlikely case all kMostReplaysASecond of that second are taken.
std::string NewReplayName(std::int64_t when, const std::vector<HallEntry>& table,
                          const std::string& recordsDir);

// Removes the replay files of the entries `dropped` from `table`, once the table reads
// back without damage as `table`; otherwise, and for a name `table` still holds, the
// replay stays. As far as it can: a replay that is gone already or cannot be removed
// costs only its room. Names IsHallReplayName refuses are never touched.
void RemoveDroppedReplays(const std::string& recordsDir, const std::vector<HallEntry>& table,
                          const std::vector<HallEntry>& dropped);

// Moves the table, the history and the replay folder, those that exist, into a new
// folder "<kClearedFolderPrefix>YYYYMMDD-HHMMSS" in kDatFolder for `now` in UTC (".1",
// ".2", ... when the name is taken) and returns its path; returns "" and makes nothing
// when none of them exists. An empty table is then written in their place, so the hall
// stays cleared: LoadHall finds it not fresh. The save file and every other file of dat
// stay as they are. Throws IoError when the folder cannot be made or a move fails; what
// was moved by then is moved back as far as it can be.
std::string ClearHall(const std::string& recordsDir, std::int64_t now);

} // namespace dorobera
