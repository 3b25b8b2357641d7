#pragma once
// Which day a daily round is of: today's in universal time, or a past day's played again
// as practice. A day still to come has no round yet.

#include "base/DayDate.h"
#include "base/Message.h"

#include <cstdint>

namespace dorobera {

// Seconds since the epoch, now: the wall clock the day of a daily round is read from.
std::int64_t WallSecondsNow();

// Empty when the round of `asked` can be played on `today`; else why not.
Message DailyDateRefusal(DayDate asked, DayDate today);

} // namespace dorobera
