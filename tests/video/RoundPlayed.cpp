#include "RoundPlayed.h"

#include "app/StartUp.h"
#include "drawing/Game.h"
#include "replay/HeadlessHost.h"
#include "replay/ReplayDrive.h"

namespace dorobera::test {

namespace {

class CueLog : public CueSink {
  public:
    void PlaySound(SoundCue cue) override { cues.push_back({*ticks, cue}); }
    const int* ticks = nullptr;
    std::vector<RoundPlayed::Cue> cues;
};

} // namespace

RoundPlayed PlayRound(const Replay& replay, const std::set<int>& pictures) {
    RoundPlayed played;
    CueLog log;
    log.ticks = &played.ticks;
    HeadlessHost headless(log);
    Game g(headless.host);
    g.DataDir = DOROBERA_BUILD_DIR;
    LoadSprites(g);
    ReplayDrive drive(replay, g, headless.rng);
    while (drive.Step()) {
        if (!(replay.events[drive.EventsRun() - 1] & kTimerTickBit)) continue;
        if (pictures.contains(played.ticks)) played.pictures[played.ticks] = g.cg.Image().copy();
        ++played.ticks;
    }
    played.end = g.cg.Image().copy();
    played.cues = std::move(log.cues);
    return played;
}

QImage Enlarged(const QImage& picture, int zoom) {
    return picture.convertToFormat(QImage::Format_RGB888)
        .scaled(picture.width() * zoom, picture.height() * zoom, Qt::IgnoreAspectRatio,
                Qt::FastTransformation);
}

} // namespace dorobera::test
