#include "sound/ChannelQueue.h"

#include "sound/AlCheck.h"

#include <AL/al.h>

#include <algorithm>
#include <array>

namespace dorobera {

ChannelQueue::ChannelQueue(unsigned source) : source_(source) {
    plays_.reserve(kMaxQueuedPlays);
}

bool ChannelQueue::IsPlaying() const {
    ALint state = AL_INITIAL;
    alGetSourcei(source_, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING;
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

// Only a stopped source may lose its queue in one go, and after a stop every buffer
// counts as processed, so this works whatever was sounding.
void ChannelQueue::DetachAll() {
    alSourceStop(source_);
    alSourcei(source_, AL_BUFFER, 0);
}

void ChannelQueue::QueueAll() {
    std::array<ALuint, kMaxQueuedPlays> buffers{};
    for (size_t i = 0; i < plays_.size(); ++i)
        buffers[i] = plays_[i].buffer;
    alSourceQueueBuffers(source_, ALsizei(plays_.size()), buffers.data());
}

void ChannelQueue::Reclaim() {
    if (plays_.empty()) return;
    ClearAlError();
    // A source that is not playing has sounded everything it held: played again,
    // it would replay all of it.
    if (!IsPlaying()) {
        DetachAll();
        plays_.clear();
        ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "emptying a finished channel"));
        return;
    }
    ALint processed = 0;
    alGetSourcei(source_, AL_BUFFERS_PROCESSED, &processed);
    processed = std::clamp<ALint>(processed, 0, ALint(plays_.size()));
    if (processed == 0) return;
    std::array<ALuint, kMaxQueuedPlays> buffers{};
    alSourceUnqueueBuffers(source_, processed, buffers.data());
    ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "unqueueing finished plays"));
    plays_.erase(plays_.begin(), plays_.begin() + processed);
}

void ChannelQueue::Append(Wave wave, unsigned buffer, int frames) {
    ClearAlError();
    ALuint name = buffer;
    alSourceQueueBuffers(source_, 1, &name);
    ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "queueing a play"));
    plays_.push_back({wave, buffer, frames});
    // Checked after queueing: a source that ran dry just before would otherwise
    // hold the new play without ever reaching it.
    if (!IsPlaying()) RestartWithLast();
}

// The source is idle, so everything before the new play has sounded; a stopped
// source replays its whole queue, hence the queue is rebuilt with the new play alone.
void ChannelQueue::RestartWithLast() {
    const Play last = plays_.back();
    plays_.clear();
    DetachAll();
    plays_.push_back(last);
    QueueAll();
    alSourcePlay(source_);
    ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "starting a channel"));
}

// `offset` counts frames from the start of the queue; the result counts them in the
// queue that is left once the plays of `wave` are gone. A removed play that was
// sounding hands over to the start of the next one.
int ChannelQueue::OffsetAfterRemoving(Wave wave, int offset) const {
    int start = 0;
    int kept = 0;
    for (const Play& p : plays_) {
        if (offset < start + p.frames) return p.wave == wave ? kept : kept + (offset - start);
        start += p.frames;
        if (p.wave != wave) kept += p.frames;
    }
    return kept;
}

void ChannelQueue::Remove(Wave wave) {
    if (!Holds(wave)) return;
    ClearAlError();
    const bool playing = IsPlaying();
    ALint offset = 0;
    if (playing) alGetSourcei(source_, AL_SAMPLE_OFFSET, &offset);
    const int resumeAt = OffsetAfterRemoving(wave, offset);
    DetachAll();
    if (!playing) {
        plays_.clear(); // everything had sounded already
        ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "emptying a finished channel"));
        return;
    }
    std::erase_if(plays_, [&](const Play& p) { return p.wave == wave; });
    if (plays_.empty()) {
        ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "removing a wave's plays"));
        return;
    }
    QueueAll();
    alSourcei(source_, AL_SAMPLE_OFFSET, resumeAt);
    alSourcePlay(source_);
    ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "removing a wave's plays"));
}

void ChannelQueue::Clear() {
    DetachAll();
    plays_.clear();
}

} // namespace dorobera
