#include "sound/WaveMix.h"

#include "sound/AlCheck.h"
#include "sound/WaveConvert.h"
#include "sound/WaveFile.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>

namespace dorobera {

std::unique_ptr<WaveMix> WaveMix::Open() {
    return std::unique_ptr<WaveMix>(new WaveMix(AlOutput::OpenDefault()));
}

std::unique_ptr<WaveMix> WaveMix::OpenLoopback(int sampleRate) {
    return std::unique_ptr<WaveMix>(new WaveMix(AlOutput::OpenLoopback(sampleRate)));
}

WaveMix::WaveMix(std::unique_ptr<AlOutput> output) : output_(std::move(output)) {
    awaitingRelease_.reserve(kChannels * (kMaxQueuedPlays + 1));
    OpenChannels();
}

void WaveMix::OpenChannels() {
    ClearAlError();
    sources_.resize(kChannels);
    alGenSources(kChannels, sources_.data());
    const ALenum error = alGetError();
    if (error != AL_NO_ERROR) {
        sources_.clear();
        throw EWaveMixError("the six sound channels could not be opened");
    }
    // Stereo waves go straight to the left and right outputs, as on the old mixer,
    // rather than being placed in a virtual room.
    const bool direct = alIsExtensionPresent("AL_SOFT_direct_channels");
    for (unsigned source : sources_) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        if (direct) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        channels_.emplace_back(source);
    }
    ThrowOnAlError("setting up the sound channels");
}

WaveMix::~WaveMix() {
    try {
        output_->MakeCurrent();
    } catch (const EWaveMixError&) {
        return; // nothing can be released without the context; closing the device frees it all
    }
    for (ChannelQueue& channel : channels_)
        channel.Clear();
    for (const auto& [wave, held] : waves_) {
        ALuint buffer = held.buffer;
        alDeleteBuffers(1, &buffer);
    }
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    ClearAlError();
}

Wave WaveMix::NextHandle() {
    if (++lastHandle_ == 0) ++lastHandle_; // 0 is the empty handle
    return Wave{lastHandle_};
}

Wave WaveMix::OpenWave(const std::string& path) {
    const PcmWave pcm = ReadWaveFile(path);
    const std::vector<std::int16_t> samples = ToOutputFormat(pcm, SampleRate());
    output_->MakeCurrent();
    ClearAlError();
    ALuint buffer = 0;
    alGenBuffers(1, &buffer);
    ThrowOnAlError("creating a wave buffer");
    alBufferData(buffer, AL_FORMAT_STEREO16, samples.data(),
                 ALsizei(samples.size() * sizeof(std::int16_t)), SampleRate());
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        throw EWaveMixError(path + ": the wave cannot be held in a sound buffer");
    }
    const Wave wave = NextHandle();
    waves_.emplace(wave, HeldWave{buffer, int(samples.size() / 2)});
    return wave;
}

const WaveMix::HeldWave& WaveMix::Held(Wave wave) const {
    if (wave == kNoWave) throw EWaveMixError("empty wave handle");
    const auto it = waves_.find(wave);
    if (it == waves_.end())
        throw EWaveMixError("wave handle " + std::to_string(std::uint32_t(wave)) +
                            " has been freed");
    return it->second;
}

void WaveMix::PlayWave(int channel, Wave wave) {
    if (channel < 0 || channel >= kChannels)
        throw EWaveMixError("no sound channel " + std::to_string(channel) + " (0..5)");
    const HeldWave& held = Held(wave);
    output_->MakeCurrent();
    ReclaimFinished();
    ChannelQueue& queue = channels_[size_t(channel)];
    if (queue.Full())
        throw EWaveMixError("sound channel " + std::to_string(channel) + " already holds " +
                            std::to_string(kMaxQueuedPlays) + " plays");
    queue.Append(wave, held.buffer, held.frames);
    ReleaseIdleWaves();
}

void WaveMix::FreeWave(Wave wave) {
    Held(wave);
    output_->MakeCurrent();
    ReclaimFinished();
    for (ChannelQueue& channel : channels_)
        channel.Remove(wave);
    Delete(wave);
}

void WaveMix::ReleaseWhenIdle(Wave wave) {
    if (wave == kNoWave) return;
    Held(wave);
    output_->MakeCurrent();
    ReclaimFinished();
    if (std::find(awaitingRelease_.begin(), awaitingRelease_.end(), wave) == awaitingRelease_.end())
        awaitingRelease_.push_back(wave);
    ReleaseIdleWaves();
}

void WaveMix::Pump() noexcept {
    try {
        output_->MakeCurrent();
        ReclaimFinished();
        ReleaseIdleWaves();
    } catch (const EWaveMixError&) {
        // Runs from a timer: a refill that fails is tried again at the next pump, and
        // sound trouble never reaches the player as an error.
    }
}

void WaveMix::Render(std::int16_t* out, int frames) {
    output_->Render(out, frames);
}

int WaveMix::QueuedPlays(int channel) const {
    if (channel < 0 || channel >= kChannels) return 0;
    return channels_[size_t(channel)].Count();
}

void WaveMix::ReclaimFinished() {
    for (ChannelQueue& channel : channels_)
        channel.Reclaim();
}

bool WaveMix::IsBusy(Wave wave) const {
    return std::any_of(channels_.begin(), channels_.end(),
                       [&](const ChannelQueue& c) { return c.Holds(wave); });
}

void WaveMix::ReleaseIdleWaves() {
    for (size_t i = 0; i < awaitingRelease_.size();) {
        const Wave wave = awaitingRelease_[i];
        if (IsBusy(wave)) {
            ++i;
            continue;
        }
        Delete(wave); // removes it from awaitingRelease_
    }
}

void WaveMix::Delete(Wave wave) {
    const auto it = waves_.find(wave);
    if (it == waves_.end()) return;
    ALuint buffer = it->second.buffer;
    waves_.erase(it);
    std::erase(awaitingRelease_, wave);
    ClearAlError();
    alDeleteBuffers(1, &buffer);
    ThrowOnAlError("freeing a wave buffer");
}

} // namespace dorobera
