#pragma once
// What a session tells whoever records the rounds it plays, in the order the round hears
// it: START, the buttons on the field and what each game-timer event did. The recording
// itself, and the form it is kept in, belong to the recorder.

#include "base/DayDate.h"
#include "base/MouseButton.h"
#include "roundclock/RoundClock.h"

#include <cstdint>

namespace dorobera {

struct GameState;

class SessionRecorder : public TimerListener {
  public:
    // Just before START runs: a round being recorded is dropped, and the new one is
    // recorded from what START finds. `seed` is the state of the game's generator now.
    virtual void Begin(const GameState& g, std::uint32_t seed) = 0;
    // Just after Begin, for a daily round: the day whose traffic it meets.
    virtual void OfDay(DayDate day) = 0;
    // START in the middle of the round, kept in the same recording.
    virtual void KeepGoingThroughStart() = 0;
    virtual void Pressed(MouseButton button) = 0;
    virtual void Released(MouseButton button) = 0;
    virtual bool Recording() const = 0;
};

} // namespace dorobera
