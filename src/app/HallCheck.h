#pragma once
// An entry of the hall of fame checked against its replay: the file read as it is now,
// played again with nobody watching, and the verdict sealed to what it was given for.
// Needs a QGuiApplication for the fonts, as ReplayCheck does.

#include "records/HallTable.h"
#include "records/VerdictSeal.h"
#include "replay/ReplayFile.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

namespace dorobera {

// An entry's replay file as a check finds it.
struct HallReplay {
    std::string state;            // ReplayContentState, kReplayNotThere or kReplayUnread
    std::optional<Replay> replay; // when the file read as a replay
    // Something stood at its place, whether it read or not.
    bool There() const { return state != kReplayNotThere; }
};
HallReplay ReadHallReplay(const std::string& path);

// The verdict of playing `replay` with the sprites of `dataDir` for the entry: verified
// when the round ends on what the replay itself recorded and on the entry's own score,
// combo and pierce chain, mismatch otherwise.
Verdict JudgeReplay(const Replay& replay, const HallEntry& entry, const std::string& dataDir);

// Gives the entry its verdict for `replay` (missing, damaged, or what playing it says),
// names `version` as the one that gave it, and seals it.
void CheckEntry(HallEntry& entry, const HallReplay& replay, const std::string& dataDir,
                const std::string& version);

// The table read without the lock and without writing anything: dorobera --scores. An
// entry whose verdict does not stand for its figures and its replay as they are now is
// checked first, with the sprites of `dataDir`. Prints the table to `out` as
// tab-separated lines under a header, the name and the replay's path as EscapedField
// gives them; says on
// `err` why a table that is there cannot be read. Returns the exit status.
int PrintScores(const std::string& recordsDir, const std::string& dataDir, std::FILE* out,
                std::FILE* err);

// Reads the table at `path` (at most `limit` bytes) and gives its bytes to `parse`, for
// a command that prints it: a table that is not there is an empty one. A table that
// cannot be read, or that `parse` throws on, is said on `err`, and the answer is false.
bool ReadTableToPrint(const std::string& path, std::size_t limit,
                      const std::function<void(std::string_view)>& parse, std::FILE* err);

// `text` for one field of a tab-separated line: "\\" for a backslash, "\t", "\n" and
// "\r", and "\xNN" for every other byte of a control character (C0, DEL, C1, the line
// and paragraph separators, the bidirectional controls) or of a sequence that is not
// UTF-8; all else as it is.
std::string EscapedField(std::string_view text);

} // namespace dorobera
