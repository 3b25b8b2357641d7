#include "replay/ReplayDrive.h"

#include "base/Random.h"
#include "drawing/Game.h"
#include "replay/FrameHash.h"

#include <cstdio>

namespace dorobera {

namespace {

std::string HashText(std::uint64_t hash) {
    char text[19];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

// `what` is a message template: "score", ...
void Compare(std::vector<Message>& out, const char* what, long long recorded, long long replayed) {
    if (recorded != replayed)
        out.emplace_back(QT_TRANSLATE_NOOP("Message", "%1: recorded %2, replayed %3"),
                         Message(what), recorded, replayed);
}

} // namespace

ReplayDrive::ReplayDrive(const Replay& replay, Game& g, LcgRandom& rng)
    : replay_(replay), g_(g), session_(g) {
    const ReplayStart& s = replay.start;
    rng.Seed(s.seed);
    g.FrameCount = s.frameCount;
    g.CarCursor = s.carCursor;
    g.DropCursor = s.dropCursor;
    g.EffCursor = s.effCursor;
    g.my.HiScore = s.hiScore;
    g.my.MaxPierce = s.maxPierce;
    g.my.MaxCombo = s.maxCombo;
    session_.Start();
}

bool ReplayDrive::RoundOver() const {
    return g_.Stopped == 1;
}

bool ReplayDrive::Step() {
    if (RoundOver()) return false;
    while (next_ < replay_.events.size()) {
        const std::uint8_t code = replay_.events[next_++];
        RunEvent(code);
        if (IsTimerEvent(code)) return true;
    }
    return false;
}

void ReplayDrive::RunEvent(std::uint8_t code) {
    session_.Apply(code);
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

std::vector<Message> ReplayMismatches(const Replay& replay, const ReplayOutcome& outcome) {
    std::vector<Message> out;
    const std::size_t events = replay.events.size();
    if (!outcome.roundOver)
        out.emplace_back(
            QT_TRANSLATE_NOOP("Message", "the round does not end: its %1 events run out first"),
            events);
    else if (outcome.eventsRun < events)
        out.emplace_back(QT_TRANSLATE_NOOP("Message", "the round ends at event %1 of %2"),
                         outcome.eventsRun, events);
    const ReplayEnd& r = replay.end;
    const ReplayEnd& p = outcome.end;
    Compare(out, QT_TRANSLATE_NOOP("Message", "score"), r.score, p.score);
    Compare(out, QT_TRANSLATE_NOOP("Message", "hi-score"), r.hiScore, p.hiScore);
    Compare(out, QT_TRANSLATE_NOOP("Message", "best pierce chain"), r.maxPierce, p.maxPierce);
    Compare(out, QT_TRANSLATE_NOOP("Message", "best combo"), r.maxCombo, p.maxCombo);
    if (r.frameHash != p.frameHash)
        out.emplace_back(
            QT_TRANSLATE_NOOP("Message", "round-end screen: recorded frame hash %1, replayed %2"),
            HashText(r.frameHash), HashText(p.frameHash));
    return out;
}

} // namespace dorobera
