#pragma once
// One channel of the mixer: a queue of plays that sound one after another in the
// order appended, each from its first frame to its last, the next starting on the
// frame after. The mixer's own thread mixes it while the game's thread appends and
// removes, so every call but Mix runs with the output locked.

#include "sound/Wave.h"

#include <cstdint>
#include <vector>

namespace dorobera {

class ChannelQueue {
  public:
    static constexpr int kMaxQueuedPlays = 64;

    ChannelQueue();

    // Adds the next `frames` stereo frames of the channel to `mix` (interleaved left,
    // right), dropping every play that sounds to its end; the frames after the last
    // play add nothing.
    void Mix(std::int32_t* mix, int frames);
    // Appends one play of the `frames` stereo frames at `frame0`, which stay in place
    // until the play is gone. Never more than kMaxQueuedPlays: check Full() first.
    void Append(Wave wave, unsigned buffer, const std::int16_t* frame0, int frames);
    // Takes every play of `wave` off the channel. The other plays keep their order; the
    // one that was sounding goes on from where it was, or, if it was one of `wave`'s,
    // the next one starts from its beginning.
    void Remove(Wave wave);
    // Silences the channel and empties it (the mixer closing down).
    void Clear();

    bool Holds(Wave wave) const;
    bool Full() const { return int(plays_.size()) >= kMaxQueuedPlays; }
    int Count() const { return int(plays_.size()); }
    // Frames of every play queued or sounding, each counted whole.
    long long Frames() const;

  private:
    struct Play {
        Wave wave;
        unsigned buffer;
        const std::int16_t* frame0;
        int frames;
    };

    std::vector<Play> plays_; // capacity for every play it may hold: Mix never allocates
    int played_ = 0;          // frames of the first play already mixed
};

} // namespace dorobera
