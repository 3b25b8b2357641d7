/*
 * Replays a kept round on a headless game and hands out its picture and sound piece by piece.
 * NextTurn moves the drive while SoundUntil moves a separate sound position, so a caller takes the
 * sound up to a turn's instant before running that turn.
 */
#include "app/ReplayTape.h"

#include "app/StartUp.h"
#include "base/GameRules.h"
#include "drawing/Game.h"
#include "replay/ReplayVerdict.h"

#include <algorithm>

namespace dorobera {

ReplayTape::ReplayTape(const Replay& replay, const std::string& dataDir, bool withSound)
    : replay_(replay) {
    if (Message refusal = RulesRefusal(replay_); !refusal.Empty()) throw GameError(refusal);
    if (withSound) {
        mix_ = WaveMix::OpenLoopback(kSoundRate);
        cues_.emplace(*mix_, dataDir + kSoundFolder);
        forward_.to = &*cues_;
    }
    game_ = std::make_unique<Game>(headless_.host);
    game_->DataDir = dataDir;
    LoadSprites(*game_);
    drive_ = std::make_unique<ReplayDrive>(replay_, *game_, headless_.rng);
}

ReplayTape::~ReplayTape() {
    // The drive goes first because it was built on the game.
    drive_.reset();
    game_.reset();
    forward_.to = nullptr;
}

bool ReplayTape::NextTurn() {
    if (!drive_->Step()) return false;
    ++turns_;
    return true;
}

const QImage& ReplayTape::Picture() const {
    return game_->cg.Image();
}

const std::vector<std::int16_t>& ReplayTape::SoundUntil(long long end) {
    // With 100 frames taken, an end of 250 gives 150 frames, or 300 samples; an end of 80 gives
    // none and leaves the position alone.
    const long long frames = std::max(end - soundFrames_, 0LL);
    soundFrames_ += frames;
    sound_.assign(std::size_t(frames) * 2, 0);
    if (mix_ && frames > 0) {
        mix_->Render(sound_.data(), int(frames));
        mix_->Pump(); // gives back the buffers of cues that have finished
    }
    return sound_;
}

} // namespace dorobera
