/*
 * Builds one replay from the session's calls. Begin stores the state START finds, each event after
 * it goes through Add as a single byte, and Finish adds the final scores and the hash of the drawn
 * screen. Add ignores events while no recording runs; once a limit is passed it ends the
 * recording, and nothing more is kept until the next Begin.
 */
#include "replay/RoundRecorder.h"

#include "drawing/Game.h"
#include "replay/FrameHash.h"

namespace dorobera {

namespace {

// A round's events, with room for a good many clicks: the buffer rarely grows in play.
constexpr std::size_t kUsualRoundEvents = 4096;

} // namespace

std::uint8_t ButtonCode(MouseButton button, bool pressed) {
    const int base = pressed ? kPressButton : kReleaseButton;
    switch (button) {
    case MouseButton::Left:
        return std::uint8_t(base + 0);
    case MouseButton::Right:
        return std::uint8_t(base + 1);
    case MouseButton::Middle:
        break;
    }
    return std::uint8_t(base + 2);
}

// Looks at the low four bits alone, so press and release name the same button: 0x11 and 0x21 both
// give Right.
MouseButton ButtonOfCode(std::uint8_t code) {
    switch (code & 0x0F) {
    case 0:
        return MouseButton::Left;
    case 1:
        return MouseButton::Right;
    default:
        return MouseButton::Middle;
    }
}

void RoundRecorder::Begin(const GameState& g, std::uint32_t seed) {
    replay_.start = {.seed = seed,
                     .frameCount = g.FrameCount,
                     .carCursor = g.CarCursor,
                     .dropCursor = g.DropCursor,
                     .effCursor = g.EffCursor,
                     .hiScore = g.my.HiScore,
                     .maxPierce = g.my.MaxPierce,
                     .maxCombo = g.my.MaxCombo};
    // Forgets an earlier round's day, so OfDay must be called after Begin to count.
    replay_.day.reset();
    replay_.events.clear();
    replay_.events.reserve(kUsualRoundEvents);
    ticks_ = 0;
    recording_ = true;
}

void RoundRecorder::Pressed(MouseButton button) {
    Add(ButtonCode(button, true));
}

void RoundRecorder::Released(MouseButton button) {
    Add(ButtonCode(button, false));
}

void RoundRecorder::Heard(TimerEvent event) {
    // Counted before Add tests the limit: tick 8000 is still kept, tick 8001 ends the recording.
    if (event.tick) ++ticks_;
    Add(std::uint8_t(kTimerEvent | (event.tick ? kTimerTickBit : 0) |
                     (event.second ? kTimerSecondBit : 0)));
}

void RoundRecorder::Add(std::uint8_t code) {
    if (!recording_) return;
    // A round no replay could hold is not kept rather than cut.
    if (replay_.events.size() >= kMostReplayEvents || ticks_ > kMostReplayTicks) {
        recording_ = false;
        return;
    }
    replay_.events.push_back(code);
}

Replay RoundRecorder::Finish(const Game& g) {
    recording_ = false;
    replay_.end = {.score = g.my.Score,
                   .hiScore = g.my.HiScore,
                   .maxPierce = g.my.MaxPierce,
                   .maxCombo = g.my.MaxCombo,
                   .frameHash = FrameHash(g.cg)};
    // Moves the events out, so replay_ holds no usable round until Begin fills it again.
    return std::move(replay_);
}

} // namespace dorobera
