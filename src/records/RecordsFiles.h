#pragma once
// Every file and folder the records keep, named once. A place lies below the records
// folder: the program's folder for a built or unpacked copy, the player's data folder for
// an installed one. The fresh save file shipped with an installed copy lies at the save
// file's place below the shared data folder. Every reader takes its path from here, and
// the manual pages and the README describe each entry of kRecordsFiles.

#include <string>
#include <string_view>

namespace dorobera {

// A file or folder of the records: `name` in `folder` below the records folder, or in
// the records folder itself when `folder` is empty.
struct RecordsFile {
    std::string_view folder;
    std::string_view name;
};

// The folder that holds every file of the records but the report.
inline constexpr std::string_view kDatFolder = "dat";

// The save file, and the lock a running copy holds on the records.
inline constexpr RecordsFile kSaveFile{kDatFolder, "my.dat"};
inline constexpr RecordsFile kRecordsLockFile{kDatFolder, "my.dat.lock"};
// The results report, rewritten with the save file.
inline constexpr RecordsFile kReportFile{"", "成績.txt"};
// The replays of the last round played to its end and of the highest-scoring one.
inline constexpr RecordsFile kLastReplayFile{kDatFolder, "last.rep"};
inline constexpr RecordsFile kBestReplayFile{kDatFolder, "best.rep"};
// The hall of fame's table, the player's history, and the folder of the replays of the
// table's rounds.
inline constexpr RecordsFile kHallTableFile{kDatFolder, "hall.txt"};
inline constexpr RecordsFile kHistoryFile{kDatFolder, "history.txt"};
inline constexpr RecordsFile kHallReplayFolder{kDatFolder, "hall"};
// The daily rounds' table and the folder of the replays of its counted days.
inline constexpr RecordsFile kDailyTableFile{kDatFolder, "daily.txt"};
inline constexpr RecordsFile kDailyReplayFolder{kDatFolder, "daily-replays"};

inline constexpr RecordsFile kRecordsFiles[] = {
    kSaveFile,      kRecordsLockFile, kReportFile,       kLastReplayFile, kBestReplayFile,
    kHallTableFile, kHistoryFile,     kHallReplayFolder, kDailyTableFile, kDailyReplayFolder,
};

// How every replay's file name ends, the hall's included.
inline constexpr std::string_view kReplayExtension = ".rep";
// A file that could not be read is kept aside as its path and this, or the first free
// of that and ".1", ".2", ... (FirstFreeName): an earlier copy is never written over.
inline constexpr std::string_view kDamagedSuffix = ".damaged";
// The folders in kDatFolder that Clear moves a hall of fame into: this and the time.
inline constexpr std::string_view kClearedFolderPrefix = "cleared-";

// "<recordsDir>/<folder>", or recordsDir itself for the empty folder.
inline std::string RecordsFolderPath(const std::string& recordsDir, std::string_view folder) {
    return folder.empty() ? recordsDir : recordsDir + "/" + std::string(folder);
}

// "<recordsDir>/<folder>/<name>".
inline std::string RecordsPath(const std::string& recordsDir, const RecordsFile& file) {
    return RecordsFolderPath(recordsDir, file.folder) + "/" + std::string(file.name);
}

} // namespace dorobera
