#include "records/RecordFile.h"

#include "base/FileBytes.h"
#include "base/IoError.h"
#include "base/RegularFile.h"
#include "records/RecordFormat.h"
#include "records/RecordsFiles.h"
#include "records/Report.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace dorobera {

namespace {

constexpr const char* kCannotReadAll = QT_TRANSLATE_NOOP("Message", "Cannot read all of %1");

std::string DamagedBase(const std::string& programDir) {
    return RecordPath(programDir) + std::string(kDamagedSuffix);
}

// Read failures that leave nothing of the player's to keep: no file there (a dangling
// link included), a path no file can have, a folder the save cannot replace anyway, or
// a named pipe, device or socket, which holds no stored bytes. Any other failure (no
// permission, a loop of links, a file too long, an I/O error) hides a file whose
// content is unknown.
bool NothingToKeep(const IoError& e) {
    if (e.kind() == IoError::Kind::Folder || e.kind() == IoError::Kind::NotRegular) return true;
    const int code = e.Code();
    return e.kind() == IoError::Kind::System &&
           (code == ENOENT || code == ENOTDIR || code == ENAMETOOLONG || code == EISDIR);
}

// The file stands damaged: the next save must not replace it before keeping a copy.
IoError Damaged(const std::string& programDir, RecordFileState& state, IoError::Cause cause,
                Message what) {
    state.Damaged = true;
    return IoError(
        cause, Message(QT_TRANSLATE_NOOP("Message", "%1. The file is kept as %2 at the next save."),
                       std::move(what), DamagedRecordPath(programDir)));
}

// Nothing of the file reached the records: the save keeps it as it keeps a damaged one,
// and writes nothing over it while it cannot.
IoError Unread(const std::string& programDir, RecordFileState& state, const IoError& e) {
    state.Damaged = true;
    return IoError(
        e.cause(),
        Message(QT_TRANSLATE_NOOP(
                    "Message", "%1. The records start from zero; the file is kept as %2 at the "
                               "next save, which writes nothing over it while it cannot be read."),
                e.message(), DamagedRecordPath(programDir)));
}

// The old file could not be copied aside, so the save leaves it in place, untouched.
IoError NotKept(const std::string& path, const IoError& e) {
    return IoError(
        e.cause(),
        Message(QT_TRANSLATE_NOOP(
                    "Message",
                    "Cannot save the records: the old file %1 could not be read or kept (%2), and "
                    "it is not written over. Make it readable or move it away, then save again."),
                path, e.message()));
}

// Copies the file as it stands now, before the save replaces it. A file gone since
// start-up, or a pipe or device in its place, leaves nothing to keep. A file longer than
// any save file is kept whole under a second name rather than copied: a copy of a
// gigabyte of junk would hold the close for its length and double the room it takes.
void KeepAside(const std::string& programDir) {
    const std::string path = RecordPath(programDir);
    std::string bytes;
    try {
        try {
            bytes = ReadFileBytes(path, kMostRecordFileBytes);
        } catch (const IoError& e) {
            if (NothingToKeep(e)) return;
            if (e.kind() != IoError::Kind::TooLong) throw;
            KeepFileByLink(DamagedBase(programDir), path);
            return;
        }
        KeepFileBytes(DamagedBase(programDir), bytes, path);
    } catch (const IoError& e) {
        throw NotKept(path, e);
    }
}

// The save file's bytes as the reading rules take them. A file longer than any save file
// gives only its complete lines within that length: its records are read from the lines
// they stand on, and the rest of it is never read. `length` is the file's own.
std::string ReadRecordBytes(const std::string& path, std::uint64_t& length) {
    try {
        const RegularFile file(path);
        length = std::uint64_t(std::max<off_t>(file.Status().st_size, 0));
        if (length <= kMostRecordFileBytes) return file.ReadAll(kMostRecordFileBytes);
        std::string start = file.ReadStart(kMostRecordFileBytes);
        const std::size_t lf = start.rfind('\n');
        start.resize(lf == std::string::npos ? 0 : lf + 1);
        return start;
    } catch (const FileRefusal& refusal) {
        throw RefusedFileError(path, refusal);
    }
}

} // namespace

std::string RecordPath(const std::string& programDir) {
    return RecordsPath(programDir, kSaveFile);
}

std::string DamagedRecordPath(const std::string& programDir) {
    return FirstFreeName(DamagedBase(programDir));
}

void LoadRecord(const std::string& programDir, tmy& my, RecordFileState& state) {
    state = RecordFileState{};
    const std::string path = RecordPath(programDir);
    RemoveStaleTemporaries(path);
    std::string bytes;
    std::uint64_t length = 0;
    try {
        bytes = ReadRecordBytes(path, length);
    } catch (const IoError& e) {
        if (NothingToKeep(e)) throw;
        throw Unread(programDir, state, e);
    }
    bool reachedEveryField = false;
    try {
        reachedEveryField = ParseRecord(bytes, my);
    } catch (const IoError& e) {
        throw Damaged(programDir, state, e.cause(),
                      Because(Message(kCannotRead, path), e.message()));
    }
    // Past the length of any save file: the save keeps the whole file aside. The records
    // come from the lines within that length when all of them are there; otherwise the
    // fields past them start from zero, as in a file that ends early.
    if (length > kMostRecordFileBytes)
        throw Damaged(programDir, state, OwnCause(IoError::Kind::TooLong),
                      Because(Message(reachedEveryField ? kCannotReadAll : kCannotRead, path),
                              FileRefusal::TooLong(length, kMostRecordFileBytes).Reason()));
    if (const auto loss = WriteBackLoss(bytes, my))
        throw Damaged(programDir, state, OwnCause(IoError::Kind::PartlyRead),
                      Because(Message(kCannotReadAll, path), *loss));
}

void SaveRecord(const std::string& programDir, const tmy& my, RecordFileState& state) {
    if (state.Damaged) {
        KeepAside(programDir);
        // Kept once is enough: a save that fails after this must not keep a second copy.
        state.Damaged = false;
    }
    ReplaceFileBytes(RecordPath(programDir), FormatRecord(my));
    try {
        WriteReport(programDir, my);
    } catch (const IoError& e) {
        throw ReportError(e.cause(), e.message());
    }
}

} // namespace dorobera
