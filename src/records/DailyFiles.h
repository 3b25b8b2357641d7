#pragma once
// The daily table's files beside the hall's: the table kDailyTableFile and the replays of
// its counted days in kDailyReplayFolder, written as the hall's are (atomically, by a
// caller holding the records lock). A table that cannot be read is moved aside rather
// than written over, and every replay stays.
//
// After a counted round the caller goes in this order, so that a crash at any step leaves
// at worst a replay no table names: NewDailyReplayName, MakeDailyReplayDir, write the
// replay at DailyReplayPath, then SaveDailyTable.

#include "base/Message.h"
#include "records/DailyTable.h"

#include <cstddef>
#include <string>
#include <vector>

namespace dorobera {

// 20,000 lines of at most 60 bytes.
constexpr std::size_t kMostDailyTableBytes = 1 << 21;

struct DailyLoad {
    std::vector<DailyEntry> table;
    std::vector<Message> keptAside; // the table moved aside, for the player's box
};

// Reads the table; a missing one reads as empty. One that cannot be read or does not
// parse is renamed aside with kDamagedSuffix, reads as empty, and is told in keptAside.
// Throws IoError when it cannot be moved aside. Removes the temporary files of writes
// cut short.
DailyLoad LoadDaily(const std::string& recordsDir);
void SaveDailyTable(const std::string& recordsDir, const std::vector<DailyEntry>& table);

std::string DailyReplayPath(const std::string& recordsDir, const std::string& replayName);
void MakeDailyReplayDir(const std::string& recordsDir);
// The first DailyReplayName of `day` that no entry holds and nothing in the folder has, so
// a replay kept from a table that was lost is never written over. IoError when all are.
std::string NewDailyReplayName(DayDate day, const std::vector<DailyEntry>& table,
                               const std::string& recordsDir);

} // namespace dorobera
