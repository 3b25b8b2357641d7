// Any bytes must read as a hall of fame table and as a history or raise
// HallFormatError, never crash; what reads writes back as the very bytes it was read
// from (a table of the first form as the present form, which reads back as the same
// table); a table with a round offered still reads back; and a cleaned name stays as it
// is when cleaned again.

#include "records/HallTable.h"
#include "records/History.h"
#include "records/PlayerName.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace dorobera;

void CheckTable(std::string_view bytes) {
    std::vector<HallEntry> table;
    try {
        table = ParseHallTable(bytes);
    } catch (const HallFormatError&) {
        return;
    }
    const std::string written = FormatHallTable(table);
    if (bytes.starts_with("dorobera hall of fame 1\n")) {
        if (ParseHallTable(written) != table) std::abort();
    } else if (written != bytes) {
        std::abort();
    }
    if (table.empty()) return;
    // A round tying the middle entry, under a replay name of its own.
    HallEntry round = table[table.size() / 2];
    for (int number = 1;; ++number) {
        round.replay = HallReplayName(round.when, number);
        if (std::none_of(table.begin(), table.end(),
                         [&](const HallEntry& e) { return e.replay == round.replay; }))
            break;
    }
    std::vector<HallEntry> dropped;
    const std::size_t before = table.size();
    OfferRound(table, round, dropped);
    if (table.size() + dropped.size() != before + 1 && table.size() != kHallSize) std::abort();
    if (ParseHallTable(FormatHallTable(table)) != table) std::abort();
}

void CheckHistory(std::string_view bytes) {
    try {
        if (FormatHistory(ParseHistory(bytes)) != bytes) std::abort();
    } catch (const HallFormatError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckTable(bytes);
    CheckHistory(bytes);
    const std::string name = CleanPlayerName(bytes);
    if (CleanPlayerName(name) != name) std::abort();
    return 0;
}
