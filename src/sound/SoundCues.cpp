#include "sound/SoundCues.h"

#include "base/Assets.h"
#include "sound/WaveMix.h"

#include <exception>

namespace dorobera {

SoundCues::SoundCues(WaveMix& mix, std::string datFolder)
    : mix_(mix), datFolder_(std::move(datFolder)) {
    if (!datFolder_.empty() && datFolder_.back() != '/') datFolder_ += '/';
}

void SoundCues::PlaySound(SoundCue cue) {
    try {
        Cue(cue);
    } catch (const std::exception&) {
        // A cue that cannot sound is dropped; the game goes on as if it had.
    }
}

void SoundCues::Cue(SoundCue cue) {
    if (cue.channel < 0 || cue.channel >= kChannels) return;
    const Wave wave = mix_.OpenWave(datFolder_ + cue.file);
    Replace(cue.channel, wave);
    mix_.PlayWave(cue.channel, wave);
}

// The wave a cue replaces may still be queued or sounding on its channel: freeing it
// now would cut those plays off, so it goes once they have ended.
void SoundCues::Replace(int channel, Wave wave) {
    const Wave previous = channelWave_[size_t(channel)];
    channelWave_[size_t(channel)] = wave;
    try {
        mix_.ReleaseWhenIdle(previous);
    } catch (const std::exception&) {
        // A handle the mixer no longer knows needs no release; the new cue still plays.
    }
}

void SoundCues::OpenStartupWaves() {
    try {
        for (int k = 0; k < kChannels; ++k)
            Replace(k, mix_.OpenWave(datFolder_ + kBlipSound));
    } catch (const std::exception&) {
        // Start-up goes on without sounds; each channel's first cue opens its own.
    }
}

void SoundCues::FreeChannelWaves() {
    try {
        for (int k = kChannels - 1; k >= 0; --k) {
            mix_.FreeWave(channelWave_[size_t(k)]);
            channelWave_[size_t(k)] = kNoWave;
        }
    } catch (const std::exception&) {
        // The program is ending; the mixer releases whatever is left when it closes.
    }
}

} // namespace dorobera
