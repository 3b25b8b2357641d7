#include "records/HallFiles.h"

#include "base/FileBytes.h"
#include "base/IoError.h"
#include "records/RecordsFiles.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {

namespace {

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Gives `from` the first free name of its series of kDamagedSuffix and returns it. The
// records lock keeps other copies of the game away, yet a name taken between the look
// and the rename is still never replaced.
std::string MoveAside(const std::string& from) {
    for (;;) {
        const std::string to = FirstFreeName(from + std::string(kDamagedSuffix));
        int code = 0;
        if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
            code = errno;
        // A file system without the no-replace rename: the name was free a moment ago.
        if ((code == EINVAL || code == ENOSYS) && ::rename(from.c_str(), to.c_str()) == 0) code = 0;
        if (code == 0) return to;
        if (code != EEXIST)
            throw SystemError(
                Message(QT_TRANSLATE_NOOP("Message", "Cannot move %1 aside to %2"), from, to),
                code);
    }
}

// Reads one file of the hall into `into` with `parse`; a file that does not read is moved
// aside and told in `keptAside`.
template <class Parsed, class Parse>
void LoadOne(const std::string& path, std::size_t limit, const char* keptAsideText, Parse parse,
             Parsed& into, std::vector<Message>& keptAside) {
    RemoveStaleTemporaries(path);
    Message problem;
    try {
        into = parse(ReadFileBytes(path, limit));
        return;
    } catch (const IoError& e) {
        if (e.kind() == IoError::Kind::System && e.Code() == ENOENT) return;
        problem = e.message();
    } catch (const HallFormatError& e) {
        problem =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), e.message());
    }
    const std::string aside = MoveAside(path);
    keptAside.emplace_back(keptAsideText, std::move(problem), aside);
}

// Removes the temporary files of replay writes cut short. Every replay stays, named by
// the table or not: a table kept aside, moved away or lost never costs one.
void RemoveReplayTemporaries(const std::string& recordsDir) {
    std::set<std::string> written;
    DIR* dir = ::opendir(HallPlaces(recordsDir).replayDir.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > kTemporaryNameTail &&
            IsHallReplayName(std::string_view(name).substr(0, name.size() - kTemporaryNameTail)))
            written.insert(name.substr(0, name.size() - kTemporaryNameTail));
    }
    ::closedir(dir);
    for (const std::string& name : written)
        RemoveStaleTemporaries(HallReplayPath(recordsDir, name));
}

// Anything in kDatFolder that a hall of fame leaves behind: its files, its replays, a
// copy kept aside as damaged or by Clear.
bool HallEverKept(const std::string& recordsDir) {
    const HallPaths places = HallPlaces(recordsDir);
    if (Exists(places.table) || Exists(places.history) || Exists(places.replayDir)) return true;
    DIR* dir = ::opendir(RecordsFolderPath(recordsDir, kDatFolder).c_str());
    if (dir == nullptr) return false;
    const std::string damagedTable = std::string(kHallTableFile.name) + std::string(kDamagedSuffix);
    const std::string damagedHistory = std::string(kHistoryFile.name) + std::string(kDamagedSuffix);
    bool kept = false;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        kept = kept || name.starts_with(kClearedFolderPrefix) || name.starts_with(damagedTable) ||
               name.starts_with(damagedHistory);
    }
    ::closedir(dir);
    return kept;
}

// Makes "<base>", else the first free of "<base>.1", ".2", ..., as a new folder.
std::string MakeFreshFolder(const std::string& base) {
    for (;;) {
        const std::string folder = FirstFreeName(base);
        if (::mkdir(folder.c_str(), 0755) == 0) return folder;
        if (errno != EEXIST)
            throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot make the folder %1"), folder,
                            errno);
    }
}

} // namespace

std::string KeepAsideDamaged(const std::string& path) {
    return MoveAside(path);
}

HallPaths HallPlaces(const std::string& recordsDir) {
    return {RecordsPath(recordsDir, kHallTableFile), RecordsPath(recordsDir, kHistoryFile),
            RecordsPath(recordsDir, kHallReplayFolder)};
}

