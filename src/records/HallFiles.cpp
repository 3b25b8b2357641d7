#include "records/HallFiles.h"

#include "base/FileBytes.h"
#include "base/IoError.h"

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

constexpr char kTableName[] = "hall.txt";
constexpr char kHistoryName[] = "history.txt";
constexpr char kReplayFolderName[] = "hall";
constexpr char kClearedPrefix[] = "cleared-";

std::string DatFolder(const std::string& recordsDir) {
    return recordsDir + "/dat";
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Gives `from` the first free name of the series "<from>.damaged", ".damaged.1", ...
// and returns it. The records lock keeps other copies of the game away, yet a name
// taken between the look and the rename is still never replaced.
std::string MoveAside(const std::string& from) {
    for (;;) {
        const std::string to = FirstFreeName(from + ".damaged");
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

// Reads one file of the hall into `into` with `parse`. Returns whether anything stood
// at `path`; sets `damaged` when it was moved aside.
template <class Parsed, class Parse>
bool LoadOne(const std::string& path, std::size_t limit, const char* keptAsideText, Parse parse,
             Parsed& into, std::vector<Message>& keptAside, bool& damaged) {
    RemoveStaleTemporaries(path);
    Message problem;
    try {
        into = parse(ReadFileBytes(path, limit));
        return true;
    } catch (const IoError& e) {
        if (e.kind() == IoError::Kind::System && e.Code() == ENOENT) return false;
        problem = e.message();
    } catch (const HallFormatError& e) {
        problem =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), e.message());
    }
    const std::string aside = MoveAside(path);
    damaged = true;
    keptAside.emplace_back(keptAsideText, std::move(problem), aside);
    return true;
}

// What a write cut short leaves of a replay: "<replay name>." and six characters.
constexpr std::size_t kTemporaryTail = 7;

// Removes the replays the table does not name and the temporary files of replays.
void TidyReplayDir(const std::string& recordsDir, const std::vector<FameEntry>* table) {
    const std::string folder = HallPlaces(recordsDir).replayDir;
    std::set<std::string> named;
    if (table)
        for (const FameEntry& e : *table)
            named.insert(e.replay);
    std::set<std::string> written;
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() > kTemporaryTail &&
            IsHallReplayName(std::string_view(name).substr(0, name.size() - kTemporaryTail)))
            written.insert(name.substr(0, name.size() - kTemporaryTail));
        if (!table || !IsHallReplayName(name) || named.count(name)) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
            S_ISREG(st.st_mode))
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
    for (const std::string& name : written)
        RemoveStaleTemporaries(HallReplayPath(recordsDir, name));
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

HallPaths HallPlaces(const std::string& recordsDir) {
    const std::string dat = DatFolder(recordsDir);
    return {dat + "/" + kTableName, dat + "/" + kHistoryName, dat + "/" + kReplayFolderName};
}

HallLoad LoadHall(const std::string& recordsDir) {
    const HallPaths places = HallPlaces(recordsDir);
    HallLoad load;
    bool tableDamaged = false, historyDamaged = false;
    const bool table =
        LoadOne(places.table, kMostFameTableBytes,
                QT_TRANSLATE_NOOP("Message",
                                  "%1. The file is kept as %2, and the hall of fame starts empty."),
                ParseFameTable, load.hall.table, load.keptAside, tableDamaged);
    const bool history = LoadOne(
        places.history, kMostHistoryBytes,
        QT_TRANSLATE_NOOP("Message", "%1. The file is kept as %2, and the history starts empty."),
        ParseHistory, load.hall.history, load.keptAside, historyDamaged);
    load.fresh = !table && !history;
    TidyReplayDir(recordsDir, tableDamaged ? nullptr : &load.hall.table);
    return load;
}

void SaveFameTable(const std::string& recordsDir, const std::vector<FameEntry>& table) {
    ReplaceFileBytes(HallPlaces(recordsDir).table, FormatFameTable(table));
}

void SaveHistory(const std::string& recordsDir, const std::vector<HistoryLine>& history) {
    ReplaceFileBytes(HallPlaces(recordsDir).history, FormatHistory(history));
}

std::string HallReplayPath(const std::string& recordsDir, const std::string& replayName) {
    return HallPlaces(recordsDir).replayDir + "/" + replayName;
}

void MakeReplayDir(const std::string& recordsDir) {
    const std::string folder = HallPlaces(recordsDir).replayDir;
    if (::mkdir(folder.c_str(), 0755) == 0) return;
    const int code = errno;
    struct stat st {};
    if (code == EEXIST && ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot make the folder %1"), folder,
                    code == EEXIST ? ENOTDIR : code);
}

std::string NewReplayName(std::int64_t when, const std::vector<FameEntry>& table,
                          const std::string& recordsDir) {
    for (int number = 1; number <= kMostReplaysASecond; ++number) {
        const std::string name = HallReplayName(when, number);
        const bool held = std::any_of(table.begin(), table.end(),
                                      [&](const FameEntry& e) { return e.replay == name; });
        if (!held && !Exists(HallReplayPath(recordsDir, name))) return name;
    }
    throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot name a new replay in %1"),
                    HallPlaces(recordsDir).replayDir, EEXIST);
}

void RemoveReplays(const std::string& recordsDir, const std::vector<FameEntry>& dropped) {
    for (const FameEntry& e : dropped)
        if (IsHallReplayName(e.replay)) ::unlink(HallReplayPath(recordsDir, e.replay).c_str());
}

std::string ClearHall(const std::string& recordsDir, std::int64_t now) {
    const HallPaths places = HallPlaces(recordsDir);
    std::vector<std::pair<std::string, std::string>> moves; // from, name in the new folder
    for (const auto& [path, name] :
         {std::pair{places.table, kTableName}, std::pair{places.history, kHistoryName},
          std::pair{places.replayDir, kReplayFolderName}})
        if (Exists(path)) moves.emplace_back(path, name);
    if (moves.empty()) return "";

    const std::string folder =
        MakeFreshFolder(DatFolder(recordsDir) + "/" + kClearedPrefix + CompactTime(now));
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
    return folder;
}

} // namespace dorobera
