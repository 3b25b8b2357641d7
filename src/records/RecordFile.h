#pragma once
// The save-data file kSaveFile in the program's folder: read once at start-up,
// written once when the window closes. programDir is the UTF-8 path of the folder that
// holds the program.

#include "base/GameState.h"

#include <cstddef>
#include <string>

namespace dorobera {

// The most of a save file read. 525 lines take a few kB; a file past this is no save the
// game wrote, and reading it whole would hold the start-up for its length: only its
// lines within this length are read.
constexpr std::size_t kMostRecordFileBytes = 1 << 20;

// What the start-up read learned about the file, carried to the save.
struct RecordFileState {
    // The file held more than the record read from it: a number that did not convert
    // cut the reading short, the written form would lose a line's content, or the file
    // could not be read at all. The next save keeps the file aside before it replaces
    // it, and fails rather than replace a file it cannot keep.
    bool Damaged = false;
};

std::string RecordPath(const std::string& programDir);

// Where a damaged file is kept: its path and kDamagedSuffix, else the first free of that
// and ".1", ".2", ...; an earlier copy is never overwritten.
std::string DamagedRecordPath(const std::string& programDir);

// Reads the file into `my` by the save-data reading rules and sets `state` afresh.
// Raises IoError when the file cannot be opened or read, when an integer line does not
// convert (the fields read by then keep their values), or when the file reads without
// error but writing it back would lose part of it (IoError::Kind::PartlyRead; `my` holds all
// that was read). A file longer than kMostRecordFileBytes is read from its complete
// lines within that length, by the same rules, and raises IoError::Kind::TooLong. A
// missing file, a folder, a named pipe or a device leaves nothing to keep and the state
// clean; after any other failure `state` is damaged and the message names the place
// where the file will be kept.
// First removes the temporary files of a save cut short (see RemoveStaleTemporaries):
// the game loads while it holds the records lock, so no other copy's save is under way.
void LoadRecord(const std::string& programDir, tmy& my, RecordFileState& state);

// Replaces the file with the written form of `my`, then writes the results report.
// A damaged file is first kept aside (see DamagedRecordPath) while it still stands in
// place, one longer than kMostRecordFileBytes under a second name of the same file (see
// KeepFileByLink); one that cannot be read or kept is not replaced, and the error says so. Raises
// IoError when the records could not be written: the old file is as it was, no report
// is written and no temporary file is left. Raises ReportError when the
// records were saved but the report could not be written. Once the records are
// written, `state` is clean.
void SaveRecord(const std::string& programDir, const tmy& my, RecordFileState& state);

} // namespace dorobera
