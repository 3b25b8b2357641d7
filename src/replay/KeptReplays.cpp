#include "replay/KeptReplays.h"

#include "base/Errors.h"

#include <cstdint>
#include <exception>

namespace dorobera {

std::string KeptReplayPath(const std::string& recordsDir, const char* name) {
    return recordsDir + "/dat/" + name;
}

Message KeepRoundReplay(const std::string& recordsDir, const Replay& replay) {
    Message failures;
    auto keep = [&](const char* name) {
        try {
            WriteReplayFile(KeptReplayPath(recordsDir, name), replay);
        } catch (const std::exception& e) {
            failures = failures.Empty() ? MessageOf(e)
                                        : Message(QT_TRANSLATE_NOOP("Message", "%1\n%2"), failures,
                                                  MessageOf(e));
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
