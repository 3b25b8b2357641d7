#pragma once
// A replay watched like a film: paused, stepped, at a quarter of its speed up to eight
// times it, and sought to any point. The point is a count of the recorded game-timer
// events run since START (a step is one of them); a second is counted where an event
// carries the round's second. Going back plays the round again from its START to the
// point wanted, at once and unheard; going forward goes on from where it stands. The
// cues are heard only at the speed the round was played, never while seeking.

#include "app/ReplayWatch.h"
#include "replay/ReplayFile.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace dorobera {

class ReplayTheatre : private CueSink {
  public:
    using CaptionSink = ReplayWatch::CaptionSink;

    // The speeds, as powers of two from a quarter to eight times.
    static constexpr int kSlowestSpeed = -2, kFastestSpeed = 3;

    // `shown` lends its pictures and data folder; cues and boxes go to `sound` and
    // `dialogs`, the caption to `caption`. The replay starts at its START, playing at 1x.
    ReplayTheatre(Replay replay, const Game& shown, CueSink& sound, Dialogs& dialogs,
                  CaptionSink caption);
    ReplayTheatre(const ReplayTheatre&) = delete;
    ReplayTheatre& operator=(const ReplayTheatre&) = delete;

    // The watched game; after a seek back it is another one, so look it up again.
    const Game& game() const { return watch_->game(); }

    // Where it stands and how long it is, in game-timer events and in seconds.
    std::size_t At() const { return at_; }
    std::size_t Length() const { return timerEvents_; }
    int Second() const { return SecondAt(at_); }
    int Seconds() const { return SecondAt(timerEvents_); }
    // The round-end screen is up, or the events have run out.
    bool AtEnd() const { return atEnd_; }

    bool Paused() const { return paused_; }
    void SetPaused(bool paused) { paused_ = paused; }
    // The speed as a power of two: 0 is as played, -2 a quarter, 3 eight times.
    int Speed() const { return speed_; }
    // Half or twice the speed, within the slowest and the fastest; false at the limit.
    bool Slower();
    bool Faster();
    // "1/4x" to "8x".
    std::string SpeedText() const;
    // Whether a cue of the watched round is heard now.
    bool Heard() const { return speed_ == 0 && !seeking_; }

    // One turn of the window's timer: the events the speed gives a turn (at a quarter of
    // the speed, one every fourth turn). Nothing while paused or at the end. True when
    // the game moved.
    bool Turn();
    // One event, while paused; true when the game moved.
    bool StepOnce();
    // To the point `event` (beyond the end, the end), the seconds `delta` away (to the
    // first event that counts that second), the START or the round-end screen.
    void SeekTo(std::size_t event);
    void SeekSeconds(int delta);
    void SeekToStart() { SeekTo(0); }
    void SeekToEnd() { SeekTo(timerEvents_); }

  private:
    void PlaySound(SoundCue cue) override;
    void Restart();
    bool Advance();
    int SecondAt(std::size_t event) const;
    // The first point at which `second` seconds have been counted; 0 for none.
    std::size_t PointOfSecond(int second) const;

    Replay replay_;
    const Game& shown_;
    CueSink& sound_;
    Dialogs& dialogs_;
    CaptionSink caption_;
    std::string lastCaption_; // the caption asked for while seeking, shown after it
    std::unique_ptr<ReplayWatch> watch_;
    std::size_t timerEvents_ = 0;
    std::vector<std::size_t> secondEnds_; // the point after each event that counts a second
    std::size_t at_ = 0;
    bool atEnd_ = false;
    bool paused_ = false;
    bool seeking_ = false;
    int speed_ = 0;
    int credit_ = 0; // quarters of an event owed to the speed
};

} // namespace dorobera
