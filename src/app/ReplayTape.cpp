#include "app/ReplayTape.h"

#include "app/StartUp.h"
#include "base/GameRules.h"
#include "drawing/Game.h"
#include "replay/ReplayVerdict.h"

namespace dorobera {

namespace {

// Where the slice of sound of tick `n` begins, in frames: exact on every even tick.
long long SliceStart(long long n) {
    return n * kSoundRate / kTicksPerSecond;
}

} // namespace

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
    drive_.reset();
    game_.reset();
    forward_.to = nullptr;
}

bool ReplayTape::NextTick() {
    while (drive_->Step()) {
        const std::uint8_t code = replay_.events[drive_->EventsRun() - 1];
        if (code & kTimerTickBit) {
            ++ticks_;
            return true;
        }
    }
    return false;
}

const QImage& ReplayTape::Picture() const {
    return game_->cg.Image();
}

const std::vector<std::int16_t>& ReplayTape::NextSound() {
    const long long frames = SliceStart(slices_ + 1) - SliceStart(slices_);
    ++slices_;
    slice_.assign(std::size_t(frames) * 2, 0);
    if (mix_) {
        mix_->Render(slice_.data(), int(frames));
        mix_->Pump(); // gives back the buffers of cues that have finished
    }
    return slice_;
}

} // namespace dorobera
