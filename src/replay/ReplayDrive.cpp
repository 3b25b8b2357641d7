/*
 * Turns a replay's code bytes back into calls on a Session. The constructor loads the recorded
 * START figures into the game, Step() feeds codes up to one game-timer event at a time, and
 * RunReplay() loops over Step() and then reads the final figures from the same game object. The
 * drive keeps references to the replay and the game, so both must outlive it.
 */
#include "replay/ReplayDrive.h"

#include "base/Random.h"
#include "drawing/Game.h"
#include "replay/FrameHash.h"
#include "replay/RoundRecorder.h"

namespace dorobera {

void ApplyCode(Session& session, std::uint8_t code) {
    switch (code & 0xF0) {
    case kTimerEvent:
        return session.ReplayedTimer(
            {.tick = (code & kTimerTickBit) != 0, .second = (code & kTimerSecondBit) != 0});
    case kPressButton:
        return session.Press(ButtonOfCode(code));
    case kReleaseButton:
        return session.Release(ButtonOfCode(code));
    // The default takes whatever is left as START, so it relies on ParseReplay having refused
    // unknown codes.
    default:
        return session.Start(Session::Restart::KeepRecording);
    }
}

ReplayDrive::ReplayDrive(const Replay& replay, Game& g, LcgRandom& rng)
    : replay_(replay), g_(g), session_(g) {
    const ReplayStart& s = replay.start;
    // Seed and figures go in before Start(), so the round opens from the recorded state.
    rng.Seed(s.seed);
    g.FrameCount = s.frameCount;
    g.CarCursor = s.carCursor;
    g.DropCursor = s.dropCursor;
    g.EffCursor = s.effCursor;
    g.my.HiScore = s.hiScore;
    g.my.MaxPierce = s.maxPierce;
    g.my.MaxCombo = s.maxCombo;
    session_.PlayDay(replay.day); // a daily round meets its day's traffic again
    session_.Start();
}

bool ReplayDrive::RoundOver() const {
    return g_.Stopped;
}

bool ReplayDrive::Step() {
    if (RoundOver()) return false;
    while (next_ < replay_.events.size()) {
        const std::uint8_t code = replay_.events[next_++];
        RunEvent(code);
        if (IsTimerEvent(code)) return true;
    }
    // Inputs behind the last timer event have still been run by now.
    return false;
}

void ReplayDrive::RunEvent(std::uint8_t code) {
    ApplyCode(session_, code);
    // An event with just the second bit set does not call the hook.
    if (IsTimerEvent(code) && (code & kTimerTickBit) && afterTick) afterTick(g_);
}

ReplayOutcome RunReplay(const Replay& replay, Game& g, LcgRandom& rng,
                        const std::function<void(Game&)>& afterTick) {
    ReplayDrive drive(replay, g, rng);
    drive.afterTick = afterTick;
    while (drive.Step()) {
    }
    return {.roundOver = drive.RoundOver(),
            .eventsRun = drive.EventsRun(),
            .end = {.score = g.my.Score,
                    .hiScore = g.my.HiScore,
                    .maxPierce = g.my.MaxPierce,
                    .maxCombo = g.my.MaxCombo,
                    .frameHash = FrameHash(g.cg)}};
}

} // namespace dorobera
