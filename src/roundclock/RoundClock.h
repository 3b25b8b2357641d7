#pragma once
// The round: START, the game timer paced by the wall clock, the tick and the end.

namespace dorobera {

struct Game;

// What one event of the game timer does: run a tick, count a second, both or neither.
struct TimerEvent {
    bool tick = false;
    bool second = false;
    bool operator==(const TimerEvent&) const = default;
};

// Told what each event of a running round does before its second is counted, so a
// recording holds the last event of a round by the time the window hears it is over.
class TimerListener {
  public:
    virtual ~TimerListener() = default;
    virtual void Heard(TimerEvent event) = 0;
};

void Timer3Timer(Game& g, TimerListener* listener = nullptr); // every event of the game timer

// An event of the game timer as decided before, without the clock: a replay runs the
// recorded events through the same tick, second and end of the round.
void RunTimerEvent(Game& g, TimerEvent event);

// The round stood still for `stood` (in the clock's days, as while paused): its
// deadlines, the tick's, the second's and the frame-rate caption's, move on by as much,
// so the time it stood never counts.
void MoveDeadlinesOn(Game& g, double stood);

void GameTick(Game& g);
void Button1Click(Game& g); // START, at any time

} // namespace dorobera
