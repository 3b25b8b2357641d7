#include "sound/WaveMix.h"

#include "sound/WaveConvert.h"
#include "sound/WaveFile.h"

#include <algorithm>
#include <functional>
#include <string_view>

namespace dorobera {

std::unique_ptr<WaveMix> WaveMix::Open(const StreamIdentity& who) {
    std::unique_ptr<WaveMix> mix(new WaveMix());
    mix->output_ = SdlOutput::OpenDefault(mix->mix_, who);
    return mix;
}

std::unique_ptr<WaveMix> WaveMix::OpenLoopback(int sampleRate) {
    std::unique_ptr<WaveMix> mix(new WaveMix());
    mix->output_ = SdlOutput::OpenInMemory(mix->mix_, sampleRate);
    return mix;
}

WaveMix::WaveMix() {
    awaitingRelease_.reserve(kChannels * (kMaxQueuedPlays + 1));
}

// The device closes first, so nothing mixes what is let go after.
WaveMix::~WaveMix() {
    output_.reset();
}

Wave WaveMix::NextHandle() {
    if (++lastHandle_ == 0) ++lastHandle_; // 0 is the empty handle
    return Wave{lastHandle_};
}

Wave WaveMix::NewWave(const SampleBuffers::Samples& samples) {
    const Wave wave = NextHandle();
    waves_.emplace(wave, samples);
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
    return buffers_.Add(id, digest, settled, std::move(samples));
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
    if (const auto held = buffers_.HoldUnchanged(file.Identity())) return NewWave(*held);
    return NewWave(ReadSamples(file));
}

const SampleBuffers::Samples& WaveMix::Held(Wave wave) const {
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
    const SampleBuffers::Samples& held = Held(wave);
    const SdlOutput::Lock lock(*output_);
    ChannelQueue& queue = mix_.Channel(channel);
    if (queue.Full())
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "sound channel %1 already holds %2 plays"),
                            channel, kMaxQueuedPlays);
    if (mix_.QueuedFrames() + held.frames > (long long)kMaxQueuedSeconds * SampleRate())
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message",
                              "the sound channels would hold more than %1 seconds of sound"),
            kMaxQueuedSeconds);
    queue.Append(wave, held.buffer, held.frame0, held.frames);
    // Woken with the play queued: the first frames mixed on waking hold it already, so
    // it is heard no later than on a device never paused.
    quietSince_.reset();
    if (!held_) output_->Resume();
    ReleaseIdleWaves();
}

void WaveMix::Hold(bool held) {
    held_ = held;
    quietSince_.reset();
    if (held)
        output_->Pause();
    else
        output_->Resume();
}

void WaveMix::Mute(bool muted) {
    const SdlOutput::Lock lock(*output_);
    mix_.SetMuted(muted);
}

void WaveMix::FreeWave(Wave wave) {
    Held(wave);
    const SdlOutput::Lock lock(*output_);
    mix_.Remove(wave);
    Delete(wave);
}

void WaveMix::ReleaseWhenIdle(Wave wave) {
    if (wave == kNoWave) return;
    Held(wave);
    const SdlOutput::Lock lock(*output_);
    if (std::find(awaitingRelease_.begin(), awaitingRelease_.end(), wave) == awaitingRelease_.end())
        awaitingRelease_.push_back(wave);
    ReleaseIdleWaves();
}

void WaveMix::Pump() noexcept {
    const SdlOutput::Lock lock(*output_);
    ReleaseIdleWaves();
    PauseWhenQuiet();
}

void WaveMix::Render(std::int16_t* out, int frames) {
    output_->Render(out, frames);
}

int WaveMix::QueuedPlays(int channel) const {
    if (channel < 0 || channel >= kChannels) return 0;
    const SdlOutput::Lock lock(*output_);
    return mix_.Channel(channel).Count();
}

// The quiet is timed from the first pump that finds every channel idle, so the
// device is paused between one grace and one pump interval after the last play ended.
void WaveMix::PauseWhenQuiet() {
    if (output_->Paused()) return;
    if (!mix_.AllIdle()) {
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

void WaveMix::ReleaseIdleWaves() {
    for (size_t i = 0; i < awaitingRelease_.size();) {
        const Wave wave = awaitingRelease_[i];
        if (mix_.Holds(wave)) {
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
