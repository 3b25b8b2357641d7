#include "sound/WaveMix.h"

#include "sound/AlCheck.h"
#include "sound/WaveConvert.h"
#include "sound/WaveFile.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <algorithm>
#include <functional>
#include <string_view>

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
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "the six sound channels could not be opened"));
    }
    // A cue is a plain sound effect: stereo waves go straight to the left and right
    // outputs rather than being placed in a virtual room.
    const bool direct = alIsExtensionPresent("AL_SOFT_direct_channels");
    for (unsigned source : sources_) {
        alSourcei(source, AL_SOURCE_RELATIVE, AL_TRUE);
        alSourcef(source, AL_ROLLOFF_FACTOR, 0.0f);
        if (direct) alSourcei(source, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
        channels_.emplace_back(source);
    }
    ThrowOnAlError(QT_TRANSLATE_NOOP("Message", "setting up the sound channels"));
}

WaveMix::~WaveMix() {
    try {
        output_->MakeCurrent();
    } catch (const EWaveMixError&) {
        return; // nothing can be released without the context; closing the device frees it all
    }
    for (ChannelQueue& channel : channels_)
        channel.Clear();
    buffers_.DeleteAll();
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    ClearAlError();
}

Wave WaveMix::NextHandle() {
    if (++lastHandle_ == 0) ++lastHandle_; // 0 is the empty handle
    return Wave{lastHandle_};
}

Wave WaveMix::NewWave(const SampleBuffers::Samples& samples) {
    const Wave wave = NextHandle();
    waves_.emplace(wave, HeldWave{samples.buffer, samples.frames});
    return wave;
}

// A file changed within the last moments may have kept its identity: its bytes are
// read and compared before a buffer is shared. The bytes go before the samples are
// converted, so a long sound read for the first time is never held three times over.
SampleBuffers::Samples WaveMix::ReadSamples(const SoundFile& file) {
    const FileIdentity& id = file.Identity();
    refused_.Rethrow(id);
    std::size_t digest = 0;
    bool settled = false;
    PcmWave pcm;
    {
        const std::vector<unsigned char> bytes = file.ReadAll();
        digest = std::hash<std::string_view>{}(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
        settled = file.Settled() && (long long)bytes.size() == id.size;
        if (const auto held = buffers_.HoldSameBytes(id, digest, settled)) return *held;
        try {
            pcm = DecodeWave(bytes);
        } catch (const EWaveMixError& e) {
            throw Refusal(id, settled, e);
        }
    }
    std::vector<std::int16_t> samples;
    try {
        samples = ToOutputFormat(std::move(pcm), SampleRate());
    } catch (const EWaveMixError& e) {
        throw Refusal(id, settled, e);
    }
    return buffers_.Add(id, digest, settled, samples, SampleRate());
}

// A settled file refused for its content is remembered, so it is not read again
// until it changes.
EWaveMixError WaveMix::Refusal(const FileIdentity& id, bool settled, const EWaveMixError& e) {
    const Message message = Because(Message::Verbatim(id.path), e.message());
    if (settled) refused_.Remember(id, message);
    return EWaveMixError(message);
}

Wave WaveMix::OpenWave(const std::string& path) {
    const SoundFile file(path);
    output_->MakeCurrent();
    if (const auto held = buffers_.HoldUnchanged(file.Identity())) return NewWave(*held);
    return NewWave(ReadSamples(file));
}

const WaveMix::HeldWave& WaveMix::Held(Wave wave) const {
    if (wave == kNoWave) throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "empty wave handle"));
    const auto it = waves_.find(wave);
    if (it == waves_.end())
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "wave handle %1 has been freed"),
                            std::uint32_t(wave));
    return it->second;
}

void WaveMix::PlayWave(int channel, Wave wave) {
    if (channel < 0 || channel >= kChannels)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sound channel %1 (0..5)"), channel);
    const HeldWave& held = Held(wave);
    output_->MakeCurrent();
    ReclaimFinished();
    ChannelQueue& queue = channels_[size_t(channel)];
    if (queue.Full())
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "sound channel %1 already holds %2 plays"),
                            channel, kMaxQueuedPlays);
    if (QueuedFrames() + held.frames > (long long)kMaxQueuedSeconds * SampleRate())
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message",
                              "the sound channels would hold more than %1 seconds of sound"),
            kMaxQueuedSeconds);
    queue.Append(wave, held.buffer, held.frames);
    // Woken after the play is queued, not before: the first frames mixed on waking
    // hold the play already, so it is heard no later than on a device never paused.
    quietSince_.reset();
    if (!held_) output_->Resume();
    ReleaseIdleWaves();
}

void WaveMix::Hold(bool held) {
    held_ = held;
    output_->MakeCurrent();
    quietSince_.reset();
    if (held)
        output_->Pause();
    else
        output_->Resume();
}

void WaveMix::Mute(bool muted) {
    muted_ = muted;
    output_->MakeCurrent();
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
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
        PauseWhenQuiet();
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

long long WaveMix::QueuedFrames() const {
    long long frames = 0;
    for (const ChannelQueue& channel : channels_)
        frames += channel.Frames();
    return frames;
}

void WaveMix::ReclaimFinished() {
    for (ChannelQueue& channel : channels_)
        channel.Reclaim();
}

bool WaveMix::AllChannelsIdle() const {
    return std::all_of(channels_.begin(), channels_.end(),
                       [](const ChannelQueue& c) { return c.Count() == 0; });
}

// The quiet is timed from the first pump that finds every channel idle, so the
// device is paused between one grace and one pump interval after the last play ended.
void WaveMix::PauseWhenQuiet() {
    if (output_->Paused()) return;
    if (!AllChannelsIdle()) {
        quietSince_.reset();
        return;
    }
    const long long now = output_->Now();
    if (!quietSince_) quietSince_ = now;
    if (now - *quietSince_ >= (long long)SampleRate() * kQuietMsBeforePause / 1000) {
        output_->Pause();
        quietSince_.reset();
    }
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
    const unsigned buffer = it->second.buffer;
    waves_.erase(it);
    std::erase(awaitingRelease_, wave);
    buffers_.Release(buffer);
}

} // namespace dorobera
