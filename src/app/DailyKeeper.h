#pragma once
// The daily rounds of a running game: which day a round is of and whether it may count,
// and, at its end, the round kept in the daily table. The first daily round of a day
// played to its end counts, with its replay; the others of that day are practice, and so
// is the round of a past day. A round counts for the day it started on, whenever it ends.

#include "app/ShareLine.h"
#include "base/GameState.h"
#include "base/Message.h"
#include "records/DailyTable.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dorobera {

class Session;

class DailyKeeper {
  public:
    // `now`: the wall clock, seconds since the epoch, that today is read from.
    DailyKeeper(std::string recordsDir, std::function<std::int64_t()> now);

    DayDate Today() const;

    // The rounds from the next START on: today's daily round, or with `pastDay` that
    // day's as practice (a day to come is refused before: DailyDateRefusal).
    void PlayDaily(Session& session, std::optional<DayDate> pastDay = std::nullopt);
    // Ordinary rounds from the next START on.
    void PlayOrdinary(Session& session);
    // Whether the round about to start or in play may count: today's, while the day has
    // no counted round yet.
    bool MayCount() const;

    // Reads the table unless it was read; what the player must be told.
    std::vector<Message> Load();
    const std::vector<DailyEntry>& Table() const { return table_; }
    DailyFigures Figures() const { return DailyFiguresOn(table_, Today()); }

    struct Outcome {
        bool daily = false;
        bool counted = false;
        std::optional<DayDate> day;
        std::string replayPath;    // the counted round's replay, kept
        std::string shareLine;     // for a counted round
        std::vector<Message> told; // what could not be kept
    };
    // A round with this replay ended. A daily round is kept in the table.
    const Outcome& RoundOver(const Replay& replay, const RoundTally& tally);
    // The last round's outcome.
    const Outcome& Last() const { return last_; }
    // The share line of the counted round of `day`, made from its kept replay; empty
    // when the day has none or its replay cannot be read.
    std::string ShareLineOf(DayDate day) const;
    // The kept replay of the counted round of `day`; empty when the day has none.
    std::string ReplayPathOf(DayDate day) const;
    // The name a counted day's replay is offered to be saved under:
    // "dorobera-daily-YYYY-MM-DD.rep".
    static std::string SaveName(DayDate day);
    // The counted day's replay written at `to`, byte for byte, so its tag stays; replaced
    // atomically. Empty when done, else why not.
    Message SaveReplayAs(DayDate day, const std::string& to) const;

  private:
    std::string recordsDir_;
    std::function<std::int64_t()> now_;
    std::optional<DayDate> pastDay_;
    bool daily_ = false;
    bool loaded_ = false;
    std::vector<DailyEntry> table_;
    Outcome last_;
};

} // namespace dorobera
