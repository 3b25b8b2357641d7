/*
 * Gives the replay its own game and random generator, borrows the shown game's data folder and
 * sprites, then builds the drive.
 */
#include "app/ReplayWatch.h"

namespace dorobera {

ReplayWatch::ReplayWatch(const Replay& replay, const Game& shown, CueSink& sound, Dialogs& dialogs,
                         CaptionSink caption)
    : caption_(std::move(caption)), host_{clock_, rng_, sound, dialogs, *this}, game_(host_) {
    game_.DataDir = shown.DataDir;
    game_.Sprites = shown.Sprites;
    drive_ = std::make_unique<ReplayDrive>(replay, game_, rng_);
}

} // namespace dorobera
