#pragma once
// The sound output of the real program: the mixer on the desktop's sound device and the
// six cue routines.

#include "app/Caption.h"
#include "app/SoundOutput.h"
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"

#include <future>
#include <memory>
#include <optional>
#include <string>

namespace dorobera {

// The desktop lists the game's stream under the program's name and title, as a game.
inline StreamIdentity GameStream() {
    return {kProgramName, kApplicationTitle, "game"};
}

class MixerSound : public SoundOutput {
  public:
    // Takes over a device still opening on another thread, so the window can be built
    // meanwhile; Open() waits for it, and nothing may be played before.
    MixerSound(std::future<std::unique_ptr<WaveMix>> opening, std::string datDir)
        : opening_(std::move(opening)), datDir_(std::move(datDir)) {}

    // Waits for the device still opening, and throws what opening it threw.
    void Open() {
        if (mix_) return;
        mix_ = opening_.get();
        cues_.emplace(*mix_, datDir_);
    }

    void PlaySound(SoundCue cue) override { cues_->PlaySound(cue); }
    void OpenStartupWaves() override { cues_->OpenStartupWaves(); }
    void FreeChannelWaves() override {
        if (cues_) cues_->FreeChannelWaves();
    }
    void Pump() override { mix_->Pump(); }
    bool Idle() const override { return mix_->Resting(); }
    void Hold(bool held) override { mix_->Hold(held); }
    void Mute(bool muted) override { mix_->Mute(muted); }

  private:
    std::future<std::unique_ptr<WaveMix>> opening_;
    std::string datDir_;
    std::unique_ptr<WaveMix> mix_;
    std::optional<SoundCues> cues_;
};

} // namespace dorobera
