#include "app/DailyScores.h"

#include "app/HallCheck.h"
#include "app/Translations.h"
#include "base/FileBytes.h"
#include "base/IoError.h"
#include "records/DailyFiles.h"
#include "records/RecordsFiles.h"

#include <cerrno>
#include <exception>

namespace dorobera {

int PrintDailyScores(const std::string& recordsDir, std::FILE* out, std::FILE* err) {
    const std::string path = RecordsPath(recordsDir, kDailyTableFile);
    std::vector<DailyEntry> table;
    try {
        table = ParseDailyTable(ReadFileBytes(path, kMostDailyTableBytes));
    } catch (const IoError& e) {
        if (e.kind() != IoError::Kind::System || e.Code() != ENOENT) {
            std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(e.message())));
            return 1;
        }
    } catch (const std::exception& e) {
        const Message why =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), MessageOf(e));
        std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(why)));
        return 1;
    }
    std::fprintf(out, "day\tkind\tscore\tcombo\tpierce\treplay file\n");
    for (const DailyEntry& e : table) {
        const bool counted = e.kind == DailyKind::Counted;
        const std::string replay = counted ? DailyReplayPath(recordsDir, e.replay) : "";
        std::fprintf(out, "%s\t%s\t%d\t%d\t%d\t%s\n", FormatDayDate(e.day).c_str(),
                     counted ? "counted" : "practice", e.score, e.combo, e.pierce,
                     EscapedField(replay).c_str());
    }
    return 0;
}

} // namespace dorobera
