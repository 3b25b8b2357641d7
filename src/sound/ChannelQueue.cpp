/*
 * Keeps a channel's plays in order, with one offset, played_, that belongs to the first of them.
 * Mixing moves the offset and drops finished plays; removing and clearing must keep the offset
 * matched to whichever play is then first.
 */
#include "sound/ChannelQueue.h"

#include <algorithm>

namespace dorobera {

ChannelQueue::ChannelQueue() {
    plays_.reserve(kMaxQueuedPlays);
}

bool ChannelQueue::Holds(Wave wave) const {
    return std::any_of(plays_.begin(), plays_.end(), [&](const Play& p) { return p.wave == wave; });
}

long long ChannelQueue::Frames() const {
    long long frames = 0;
    for (const Play& p : plays_)
        frames += p.frames;
    return frames;
}

void ChannelQueue::Mix(std::int32_t* mix, int frames) {
    std::size_t finished = 0;
    while (frames > 0 && finished < plays_.size()) {
        const Play& play = plays_[finished];
        // With plays of 100 and 50 frames and played_ at 90, a request for 30 takes 10 from the
        // first and 20 from the second, leaving played_ at 20.
        const int n = std::min(frames, play.frames - played_);
        const std::int16_t* from = play.frame0 + 2 * std::ptrdiff_t(played_);
        for (int i = 0; i < 2 * n; ++i)
            mix[i] += from[i];
        mix += 2 * n;
        frames -= n;
        played_ += n;
        if (played_ < play.frames) break;
        ++finished;
        played_ = 0;
    }
    // Erasing from a vector with room moves the rest down and never allocates.
    plays_.erase(plays_.begin(), plays_.begin() + std::ptrdiff_t(finished));
}

void ChannelQueue::Append(Wave wave, unsigned buffer, const std::int16_t* frame0, int frames) {
    plays_.push_back({wave, buffer, frame0, frames});
}

void ChannelQueue::Remove(Wave wave) {
    // Tested before the erase, while the sounding play is still in front; without the reset the
    // next play would start partway in.
    if (!plays_.empty() && plays_.front().wave == wave) played_ = 0;
    std::erase_if(plays_, [&](const Play& p) { return p.wave == wave; });
}

void ChannelQueue::Clear() {
    plays_.clear();
    played_ = 0;
}

} // namespace dorobera
