#pragma once
// One channel of the mixer: an OpenAL source whose buffer queue mirrors, play for
// play, the list kept here. Plays sound one after another in the order appended.
// Runs on the thread that uses the mixer, with the mixer's context current.

#include "sound/Wave.h"

#include <vector>

namespace dorobera {

class ChannelQueue {
  public:
    static constexpr int kMaxQueuedPlays = 64;

    explicit ChannelQueue(unsigned source);

    // Drops every play that has sounded to its end and unqueues its buffer.
    void Reclaim();
    // Appends one play and starts the source if it is idle. Throws EWaveMixError
    // (with nothing appended) when OpenAL refuses the buffer.
    void Append(Wave wave, unsigned buffer, int frames);
    // Takes every play of `wave` off the channel. The other plays keep their order,
    // and the one that was sounding goes on from where it was.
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
        int frames;
    };

    bool IsPlaying() const;
    void DetachAll();
    void QueueAll();
    void RestartWithLast();
    int OffsetAfterRemoving(Wave wave, int offset) const;

    unsigned source_;
    std::vector<Play> plays_;
};

} // namespace dorobera
