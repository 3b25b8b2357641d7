#pragma once
// A replay played by the game's own routines, as the window plays it, with what a video
// of it must show: the field after chosen ticks, the round-end screen, and the tick
// each cue was played in.

#include "base/Assets.h"
#include "replay/ReplayFile.h"

#include <QImage>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace dorobera::test {

struct RoundPlayed {
    int ticks = 0;
    // The field after tick n + 1 (picture n of a video), for each n asked for.
    std::map<int, QImage> pictures;
    QImage end; // the field once the round is over
    struct Cue {
        int picture; // the picture of the tick it was played in
        SoundCue cue;
    };
    std::vector<Cue> cues;
};

RoundPlayed PlayRound(const Replay& replay, const std::set<int>& pictures);

// The picture blown up `zoom` times, each pixel a square.
QImage Enlarged(const QImage& picture, int zoom);

} // namespace dorobera::test
