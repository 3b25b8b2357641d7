#pragma once
// Where the game finds its pictures and sounds, and where it keeps the records.

#include "base/Message.h"

#include <string>

namespace dorobera {

struct Places {
    std::string dataDir;    // holds cg/ and dat/
    std::string recordsDir; // holds the files of records/RecordsFiles.h
    bool installed = false;
};

// The folder that holds the running program, as the file system's bytes.
std::string ProgramFolder();

// The program that writes videos (dorobera-export), for the game in `programDir`: beside
// it in a built or unpacked copy, in <prefix>/lib/games/dorobera when installed.
std::string ExportProgramPath(const std::string& programDir);
// The other way: the game's folder for dorobera-export running in `exportDir`.
std::string GameFolderOfExport(const std::string& exportDir);

// A built or unpacked copy keeps everything beside the program, as it always has. An
// installed copy (<prefix>/games/dorobera with <prefix>/share/games/dorobera) reads its
// shared, read-only data there and keeps each user's records in $XDG_DATA_HOME/dorobera,
// ~/.local/share/dorobera by default (the home from the password database when $HOME is
// unset). Found relative to the program, so an installed tree runs from any prefix.
// `xdgDataHome` and `home` are the environment's values or null. `recordsDir` is empty
// when an installed copy finds no home at all.
Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home);

// For an installed copy: makes the user's records folder and seeds its save file from the
// fresh one shipped with the game, when there is none yet. Never replaces a save file.
// Returns an empty message, or what went wrong; start-up then reports the missing file.
Message PrepareRecords(const Places& places);

} // namespace dorobera
