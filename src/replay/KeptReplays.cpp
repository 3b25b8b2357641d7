#include "replay/KeptReplays.h"

#include <cstdint>
#include <exception>

namespace dorobera {

std::string KeptReplayPath(const std::string& recordsDir, const char* name) {
    return recordsDir + "/dat/" + name;
}

std::string KeepRoundReplay(const std::string& recordsDir, const Replay& replay) {
    std::string failures;
    auto keep = [&](const char* name) {
        try {
            WriteReplayFile(KeptReplayPath(recordsDir, name), replay);
        } catch (const std::exception& e) {
            failures += (failures.empty() ? "" : "\n") + std::string(e.what());
        }
    };
    keep(kLastReplayFile);
    std::int64_t bestScore = -1;
    try {
        bestScore = ReadReplayFile(KeptReplayPath(recordsDir, kBestReplayFile)).end.score;
    } catch (const ReplayError&) {
    }
    if (replay.end.score > bestScore) keep(kBestReplayFile);
    return failures;
}

} // namespace dorobera
