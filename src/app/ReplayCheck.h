#pragma once
// A replay played again at full speed with nobody watching, and what it shows against
// what the file says: `dorobera --verify-replay FILE`. Needs a QGuiApplication for the
// fonts; no window and no sound device.

#include "base/GameState.h"
#include "replay/ReplayVerdict.h"

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace dorobera {

struct Game;

struct ReplayCheck {
    bool played = false; // false when its rules are not this program's (see RulesRefusal)
    ReplayOutcome outcome;
    RoundTally tally; // the replayed round's own counts: its best combo and pierce chain
    EndPicture picture = EndPicture::Same;
    // What fails, empty when the replay verifies: its rules not this program's, or each
    // way the round came out otherwise. A screen of other pictures is no failure.
    std::vector<Message> mismatches;
    std::vector<Message> errors; // what the game would have shown in its error box
};

// Plays `replay` with the sprites of `dataDir` (the folder holding cg/), unless it was
// recorded under other rules.
ReplayCheck CheckReplay(const Replay& replay, const std::string& dataDir,
                        const std::function<void(Game&)>& afterTick = {});

// Reads the file, plays it and prints the score and the verdict to `out`, in the player's
// language; a file that cannot be read is told on `err`. Returns the exit status: 0 when
// score, records and the round-end screen all match, or when everything but a screen of
// other pictures (told as such) does; 1 otherwise, and for a replay of other rules.
int VerifyReplayCommand(const std::string& path, const std::string& dataDir, std::FILE* out,
                        std::FILE* err);

} // namespace dorobera
