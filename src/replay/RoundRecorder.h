#pragma once
// Records the round in play, from START to the round-end screen, as the session tells
// it: START, the mouse on the field and what each game-timer event did.

#include "base/MouseButton.h"
#include "play/SessionRecorder.h"
#include "replay/ReplayFile.h"

#include <cstdint>

namespace dorobera {

struct Game;

class RoundRecorder final : public SessionRecorder {
  public:
    // Called just before START runs: a round being recorded is cut short and dropped,
    // and the new one starts from what START finds. `seed` is the generator's state now.
    void Begin(const GameState& g, std::uint32_t seed) override;
    void OfDay(DayDate day) override { replay_.day = day; }
    // START in the middle of the round, kept in the same recording. The window begins a
    // new recording instead; a recording tool keeps both rounds in one replay.
    void KeepGoingThroughStart() override { Add(kStartPressed); }
    void Pressed(MouseButton button) override;
    void Released(MouseButton button) override;
    void Heard(TimerEvent event) override;

    bool Recording() const override { return recording_; }
    // The round is over and the round-end screen drawn: the replay of the round. The
    // recording stops. Only while Recording().
    Replay Finish(const Game& g);

  private:
    void Add(std::uint8_t code);

    bool recording_ = false;
    std::size_t ticks_ = 0;
    Replay replay_;
};

// The code of a mouse event on the field, and the button a code names.
std::uint8_t ButtonCode(MouseButton button, bool pressed);
MouseButton ButtonOfCode(std::uint8_t code);

} // namespace dorobera
