#pragma once
// A replay played again at full speed with nobody watching, and what it shows against
// what the file says: `dorobera --verify-replay FILE`. Needs a QGuiApplication for the
// fonts; no window and no sound device.

#include "replay/ReplayDrive.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace dorobera {

struct Game;

struct ReplayCheck {
    ReplayOutcome outcome;
    std::vector<Message> mismatches; // empty when everything matches
    std::vector<Message> errors;     // what the game would have shown in its error box
};

// Plays `replay` with the sprites of `dataDir` (the folder holding cg/).
ReplayCheck CheckReplay(const Replay& replay, const std::string& dataDir,
                        const std::function<void(Game&)>& afterTick = {});

// Reads the file, plays it and prints the score and the verdict to `out`, in the player's
// language; a file that cannot be read is told on `err`. Returns the exit status: 0 when
// score, records and the round-end screen all match, 1 otherwise.
int VerifyReplayCommand(const std::string& path, const std::string& dataDir, std::FILE* out,
                        std::FILE* err);

} // namespace dorobera
