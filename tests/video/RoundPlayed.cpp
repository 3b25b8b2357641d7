/*
 * Plays a replay without a window and records what a video of it should show and sound. PlayRound
 * steps the game one event at a time, keeping the field after the turns asked for; the lookups
 * then map a picture's number to a turn and its field.
 */
#include "RoundPlayed.h"

#include "app/StartUp.h"
#include "drawing/Game.h"
#include "replay/HeadlessHost.h"
#include "replay/ReplayDrive.h"

#include <algorithm>

namespace dorobera::test {

namespace {

class CueLog : public CueSink {
  public:
    void PlaySound(SoundCue cue) override { cues.push_back({*turns, cue}); }
    const int* turns = nullptr;
    std::vector<RoundPlayed::Cue> cues;
};

} // namespace

RoundPlayed PlayRound(const Replay& replay, const std::set<int>& turns) {
    RoundPlayed played;
    CueLog log;
    // The log reads the count as it stands when a cue plays, during Step and before the increment,
    // so a cue gets its turn counted from 0.
    log.turns = &played.turns;
    HeadlessHost headless(log);
    Game g(headless.host);
    g.DataDir = DOROBERA_BUILD_DIR;
    LoadSprites(g);
    ReplayDrive drive(replay, g, headless.rng);
    while (drive.Step()) {
        played.ticks += (replay.events[drive.EventsRun() - 1] & kTimerTickBit) != 0;
        // Copied, since the game goes on drawing on its image.
        if (turns.contains(played.turns)) played.pictures[played.turns] = g.cg.Image().copy();
        ++played.turns;
    }
    played.end = g.cg.Image().copy();
    played.cues = std::move(log.cues);
    return played;
}

int RoundPlayed::TurnAt(int frame) const {
    return std::min(TurnStanding(frame), turns);
}

const QImage& RoundPlayed::PictureAt(int frame) const {
    const int turn = TurnAt(frame);
    // The last turn's field is the end screen; an earlier turn that was not asked for makes at()
    // throw.
    return turn >= turns - 1 ? end : pictures.at(turn);
}

double RoundPlayed::Seconds() const {
    return turns * kGameTimerMilliseconds / 1000.0;
}

QImage Enlarged(const QImage& picture, int zoom) {
    return picture.convertToFormat(QImage::Format_RGB888)
        .scaled(picture.width() * zoom, picture.height() * zoom, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

} // namespace dorobera::test
