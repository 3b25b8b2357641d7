#include "records/RecordFile.h"

#include "records/FileBytes.h"
#include "records/IoError.h"
#include "records/RecordFormat.h"
#include "records/Report.h"

namespace dorobera {

std::string RecordPath(const std::string& programDir) {
    return programDir + "/dat/my.dat";
}

void LoadRecord(const std::string& programDir, tmy& my) {
    const std::string path = RecordPath(programDir);
    const std::string bytes = ReadFileBytes(path);
    try {
        ParseRecord(bytes, my);
    } catch (const IoError& e) {
        throw IoError(e.Code(), "Cannot read " + path + ": " + e.what());
    }
}

void SaveRecord(const std::string& programDir, const tmy& my) {
    ReplaceFileBytes(RecordPath(programDir), FormatRecord(my));
    WriteReport(programDir, my);
}

} // namespace dorobera