HallLoad LoadHall(const std::string& recordsDir) {
    const HallPaths places = HallPlaces(recordsDir);
    HallLoad load;
    load.fresh = !HallEverKept(recordsDir);
    LoadOne(places.table, kMostHallTableBytes,
            QT_TRANSLATE_NOOP("Message",
                              "%1. The file is kept as %2, and the hall of fame starts empty."),
            ParseHallTable, load.hall.table, load.keptAside);
    LoadOne(
        places.history, kMostHistoryBytes,
        QT_TRANSLATE_NOOP("Message", "%1. The file is kept as %2, and the history starts empty."),
        ParseHistory, load.hall.history, load.keptAside);
    RemoveReplayTemporaries(recordsDir);
    return load;
}

void SaveHallTable(const std::string& recordsDir, const std::vector<HallEntry>& table) {
    ReplaceFileBytes(HallPlaces(recordsDir).table, FormatHallTable(table));
}

void SaveHistory(const std::string& recordsDir, const std::vector<HistoryLine>& history) {
    ReplaceFileBytes(HallPlaces(recordsDir).history, FormatHistory(history));
}

std::string HallReplayPath(const std::string& recordsDir, const std::string& replayName) {
    return HallPlaces(recordsDir).replayDir + "/" + replayName;
}

void MakeReplayDir(const std::string& recordsDir) {
    MakeFolder(HallPlaces(recordsDir).replayDir);
}

std::string NewReplayName(std::int64_t when, const std::vector<HallEntry>& table,
                          const std::string& recordsDir) {
    for (int number = 1; number <= kMostReplaysASecond; ++number) {
        const std::string name = HallReplayName(when, number);
        const bool held = std::any_of(table.begin(), table.end(),
                                      [&](const HallEntry& e) { return e.replay == name; });
        if (!held && !Exists(HallReplayPath(recordsDir, name))) return name;
    }
    throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot name a new replay in %1"),
                    HallPlaces(recordsDir).replayDir, EEXIST);
}

void RemoveDroppedReplays(const std::string& recordsDir, const std::vector<HallEntry>& table,
                          const std::vector<HallEntry>& dropped) {
    try {
        if (ParseHallTable(ReadFileBytes(HallPlaces(recordsDir).table, kMostHallTableBytes)) !=
            table)
            return;
    } catch (const std::exception&) {
        return;
    }
    for (const HallEntry& e : dropped) {
        const bool named = std::any_of(table.begin(), table.end(), [&](const HallEntry& kept) {
            return kept.replay == e.replay;
        });
        if (!named && IsHallReplayName(e.replay))
            ::unlink(HallReplayPath(recordsDir, e.replay).c_str());
    }
}

std::string ClearHall(const std::string& recordsDir, std::int64_t now) {
    const HallPaths places = HallPlaces(recordsDir);
    std::vector<std::pair<std::string, std::string>> moves; // from, name in the new folder
    for (const RecordsFile& file : {kHallTableFile, kHistoryFile, kHallReplayFolder}) {
        const std::string path = RecordsPath(recordsDir, file);
        if (Exists(path)) moves.emplace_back(path, file.name);
    }
    if (moves.empty()) return "";

    const std::string folder =
        MakeFreshFolder(RecordsFolderPath(recordsDir, kDatFolder) + "/" +
                        std::string(kClearedFolderPrefix) + CompactTime(now));
    for (std::size_t i = 0; i < moves.size(); ++i) {
        const std::string to = folder + "/" + moves[i].second;
        if (::rename(moves[i].first.c_str(), to.c_str()) == 0) continue;
        const IoError failure = SystemError(
            Message(QT_TRANSLATE_NOOP("Message", "Cannot move %1 into %2"), moves[i].first, folder),
            errno);
        while (i-- > 0)
            ::rename((folder + "/" + moves[i].second).c_str(), moves[i].first.c_str());
        ::rmdir(folder.c_str());
        throw failure;
    }
    // An empty table in their place says a hall was kept and cleared, so nothing from
    // before it (an older best replay) is taken in again. Should it fail, the new folder
    // says the same.
    try {
        ReplaceFileBytes(places.table, FormatHallTable({}));
    } catch (const IoError&) {
    }
    return folder;
}

} // namespace dorobera
