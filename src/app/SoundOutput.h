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
    // True when nothing plays, nothing is queued and Pump has nothing left to do.
    virtual bool Idle() const { return true; }
    // The output stops where it is while held (a paused round), and goes on after.
    virtual void Hold(bool) {}
    // Every channel unheard while muted, those playing included.
    virtual void Mute(bool) {}
};

} // namespace dorobera
