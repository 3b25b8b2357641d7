#pragma once
// What the window asks of the sound output: the cue routines plus the start-up,
// shutdown and housekeeping it drives.

#include "base/Host.h"

namespace dorobera {

class SoundOutput : public CueSink {
  public:
    virtual void OpenStartupWaves() {}
    virtual void FreeChannelWaves() {}
    virtual void Pump() {}
};

} // namespace dorobera
