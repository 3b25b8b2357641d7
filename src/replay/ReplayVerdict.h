#pragma once
// A replay played again against what its file says: what this program can check of it
// by the versions it names, and each way the round came out otherwise.

#include "replay/ReplayDrive.h"

#include <cstdint>
#include <vector>

namespace dorobera {

// Empty when this program plays the rules `replay` was recorded with; else why its round
// cannot be checked here. Such a replay is not played.
Message RulesRefusal(const Replay& replay);

// The recorded round-end screen against the one played again.
enum class EndPicture {
    Same,    // drawn with this program's pictures, and the very screen
    Differs, // drawn with this program's pictures, and another screen: a mismatch
    Earlier, // drawn with an earlier picture version: not compared
    Newer,   // drawn with a picture version newer than this program's: not compared
};

// A replay whose file does not name its picture version (format 1) holds a screen of the
// pictures of its day: today's when its hash is today's, an earlier one's otherwise.
EndPicture CompareEndPicture(const Replay& replay, std::uint64_t replayedHash);

// Each way the replayed round differs from the recorded one, in words; none when it
// matches. The round-end screen counts only when it was drawn with this program's
// pictures.
std::vector<Message> ReplayMismatches(const Replay& replay, const ReplayOutcome& outcome);

// Why the round-end screen was not compared (Earlier, Newer); empty when it was.
Message EndPictureNote(const Replay& replay, EndPicture picture);

} // namespace dorobera
