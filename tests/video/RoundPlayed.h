#pragma once
// A replay played by the game's own routines, as the window plays it, with what a video
// of it must show: the field after chosen turns of the game timer (its recorded events,
// 60 ms apart, with a tick or without), the round-end screen, and the turn each cue was
// played in.

#include "base/Assets.h"
#include "base/Host.h"
#include "replay/ReplayFile.h"

#include <QImage>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace dorobera::test {

// A video's pictures a second.
constexpr int kPictureRate = 20;

// The turn of the game timer that stands at picture `frame`'s time: the last that had
// come by then, turn n coming n x 60 ms in.
constexpr int TurnStanding(int frame) {
    return int((long long)frame * 1000 / (kPictureRate * kGameTimerMilliseconds));
}

struct RoundPlayed {
    int turns = 0;
    int ticks = 0;
    // The field after turn n, counted from 0, for each n asked for.
    std::map<int, QImage> pictures;
    QImage end; // the field once the round is over
    struct Cue {
        int turn; // the turn it was played in, by its event or an input before it
        SoundCue cue;
    };
    std::vector<Cue> cues;

    // The turn whose field picture `frame` shows; past the last turn, `turns`: the
    // round-end screen.
    int TurnAt(int frame) const;
    // The field picture `frame` shows.
    const QImage& PictureAt(int frame) const;
    // The round's length, its turns of 60 ms, in seconds.
    double Seconds() const;
};

RoundPlayed PlayRound(const Replay& replay, const std::set<int>& turns);

// The picture blown up `zoom` times, each pixel a square.
QImage Enlarged(const QImage& picture, int zoom);

} // namespace dorobera::test
