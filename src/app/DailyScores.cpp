/*
 * Prints the daily table as tab-separated text, in the order ParseDailyTable gives the rows. When
 * ReadTableToPrint returns false the status is 1 and not even the header is printed.
 */
#include "app/DailyScores.h"

#include "app/HallCheck.h"
#include "records/DailyFiles.h"
#include "records/RecordsFiles.h"

namespace dorobera {

int PrintDailyScores(const std::string& recordsDir, std::FILE* out, std::FILE* err) {
    const std::string path = RecordsPath(recordsDir, kDailyTableFile);
    std::vector<DailyEntry> table;
    if (!ReadTableToPrint(
            path, kMostDailyTableBytes,
            [&](std::string_view bytes) { table = ParseDailyTable(bytes); }, err))
        return 1;
    std::fprintf(out, "day\tkind\tscore\tcombo\tpierce\treplay file\n");
    for (const DailyEntry& e : table) {
        // Only a counted round has a replay name to make a path from. A practice round still gets
        // the last tab, with nothing after it.
        const bool counted = e.kind == DailyKind::Counted;
        const std::string replay = counted ? DailyReplayPath(recordsDir, e.replay) : "";
        std::fprintf(out, "%s\t%s\t%d\t%d\t%d\t%s\n", FormatDayDate(e.day).c_str(),
                     counted ? "counted" : "practice", e.score, e.combo, e.pierce,
                     EscapedField(replay).c_str());
    }
    return 0;
}

} // namespace dorobera
