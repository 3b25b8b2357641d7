#pragma once
// What the player earned, kept: the records saved at the end of every round and at the
// close, the round kept as the last (and perhaps the best) replay and handed to the hall
// of fame, and the one driver of the hall's replay checks. No widget and no timer: the
// window tells it when a round ends, and gives the check driver its turns.

#include "app/DailyKeeper.h"
#include "app/HallKeeper.h"
#include "base/Message.h"
#include "records/RecordFile.h"
#include "replay/RoundRecorder.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorobera {

struct Game;
class LcgRandom;
class Session;

class RoundArchive {
  public:
    // The records of `recordsDir`, the sprites of `dataDir` for the checks; a verdict
    // names `version`. `now` gives the seconds since the epoch a round is kept under.
    RoundArchive(std::string recordsDir, std::string dataDir, std::string version,
                 std::function<std::int64_t()> now = {});
    RoundArchive(const RoundArchive&) = delete;
    RoundArchive& operator=(const RoundArchive&) = delete;

    const std::string& RecordsDir() const { return recordsDir_; }
    // What start-up learned of the save file, for the saves to come.
    RecordFileState& RecordFile() { return recordFile_; }
    HallKeeper& Hall() { return hall_; }
    const HallKeeper& Hall() const { return hall_; }
    // The daily rounds: a daily round that ends is kept in their table too.
    DailyKeeper& Daily() { return daily_; }
    const DailyKeeper& Daily() const { return daily_; }

    // From now on every round `session` plays to its end is kept as a replay; `rng` is
    // the generator the game draws from, whose state START records.
    void KeepReplays(Session& session, const LcgRandom& rng);

    // The save file and the report written from `g`'s records.
    enum class SaveOutcome { Saved, ReportFailed, Failed };
    SaveOutcome SaveRecords(const Game& g, Message& why);

    // The round of `g` is over: its records saved and, when replays are kept, its replay
    // kept beside the save file and offered to the hall, whose checks then go on.
    // Returns what the player must be told, in order.
    std::vector<Message> RoundOver(const Game& g);

    // The hall of fame about to be shown: read if it was not yet, or looked at again for
    // what changed on disk since. Returns what the player must be told. The checks go on.
    std::vector<Message> OpenHall();

    // The best round kept, when anything stands at its place (it may still not read).
    std::optional<std::string> BestReplay() const;

    // The check driver: one entry a turn, so whoever gives the turns never stands still
    // for more than one check, which takes as long as a round played headless. It runs
    // from a round's end, the end of a shown replay, or the hall opening, until every
    // entry is checked or a turn comes while the game is busy (a round in play, paused or
    // not, or a replay being shown): then it stops until it is resumed.
    void ResumeChecks();
    // Whether the driver wants another turn.
    bool ChecksWanted() const { return checksWanted_; }
    struct CheckTurn {
        bool checked = false; // an entry got its verdict: the hall as shown is out of date
        Message why;          // a verdict that could not be kept
    };
    CheckTurn CheckStep(bool busy);

  private:
    std::string recordsDir_;
    std::function<std::int64_t()> now_;
    RecordFileState recordFile_;
    HallKeeper hall_;
    DailyKeeper daily_;
    RoundRecorder recorder_; // the round in play, when replays are kept
    bool checksWanted_ = false;
};

} // namespace dorobera
