#pragma once
// The real host: the system clock and the sound output the window drives.

#include "shell/Host.h"

namespace dorobera {

// A monotonic clock counted in days. The game only compares instants and adds
// intervals, so a steady clock serves and a change of the system time cannot stall a round.
class SystemClock : public Clock {
  public:
    double Now() override;
};

// The cue routines plus the start-up, shutdown and housekeeping the window drives.
class SoundOutput : public CueSink {
  public:
    virtual void OpenStartupWaves() {}
    virtual void FreeChannelWaves() {}
    virtual void Pump() {}
};

} // namespace dorobera
