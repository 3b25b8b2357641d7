#pragma once
// A kept round played again tick by tick, for a video of it: after each game-timer event
// that ran a tick, the field as the window shows it (the `cg` layer) and the sound of
// that 1/20 s, the six channels mixed into memory by the game's own mixer. A cue played
// in a tick starts at the first sample of that tick's slice of sound, which lies at the
// tick's picture. Needs a QGuiApplication for the fonts; no window and no sound device.

#include "base/Host.h"
#include "replay/HeadlessHost.h"
#include "replay/ReplayDrive.h"
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"

#include <QImage>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace dorobera {

// One picture a tick: the round's own rate.
constexpr int kTicksPerSecond = int(kSecond / kTickInterval + 0.5);

class ReplayTape {
  public:
    // Plays `replay` with the pictures of `dataDir` (the folder holding cg/ and dat/),
    // and its sound too when `withSound`. Throws GameError for a replay recorded under
    // other rules.
    ReplayTape(const Replay& replay, const std::string& dataDir, bool withSound);
    ~ReplayTape();
    ReplayTape(const ReplayTape&) = delete;
    ReplayTape& operator=(const ReplayTape&) = delete;

    // Plays up to the next event that runs a tick, and that event. False, doing nothing,
    // once the round is over or its events have run out.
    bool NextTick();
    int Ticks() const { return ticks_; }
    // The field now.
    const QImage& Picture() const;
    // The sound of the next 1/20 s, from where the last call left off: the slices of
    // successive calls join sample for sample. Silence without sound.
    const std::vector<std::int16_t>& NextSound();

  private:
    class CueForward : public CueSink {
      public:
        void PlaySound(SoundCue cue) override {
            if (to) to->PlaySound(cue);
        }
        CueSink* to = nullptr;
    };

    Replay replay_;
    std::unique_ptr<WaveMix> mix_;
    std::optional<SoundCues> cues_;
    CueForward forward_;
    HeadlessHost headless_{forward_};
    std::unique_ptr<Game> game_;
    std::unique_ptr<ReplayDrive> drive_;
    std::vector<std::int16_t> slice_;
    long long slices_ = 0;
    int ticks_ = 0;
};

} // namespace dorobera
