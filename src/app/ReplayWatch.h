#pragma once
// A replay shown in the window: a game of its own, apart from the one the player plays,
// driven one recorded game-timer event at a time, with its cues on the game's sound
// output. Its round-end touches no record and no file.

#include "app/SystemClock.h"
#include "base/Random.h"
#include "drawing/Game.h"
#include "replay/ReplayDrive.h"

#include <functional>
#include <memory>
#include <string>

namespace dorobera {

class ReplayWatch : private WindowControl {
  public:
    using CaptionSink = std::function<void(const std::string&)>;

    // `replay` must outlive the watch. `shown` lends its pictures and data folder; cues
    // and boxes go to `sound` and `dialogs`, the frame-rate caption to `caption`.
    ReplayWatch(const Replay& replay, const Game& shown, CueSink& sound, Dialogs& dialogs,
                CaptionSink caption);
    ReplayWatch(const ReplayWatch&) = delete;
    ReplayWatch& operator=(const ReplayWatch&) = delete;

    const Game& game() const { return game_; }
    // One recorded game-timer event with the input before it; false once the round-end
    // screen is up or the events have run out.
    bool Step() { return drive_->Step(); }

  private:
    void SetCaption(const std::string& caption) override { caption_(caption); }
    void SetTitleTimerEnabled(bool) override {}
    void RoundOver() override {}

    CaptionSink caption_;
    SystemClock clock_;
    LcgRandom rng_;
    Host host_;
    Game game_;
    std::unique_ptr<ReplayDrive> drive_;
};

} // namespace dorobera
