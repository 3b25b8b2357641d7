#pragma once
// The cue routines PlaySound0..PlaySound5 and the waves they keep, one per channel.
// Each cue reads its file from dat/ anew; nothing is cached between cues.

#include "base/GameRules.h"
#include "base/Host.h"
#include "sound/Wave.h"

#include <array>
#include <string>

namespace dorobera {

class WaveMix;

class SoundCues : public CueSink {
  public:
    // `datFolder` is the program folder followed by kSoundFolder (UTF-8).
    SoundCues(WaveMix& mix, std::string datFolder);

    // PlaySound0..5: opens the cue's file from dat/, keeps it in ChannelWave of the
    // cue's channel and queues it there. Never throws: a cue that cannot sound is
    // dropped, and a file that cannot be opened leaves that ChannelWave as it was.
    void PlaySound(SoundCue cue) override;

    // Start-up: kBlipSound into ChannelWave[0..5]; stops silently at the first failure.
    void OpenStartupWaves();
    // Shutdown: frees ChannelWave[5] down to [0]; stops silently at the first failure.
    void FreeChannelWaves();

    const std::array<Wave, kChannels>& ChannelWave() const { return channelWave_; }

  private:
    void Cue(SoundCue cue);
    void Replace(int channel, Wave wave);

    WaveMix& mix_;
    std::string datFolder_;
    std::array<Wave, kChannels> channelWave_{};
};

} // namespace dorobera
