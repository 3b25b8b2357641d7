#pragma once
// The rounds kept as replays beside the save file (records/RecordsFiles.h): the last one
// played to its end, and the best one.

#include "replay/ReplayFile.h"

#include <string>

namespace dorobera {

// Keeps a round played to its end as kLastReplayFile, and as kBestReplayFile when its
// score beats the one kept there; a best replay that cannot be read has no score to
// beat. Each file is written atomically and apart from the other, so one that cannot be
// written costs the other nothing. Returns what could not be written, one line a file;
// empty when all went.
Message KeepRoundReplay(const std::string& recordsDir, const Replay& replay);

} // namespace dorobera
