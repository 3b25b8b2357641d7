/*
 * Keeps the daily table and its replays under the records folder, leaving the text form to the
 * table's own parse and format functions. LoadDaily turns a table it cannot read into an empty one
 * plus a message; what the other functions throw goes to their caller. A new replay name is
 * checked against both the table in memory and the folder.
 */
#include "records/DailyFiles.h"

#include "base/FileBytes.h"
#include "base/IoError.h"
#include "records/HallFiles.h"
#include "records/HallText.h"
#include "records/RecordsFiles.h"

#include <algorithm>
#include <cerrno>
#include <sys/stat.h>

namespace dorobera {

namespace {

constexpr int kMostReplaysADay = 999;

bool Exists(const std::string& path) {
    struct stat st {};
    // lstat does not follow links, so a symbolic link whose target is gone still counts as a name
    // taken.
    return ::lstat(path.c_str(), &st) == 0;
}

} // namespace

DailyLoad LoadDaily(const std::string& recordsDir) {
    const std::string path = RecordsPath(recordsDir, kDailyTableFile);
    RemoveStaleTemporaries(path);
    DailyLoad load;
    Message problem;
    try {
        load.table = ParseDailyTable(ReadFileBytes(path, kMostDailyTableBytes));
        return load;
    } catch (const IoError& e) {
        // Only a missing file is an ordinary empty start. Any other read error goes on to the move
        // aside below, as a format error does.
        if (e.kind() == IoError::Kind::System && e.Code() == ENOENT) return load;
        problem = e.message();
    } catch (const HallFormatError& e) {
        problem =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), e.message());
    }
    const std::string aside = KeepAsideDamaged(path);
    load.keptAside.emplace_back(
        QT_TRANSLATE_NOOP("Message", "%1. The file is kept as %2, and the daily table starts "
                                     "empty; the replays of its days stay."),
        std::move(problem), aside);
    return load;
}

void SaveDailyTable(const std::string& recordsDir, const std::vector<DailyEntry>& table) {
    ReplaceFileBytes(RecordsPath(recordsDir, kDailyTableFile), FormatDailyTable(table));
}

std::string DailyReplayPath(const std::string& recordsDir, const std::string& replayName) {
    return RecordsPath(recordsDir, kDailyReplayFolder) + "/" + replayName;
}

void MakeDailyReplayDir(const std::string& recordsDir) {
    MakeFolder(RecordsPath(recordsDir, kDailyReplayFolder));
}

std::string NewDailyReplayName(DayDate day, const std::vector<DailyEntry>& table,
                               const std::string& recordsDir) {
    for (int number = 0; number <= kMostReplaysADay; ++number) {
        // Number 0 is the plain name. With the plain name held by the table and number 1 found
        // only in the folder, the result is number 2.
        const std::string name = DailyReplayName(day, number);
        const bool held = std::any_of(table.begin(), table.end(),
                                      [&](const DailyEntry& e) { return e.replay == name; });
        if (!held && !Exists(DailyReplayPath(recordsDir, name))) return name;
    }
    throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot name a new replay in %1"),
                    RecordsPath(recordsDir, kDailyReplayFolder), EEXIST);
}

} // namespace dorobera
