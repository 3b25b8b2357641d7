#pragma once
// The sound output of the real program: the OpenAL mixer and the six cue routines.

#include "sound/SoundCues.h"
#include "sound/WaveMix.h"
#include "window/SoundOutput.h"

#include <memory>
#include <string>

namespace dorobera {

class MixerSound : public SoundOutput {
  public:
    // Takes the mixer over an output device already opened.
    MixerSound(std::unique_ptr<WaveMix> mix, const std::string& datDir)
        : mix_(std::move(mix)), cues_(*mix_, datDir) {}

    void PlaySound(int channel, std::string_view name) override { cues_.PlaySound(channel, name); }
    void OpenStartupWaves() override { cues_.OpenStartupWaves(); }
    void FreeChannelWaves() override { cues_.FreeChannelWaves(); }
    void Pump() override { mix_->Pump(); }
    bool Idle() const override { return mix_->Resting(); }

  private:
    std::unique_ptr<WaveMix> mix_;
    SoundCues cues_;
};

} // namespace dorobera
