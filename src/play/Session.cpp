/*
 * Passes START, button and timer events on to the game's handlers and tells the recorder, when
 * there is one, what the round hears. While paused_ is set, presses and game-timer events are
 * dropped and releases are only noted in letGoInPause_, which Resume plays back through Release.
 * ReplayedTimer and TitleTimer go straight through, without looking at the pause.
 */
#include "play/Session.h"

#include "base/Random.h"
#include "drawing/Game.h"
#include "gameplay/Charge.h"
#include "presentation/Screens.h"

#include <utility>

namespace dorobera {

void Session::Start(Restart restart) {
    paused_ = false;
    letGoInPause_ = {};
    if (recorder_) {
        if (restart == Restart::KeepRecording && recorder_->Recording()) {
            recorder_->KeepGoingThroughStart();
        } else {
            recorder_->Begin(g_, seed_->SeedValue());
            if (day_) recorder_->OfDay(*day_);
        }
    }
    if (day_) traffic_.Seed(DailyTrafficSeed(*day_));
    g_.traffic = day_ ? &traffic_ : nullptr;
    Button1Click(g_);
}

// Recorded before the game acts, so the recording holds the input even when the
// handler fails.
void Session::Press(MouseButton button) {
    const auto b = std::size_t(button);
    if (paused_) {
        letGoInPause_[b] = false; // held again: nothing to let go at the resume
        return;
    }
    down_[b] = true;
    if (recorder_) recorder_->Pressed(button);
    cgMouseDown(g_, button);
}

void Session::Release(MouseButton button) {
    const auto b = std::size_t(button);
    if (paused_) {
        // Noted only if the game last heard the button as down, so one first pressed during the
        // pause is not let go at Resume.
        letGoInPause_[b] = down_[b];
        return;
    }
    down_[b] = false;
    if (recorder_) recorder_->Released(button);
    cgMouseUp(g_, button);
}

void Session::GameTimer() {
    if (paused_) return;
    Timer3Timer(g_, recorder_);
}

bool Session::Pause() {
    if (paused_ || g_.Stopped) return false;
    paused_ = true;
    pausedAt_ = g_.host.clock.Now();
    letGoInPause_ = {};
    return true;
}

void Session::Resume() {
    if (!paused_) return;
    // Cleared before the releases below, since Release would otherwise only note them again.
    paused_ = false;
    MoveDeadlinesOn(g_, g_.host.clock.Now() - pausedAt_);
    for (int b = 0; b < kButtons; ++b)
        if (std::exchange(letGoInPause_[std::size_t(b)], false)) Release(MouseButton(b));
}

void Session::ReplayedTimer(TimerEvent event) {
    RunTimerEvent(g_, event);
}

void Session::TitleTimer() {
    Timer1Timer(g_);
}

} // namespace dorobera
