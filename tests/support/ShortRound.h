#pragma once
// A round of 61 game-timer events that each tick and count a second: over in under four
// seconds of watching. Its end is what playing it headless with the sprites of
// `dataDir` gives, so it verifies.

#include "app/ReplayCheck.h"
#include "replay/ReplayFile.h"

#include <string>

namespace dorobera::test {

inline Replay ShortRound(const std::string& dataDir) {
    Replay r;
    r.start.seed = 99;
    r.start.frameCount = 601;
    r.start.hiScore = 4321;
    r.events = {kPressButton};
    for (int i = 0; i < 61; ++i) {
        r.events.push_back(kTimerEvent | kTimerTickBit | kTimerSecondBit);
        if (i == 8) r.events.push_back(kReleaseButton);
    }
    r.end = CheckReplay(r, dataDir).outcome.end;
    return r;
}

} // namespace dorobera::test
