/*
 * Adds the channels up in 32-bit integers and writes the clipped result as 16-bit stereo, while
 * the remaining methods put a question or a removal to the channels in turn.
 */
#include "sound/ChannelMix.h"

#include <algorithm>
#include <limits>

namespace dorobera {

void ChannelMix::Render(std::int16_t* out, int frames) {
    // Mixed a piece at a time on the stack: the device's thread never allocates.
    constexpr int kPiece = 256;
    std::array<std::int32_t, 2 * kPiece> sum;
    while (frames > 0) {
        // Long requests are split: 600 frames are mixed as 256, 256 and 88.
        const int n = std::min(frames, kPiece);
        std::fill_n(sum.begin(), 2 * n, 0);
        for (ChannelQueue& channel : channels_)
            channel.Mix(sum.data(), n);
        // The channels have been mixed by now even when muted, because mixing is what moves their
        // plays on. Unmuted, a sum of 30000 + 10000 = 40000 is clipped to 32767.
        if (muted_)
            std::fill_n(out, 2 * n, std::int16_t(0));
        else
            for (int i = 0; i < 2 * n; ++i)
                out[i] = std::int16_t(std::clamp<std::int32_t>(
                    sum[std::size_t(i)], std::numeric_limits<std::int16_t>::min(),
                    std::numeric_limits<std::int16_t>::max()));
        out += 2 * n;
        frames -= n;
    }
}

void ChannelMix::Remove(Wave wave) {
    for (ChannelQueue& channel : channels_)
        channel.Remove(wave);
}

bool ChannelMix::Holds(Wave wave) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const ChannelQueue& c) { return c.Holds(wave); });
}

bool ChannelMix::AllIdle() const {
    return std::all_of(channels_.begin(), channels_.end(),
                       [](const ChannelQueue& c) { return c.Count() == 0; });
}

long long ChannelMix::QueuedFrames() const {
    long long frames = 0;
    for (const ChannelQueue& channel : channels_)
        frames += channel.Frames();
    return frames;
}

} // namespace dorobera
