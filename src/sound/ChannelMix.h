#pragma once
// The six channels mixed together into 16-bit stereo: what the sound device asks for
// on its own thread, or what a test renders into memory. Each output frame is the sum
// of the channels' frames, clipped to the 16-bit range; muted, it is silence, and the
// plays run on unheard.

#include "base/GameRules.h"
#include "sound/ChannelQueue.h"

#include <array>
#include <cstdint>

namespace dorobera {

class ChannelMix {
  public:
    void Render(std::int16_t* out, int frames);

    ChannelQueue& Channel(int k) { return channels_[std::size_t(k)]; }
    const ChannelQueue& Channel(int k) const { return channels_[std::size_t(k)]; }
    void SetMuted(bool muted) { muted_ = muted; }
    bool Muted() const { return muted_; }
    // Takes every play of `wave` off every channel (ChannelQueue::Remove).
    void Remove(Wave wave);
    // Whether a play of `wave` is queued or sounding on any channel.
    bool Holds(Wave wave) const;
    bool AllIdle() const;
    // Frames of every play on every channel, each counted whole.
    long long QueuedFrames() const;

  private:
    std::array<ChannelQueue, kChannels> channels_;
    bool muted_ = false;
};

} // namespace dorobera
