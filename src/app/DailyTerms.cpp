/*
 * Supplies the clock reading that daily rounds take their day from, and the check that turns away
 * days still to come.
 */
#include "app/DailyTerms.h"

#include <chrono>

namespace dorobera {

std::int64_t WallSecondsNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Message DailyDateRefusal(DayDate asked, DayDate today) {
    // Today itself passes, as does any earlier day; an empty message means yes.
    if (asked <= today) return {};
    return Message(QT_TRANSLATE_NOOP("Message", "the daily round of %1 has not come yet: today is "
                                                "%2 in universal time"),
                   FormatDayDate(asked), FormatDayDate(today));
}

} // namespace dorobera
