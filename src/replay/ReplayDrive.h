#pragma once
// Plays a recorded round again through the game's own routines: START, the mouse
// handlers and the game-timer events as they were decided when the round was played.

#include "play/Session.h"
#include "replay/ReplayFile.h"

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace dorobera {

struct Game;
class LcgRandom;

// One recorded code (ReplayCode) given to `session`: the input it stands for, or a
// replayed game-timer event.
void ApplyCode(Session& session, std::uint8_t code);

class ReplayDrive {
  public:
    // Puts `g` where START found the recorded round and presses START. `rng` must be the
    // generator the game's host draws from.
    ReplayDrive(const Replay& replay, Game& g, LcgRandom& rng);

    // The inputs up to the next game-timer event, then that event. False, doing nothing,
    // once the round is over or the events have run out.
    bool Step();
    bool RoundOver() const;
    std::size_t EventsRun() const { return next_; }

    // Called after every tick; a test alters a rule of the game through it.
    std::function<void(Game&)> afterTick;

  private:
    void RunEvent(std::uint8_t code);

    const Replay& replay_;
    Game& g_;
    Session session_;
    std::size_t next_ = 0;
};

// How a replayed round ended.
struct ReplayOutcome {
    bool roundOver = false;
    std::size_t eventsRun = 0;
    ReplayEnd end;
};

// Runs the whole round at once.
ReplayOutcome RunReplay(const Replay& replay, Game& g, LcgRandom& rng,
                        const std::function<void(Game&)>& afterTick = {});

} // namespace dorobera
