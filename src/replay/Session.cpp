/*
 * Passes each input and timer event to the game and tells the recorder about it. Live play enters
 * through the separate methods, while Apply decodes a recorded byte and calls the same ones,
 * except that timer events go to ReplayedTimer, which needs no clock.
 */
#include "replay/Session.h"

#include "base/Random.h"
#include "drawing/Game.h"
#include "presentation/Screens.h"

namespace dorobera {

void Session::Start(Restart restart) {
    if (restart == Restart::KeepRecording && recorder_.Recording())
        recorder_.KeepGoingThroughStart();
    else if (seed_)
        recorder_.Begin(g_, seed_->SeedValue());
    // Runs last, so Begin has stored the state before START changes the game.
    Button1Click(g_);
}

// Recorded before the game acts, so the recording holds the input even when the
// handler fails.
void Session::Press(MouseButton button) {
    recorder_.Pressed(button);
    cgMouseDown(g_, button);
}

void Session::Release(MouseButton button) {
    recorder_.Released(button);
    cgMouseUp(g_, button);
}

void Session::GameTimer() {
    Timer3Timer(g_, &recorder_);
}

void Session::ReplayedTimer(TimerEvent event) {
    RunTimerEvent(g_, event);
}

void Session::TitleTimer() {
    Timer1Timer(g_);
}

void Session::Apply(std::uint8_t code) {
    // The high half picks the action: 0x21 gives 0x20, a release, and ButtonOfCode then reads the
    // 1 as the right button.
    switch (code & 0xF0) {
    case kTimerEvent:
        return ReplayedTimer(
            {.tick = (code & kTimerTickBit) != 0, .second = (code & kTimerSecondBit) != 0});
    case kPressButton:
        return Press(ButtonOfCode(code));
    case kReleaseButton:
        return Release(ButtonOfCode(code));
    default:
        return Start(Restart::KeepRecording);
    }
}

} // namespace dorobera
