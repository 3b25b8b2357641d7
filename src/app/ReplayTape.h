#pragma once
// A kept round played again turn by turn of the game timer, for a video of it: after
// each recorded game-timer event, whether it ran a tick or not, the field as the window
// shows it (the `cg` layer); and the round's sound, the six channels mixed into memory
// by the game's own mixer, up to any instant asked for. Turn n comes n x 60 ms into the
// round, as it came when the round was played, and the cues of its inputs and its event
// start at that instant's sample when the sound is taken up to it before the turn runs.
// Needs a QGuiApplication for the fonts; no window and no sound device.

#include "base/GameRules.h"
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

// Where turn `n` of the game timer comes, in sound frames at kSoundRate from the
// round's start.
constexpr long long TurnSoundFrame(long long n) {
    return n * kSoundRate * kGameTimerMilliseconds / 1000;
}

class ReplayTape {
  public:
    // Plays `replay` with the pictures of `dataDir` (the folder holding cg/ and dat/),
    // and its sound too when `withSound`. Throws GameError for a replay recorded under
    // other rules.
    ReplayTape(const Replay& replay, const std::string& dataDir, bool withSound);
    ~ReplayTape();
    ReplayTape(const ReplayTape&) = delete;
    ReplayTape& operator=(const ReplayTape&) = delete;

    // Plays the inputs up to the next game-timer event, and that event. False once the
    // round is over or its events have run out; inputs recorded after the last event
    // have run then.
    bool NextTurn();
    int Turns() const { return turns_; }
    // The field now.
    const QImage& Picture() const;
    // The sound from where the last call left off up to sound frame `end` of the round
    // (nothing when it is there already): the pieces of successive calls join sample for
    // sample. Silence without sound.
    const std::vector<std::int16_t>& SoundUntil(long long end);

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
    std::vector<std::int16_t> sound_;
    long long soundFrames_ = 0;
    int turns_ = 0;
};

} // namespace dorobera
