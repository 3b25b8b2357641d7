#pragma once
// The save-data file "dat/my.dat" in the program's folder: read once at start-up,
// written once when the window closes. programDir is the UTF-8 path of the folder that
// holds the program.

#include "shell/GameState.h"

#include <string>

namespace dorobera {

std::string RecordPath(const std::string& programDir);

// Reads the file into `my`. Raises IoError when the file cannot be opened or read, or
// when an integer line does not convert; the fields read by then keep their values.
void LoadRecord(const std::string& programDir, tmy& my);

// Replaces the file with the written form of `my`, then writes the results report.
// Raises IoError when either cannot be written; a failed save writes no report and
// leaves the old file as it was.
void SaveRecord(const std::string& programDir, const tmy& my);

} // namespace dorobera
