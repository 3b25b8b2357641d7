/*
 * Sorts finished daily rounds into counted and practice ones and keeps them on disk, a counted one
 * with its replay. PlayDaily and PlayOrdinary set the mode and give the session its day; RoundOver
 * later takes the day from the replay, not from the clock. table_ is the copy in memory of the
 * saved table: Load fills it, and RoundOver replaces it only after a save has succeeded. Share
 * lines and saved copies start from a day's counted entry in table_, so before a successful Load
 * they find nothing.
 */
#include "app/DailyKeeper.h"

#include "base/FileBytes.h"
#include "base/IoError.h"
#include "base/RegularFile.h"
#include "play/Session.h"
#include "records/DailyFiles.h"
#include "records/RecordsFiles.h"

#include <exception>

namespace dorobera {

DailyKeeper::DailyKeeper(std::string recordsDir, std::function<std::int64_t()> now)
    : recordsDir_(std::move(recordsDir)), now_(std::move(now)) {}

DayDate DailyKeeper::Today() const {
    // The clock is read at each call, so the day changes at midnight UTC while the game runs.
    return UtcDateOf(now_());
}

void DailyKeeper::PlayDaily(Session& session, std::optional<DayDate> pastDay) {
    daily_ = true;
    pastDay_ = pastDay;
    session.PlayDay(pastDay ? *pastDay : Today());
}

void DailyKeeper::PlayOrdinary(Session& session) {
    daily_ = false;
    pastDay_.reset();
    session.PlayDay(std::nullopt);
}

bool DailyKeeper::MayCount() const {
    return daily_ && !pastDay_ && !CountedRound(table_, Today());
}

std::vector<Message> DailyKeeper::Load() {
    // Only a successful read sets loaded_. After a failure the next call tries again, and
    // RoundOver keeps nothing until one succeeds, so a table that could not be read is not
    // overwritten.
    if (loaded_) return {};
    try {
        DailyLoad load = LoadDaily(recordsDir_);
        table_ = std::move(load.table);
        loaded_ = true;
        return std::move(load.keptAside);
    } catch (const std::exception& e) {
        return {Because(Message(QT_TRANSLATE_NOOP("Message", "The daily table is not kept in "
                                                             "this run")),
                        MessageOf(e))};
    }
}

const DailyKeeper::Outcome& DailyKeeper::RoundOver(const Replay& replay, const RoundTally& tally) {
    // Cleared first, so an ordinary round does not leave the outcome of an earlier daily one in
    // Last(). The reference returned is to this same object, which the next round overwrites.
    last_ = {};
    if (!replay.day) return last_;
    last_.daily = true;
    last_.day = replay.day;
    last_.told = Load();
    if (!loaded_ || pastDay_) return last_; // a past day's practice is not kept
    // Of a past day, or of a day already counted: practice. The day is the one the round
    // started on, which its replay names.
    const bool counts = !pastDay_ && !CountedRound(table_, *replay.day);
    DailyEntry entry{.day = *replay.day,
                     .kind = counts ? DailyKind::Counted : DailyKind::Practice,
                     .score = replay.end.score,
                     .combo = tally.bestCombo,
                     .pierce = tally.bestPierce,
                     .replay = {}};
    try {
        // The round is added to a copy, so a failure in any step below leaves table_ as it was.
        // The replay is written before the table, so a saved table does not name a replay whose
        // write failed.
        std::vector<DailyEntry> table = table_;
        if (counts) {
            entry.replay = NewDailyReplayName(entry.day, table_, recordsDir_);
            MakeDailyReplayDir(recordsDir_);
            WriteReplayFile(DailyReplayPath(recordsDir_, entry.replay), replay);
        }
        AddDailyRound(table, entry);
        SaveDailyTable(recordsDir_, table);
        table_ = std::move(table);
        // Must follow the change of table_: ShareLineOf looks the day up there and would find no
        // counted round before it.
        if (counts) {
            last_.counted = true;
            last_.replayPath = DailyReplayPath(recordsDir_, entry.replay);
            last_.shareLine = ShareLineOf(entry.day);
        }
    } catch (const std::exception& e) {
        last_.told.emplace_back(
            QT_TRANSLATE_NOOP("Message", "The round was not kept in the daily table: %1"),
            MessageOf(e));
    }
    return last_;
}

std::string DailyKeeper::ReplayPathOf(DayDate day) const {
    const DailyEntry* e = CountedRound(table_, day);
    return e ? DailyReplayPath(recordsDir_, e->replay) : std::string();
}

std::string DailyKeeper::SaveName(DayDate day) {
    return "dorobera-daily-" + FormatDayDate(day) + std::string(kReplayExtension);
}

Message DailyKeeper::SaveReplayAs(DayDate day, const std::string& to) const {
    const std::string from = ReplayPathOf(day);
    if (from.empty())
        return Message(QT_TRANSLATE_NOOP("Message", "No counted daily round of %1 is kept"),
                       FormatDayDate(day));
    try {
        const std::string bytes = RegularFile(from).ReadAll(kMostReplayBytes);
        // Parsed only as a check, by its exception; the bytes written are those read, not the
        // replay encoded again.
        ParseReplay(bytes); // a damaged replay is not passed on
        ReplaceFileBytes(to, bytes);
        return {};
    } catch (const FileRefusal& refusal) {
        return Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read the replay %1"), from),
                       refusal.Reason());
    } catch (const std::exception& e) {
        return MessageOf(e);
    }
}

std::string DailyKeeper::ShareLineOf(DayDate day) const {
    const DailyEntry* e = CountedRound(table_, day);
    if (!e) return {};
    try {
        const std::string bytes =
            RegularFile(DailyReplayPath(recordsDir_, e->replay)).ReadAll(kMostReplayBytes);
        // The figures come from the table and only the tag from the replay file. If the file
        // cannot be read, the result is no line at all, not a line without its tag.
        return FormatShareLine({.day = day,
                                .score = e->score,
                                .combo = e->combo,
                                .pierce = e->pierce,
                                .tag = ReplayTag(bytes)});
    } catch (const std::exception&) {
        return {};
    }
}

} // namespace dorobera
