#include "records/RecordFile.h"

#include "records/FileBytes.h"
#include "records/IoError.h"
#include "records/RecordFormat.h"
#include "records/Report.h"

#include <cerrno>

namespace dorobera {

namespace {

std::string DamagedBase(const std::string& programDir) {
    return RecordPath(programDir) + ".damaged";
}

// The file stands damaged: the next save must not replace it before keeping a copy.
IoError Damaged(const std::string& programDir, RecordFileState& state, int code,
                const std::string& what) {
    state.Damaged = true;
    return IoError(code, what + ". The file is kept as " + DamagedRecordPath(programDir) +
                             " at the next save.");
}

// Copies the file as it stands now, before the save replaces it. A file removed since
// start-up leaves nothing to keep.
void KeepAside(const std::string& programDir) {
    const std::string path = RecordPath(programDir);
    std::string bytes;
    try {
        bytes = ReadFileBytes(path);
    } catch (const IoError& e) {
        if (e.Code() == ENOENT) return;
        throw;
    }
    KeepFileBytes(DamagedBase(programDir), bytes, path);
}

} // namespace

std::string RecordPath(const std::string& programDir) {
    return programDir + "/dat/my.dat";
}

std::string DamagedRecordPath(const std::string& programDir) {
    return FirstFreeName(DamagedBase(programDir));
}

void LoadRecord(const std::string& programDir, tmy& my, RecordFileState& state) {
    state = RecordFileState{};
    const std::string path = RecordPath(programDir);
    const std::string bytes = ReadFileBytes(path);
    try {
        ParseRecord(bytes, my);
    } catch (const IoError& e) {
        throw Damaged(programDir, state, e.Code(), "Cannot read " + path + ": " + e.what());
    }
    if (const auto loss = WriteBackLoss(bytes, my))
        throw Damaged(programDir, state, kPartlyReadCode,
                      "Cannot read all of " + path + ": " + *loss);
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
        throw ReportError(e.Code(), e.what());
    }
}

} // namespace dorobera
