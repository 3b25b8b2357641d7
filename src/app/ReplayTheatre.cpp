/*
 * Moves a replay to and fro over its timer events by stepping a ReplayWatch. Turn, StepOnce and
 * SeekTo all go through Advance, which keeps the position and the end flag. An earlier point is
 * reached with a fresh watch stepped from zero, its cues and captions held back by the seeking
 * flag.
 */
#include "app/ReplayTheatre.h"

#include <algorithm>

namespace dorobera {

namespace {

constexpr int kQuartersPerEvent = 4;

// Quarters of an event a turn of the window's timer is worth at `speed`.
int QuartersPerTurn(int speed) {
    // Speed -2 gives 1 quarter, 0 gives 4 (one event) and 3 gives 32 (eight events).
    return 1 << (speed - ReplayTheatre::kSlowestSpeed);
}

} // namespace

ReplayTheatre::ReplayTheatre(Replay replay, const Game& shown, CueSink& sound, Dialogs& dialogs,
                             CaptionSink caption)
    : replay_(std::move(replay)), shown_(shown), sound_(sound), dialogs_(dialogs),
      caption_(std::move(caption)) {
    for (const std::uint8_t code : replay_.events) {
        if (!IsTimerEvent(code)) continue;
        // Counted before the second is stored, so a second carried by the 17th timer event is kept
        // as point 17.
        ++timerEvents_;
        if (code & kTimerSecondBit) secondEnds_.push_back(timerEvents_);
    }
    Restart();
}

void ReplayTheatre::Restart() {
    watch_.reset(); // the game shown so far and its drive go before the fresh one is made
    // The CueSink base is private, so the conversion has to happen here; inside make_unique it
    // would not be accessible.
    CueSink& cues = *this;
    watch_ = std::make_unique<ReplayWatch>(replay_, shown_, cues, dialogs_,
                                           [this](const std::string& caption) {
                                               if (seeking_)
                                                   lastCaption_ = caption;
                                               else
                                                   caption_(caption);
                                           });
    at_ = 0;
    atEnd_ = false;
    credit_ = 0;
}

void ReplayTheatre::PlaySound(SoundCue cue) {
    if (Heard()) sound_.PlaySound(cue);
}

bool ReplayTheatre::Slower() {
    if (speed_ == kSlowestSpeed) return false;
    --speed_;
    credit_ = 0;
    return true;
}

bool ReplayTheatre::Faster() {
    if (speed_ == kFastestSpeed) return false;
    ++speed_;
    credit_ = 0;
    return true;
}

std::string ReplayTheatre::SpeedText() const {
    return speed_ < 0 ? "1/" + std::to_string(1 << -speed_) + "x"
                      : std::to_string(1 << speed_) + "x";
}

bool ReplayTheatre::Advance() {
    if (atEnd_) return false;
    if (!watch_->Step()) {
        atEnd_ = true;
        return false;
    }
    ++at_;
    // The last event brings the round-end screen up; no Step is needed to learn it.
    if (game().Stopped || at_ == timerEvents_) atEnd_ = true;
    return true;
}

bool ReplayTheatre::Turn() {
    if (paused_ || atEnd_) return false;
    credit_ += QuartersPerTurn(speed_);
    bool moved = false;
    // Advance stands before the ||, so an owed event is not skipped once an earlier one has moved
    // the game.
    for (; credit_ >= kQuartersPerEvent; credit_ -= kQuartersPerEvent)
        moved = Advance() || moved;
    return moved;
}

bool ReplayTheatre::StepOnce() {
    return paused_ && Advance();
}

void ReplayTheatre::SeekTo(std::size_t event) {
    event = std::min(event, timerEvents_);
    seeking_ = true;
    lastCaption_.clear();
    if (event < at_) Restart();
    while (at_ < event && Advance()) {
    }
    if (at_ == timerEvents_) atEnd_ = true; // a replay of no events is at its end at once
    seeking_ = false;
    credit_ = 0;
    if (!lastCaption_.empty()) caption_(lastCaption_);
}

void ReplayTheatre::SeekSeconds(int delta) {
    const int second = std::clamp(Second() + delta, 0, Seconds());
    // Going forward into the last second means the very end, since events may follow the last one
    // that counts a second. With 60 seconds, +10 from 55 clamps to 60 and lands on timerEvents_.
    SeekTo(delta > 0 && second == Seconds() ? timerEvents_ : PointOfSecond(second));
}

int ReplayTheatre::SecondAt(std::size_t event) const {
    // With second ends at 17 and 34, event 16 gives 0, 17 gives 1 and 34 gives 2.
    return int(std::upper_bound(secondEnds_.begin(), secondEnds_.end(), event) -
               secondEnds_.begin());
}

std::size_t ReplayTheatre::PointOfSecond(int second) const {
    return second <= 0 ? 0 : secondEnds_[std::size_t(second) - 1];
}

} // namespace dorobera
