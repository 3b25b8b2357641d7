#pragma once
// The real clock of the game.

#include "base/Host.h"

namespace dorobera {

// A monotonic clock counted in days. The game only compares instants and adds
// intervals, so a steady clock serves and a change of the system time cannot stall a round.
class SystemClock : public Clock {
  public:
    double Now() override;
};

} // namespace dorobera
