#pragma once
// The rounds kept as replays beside the save file: the last one played to its end, and
// the best one.

#include "replay/ReplayFile.h"

#include <string>

namespace dorobera {

inline constexpr const char* kLastReplayFile = "last.rep";
inline constexpr const char* kBestReplayFile = "best.rep";

// "<recordsDir>/dat/<name>".
std::string KeptReplayPath(const std::string& recordsDir, const char* name);

// Keeps a round played to its end as last.rep, and as best.rep when its score beats the
// one kept there; a best.rep that cannot be read has no score to beat. Each file is
// written atomically and apart from the other, so one that cannot be written costs the
// other nothing. Returns what could not be written, one line a file; empty when all went.
Message KeepRoundReplay(const std::string& recordsDir, const Replay& replay);

} // namespace dorobera
