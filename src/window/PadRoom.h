#pragma once
// The window's side of the gamepads: the reader started once the title is on screen,
// read on the turns of the game's own timers, and told by the file system when a device
// comes or goes in /dev/input, so a pad plugged in on a still title is found with no
// timer of its own running. While a pad is plugged in, the game timer keeps turning to
// read it; with none, nothing runs for the pads.

#include "app/GamePads.h"

#include <QFileSystemWatcher>
#include <QObject>

#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace dorobera {

class PadRoom {
  public:
    // `wake` is called when the devices change, to get the game timer turning.
    PadRoom(QObject& owner, std::function<void()> wake);

    // Starts the reader with the mappings of `mappingsFile`; notices go to stderr.
    void Start(const std::string& mappingsFile);
    // Shakes the player's pad for `cue`, unless rumble is off.
    void Felt(const SoundCue& cue);
    void SetRumble(bool on) { rumble_ = on; }

    // What the pads did since the last read.
    std::vector<PadEvent> Read();
    // Whether the game timer is to keep turning for the pads: a pad is plugged in, or the
    // devices changed a moment ago and SDL may not have seen the new one yet.
    bool WantsTurns() const;

  private:
    std::function<void()> wake_;
    std::unique_ptr<GamePads> pads_;
    QFileSystemWatcher devices_;
    std::chrono::steady_clock::time_point lookUntil_{};
    bool rumble_ = true;
};

} // namespace dorobera
