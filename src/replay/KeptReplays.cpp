/*
 * Writes a finished round to the last-round file, then to the best-round file if its score is
 * higher, gathering write failures into one message.
 */
#include "replay/KeptReplays.h"

#include "base/Errors.h"
#include "records/RecordsFiles.h"

#include <cstdint>
#include <exception>

namespace dorobera {

Message KeepRoundReplay(const std::string& recordsDir, const Replay& replay) {
    Message failures;
    auto keep = [&](const RecordsFile& file) {
        try {
            WriteReplayFile(RecordsPath(recordsDir, file), replay);
        } catch (const std::exception& e) {
            failures = failures.Empty() ? MessageOf(e)
                                        : Message(QT_TRANSLATE_NOOP("Message", "%1\n%2"), failures,
                                                  MessageOf(e));
        }
    };
    keep(kLastReplayFile);
    // Scores in a readable replay start at 0, so -1 lets even a round of 0 points replace an
    // unreadable best; an equal score leaves the kept one.
    std::int64_t bestScore = -1;
    try {
        bestScore = ReadReplayFile(RecordsPath(recordsDir, kBestReplayFile)).end.score;
    } catch (const ReplayError&) {
    }
    if (replay.end.score > bestScore) keep(kBestReplayFile);
    return failures;
}

} // namespace dorobera
