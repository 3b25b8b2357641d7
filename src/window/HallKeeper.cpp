/*
 * Keeps the hall of fame and the history of rounds in memory and on disk together. Load() comes
 * first and fills hall_; the calls that change the hall return at once while Usable() is false.
 * KeepRound() and Rename() change a copy, save it and only then move it into hall_, so a failed
 * save leaves memory as it was. Rounds enter unchecked, and CheckNext() later plays their replays
 * again to give each a verdict. PrintScores() stands apart and reads the table file without a
 * HallKeeper.
 */
#include "window/HallKeeper.h"

#include "base/FileBytes.h"
#include "base/GameState.h"
#include "base/IoError.h"
#include "drawing/Game.h"
#include "replay/KeptReplays.h"
#include "window/ReplayCheck.h"
#include "window/Translations.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <exception>

namespace dorobera {

// playerName_ goes on each new entry, starting from the default until Rename() puts another in its
// place.
HallKeeper::HallKeeper(std::string recordsDir, std::string dataDir, std::string version)
    : recordsDir_(std::move(recordsDir)), dataDir_(std::move(dataDir)),
      version_(std::move(version)), playerName_(DefaultPlayerName()) {}

std::vector<Message> HallKeeper::Load() {
    if (loaded_) return {};
    // Set before the attempt, so a load that failed is not tried again: later calls return an
    // empty list.
    loaded_ = true;
    try {
        HallLoad load = LoadHall(recordsDir_);
        hall_ = std::move(load.hall);
        usable_ = true;
        // Only after hall_ is in place, since the older best is entered into that table.
        if (load.fresh) TakeInOlderBest();
        return load.keptAside;
    } catch (const std::exception& e) {
        return {
            Message(QT_TRANSLATE_NOOP("Message", "%1\nThe hall of fame is not kept in this run."),
                    MessageOf(e))};
    }
}

// A player from before the hall of fame keeps the best round as its first entry.
void HallKeeper::TakeInOlderBest() {
    const std::string best = KeptReplayPath(recordsDir_, kBestReplayFile);
    struct stat st {};
    // No file, or something other than a regular file, means there is no older best to take in;
    // that is no error.
    if (::stat(best.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    Replay replay;
    try {
        replay = ReadReplayFile(best);
    } catch (const std::exception&) {
        return;
    }
    RoundTally tally;
    // The replay supplies the score but not the combo and pierce, which Check() gathers while
    // playing it. One that does not play out as recorded is left out.
    if (Check(replay, &tally) != Verdict::Verified) return;
    try {
        // The file's modification time serves as the time of the round.
        Enter(replay, tally, st.st_mtime, Verdict::Verified);
    } catch (const std::exception&) {
        // best.rep is still there; the next run with no table tries again.
    }
}

// Offers the round to the table; when it makes the ten, its replay is written first, then
// the table, and only then are the replays of the entries it pushed out removed.
void HallKeeper::Enter(const Replay& replay, const RoundTally& tally, std::int64_t when,
                       Verdict verdict) {
    // The work is done on a copy: if a write below throws, hall_.table still holds the old entries
    // and their replays have not been removed.
    std::vector<FameEntry> table = hall_.table;
    std::vector<FameEntry> dropped;
    FameEntry entry;
    entry.score = replay.end.score;
    entry.combo = tally.bestCombo;
    entry.pierce = tally.bestPierce;
    entry.when = when;
    entry.name = playerName_;
    entry.replay = NewReplayName(when, table, recordsDir_);
    // An unchecked entry gets no version, which leaves it for CheckNext(); a verdict already
    // reached is stamped with the version that reached it.
    if (verdict != Verdict::Unchecked) {
        entry.verdict = verdict;
        entry.checkedBy = version_;
    }
    // A round that misses the table ends here, before anything is written.
    if (!OfferRound(table, entry, dropped)) return;
    MakeReplayDir(recordsDir_);
    WriteReplayFile(HallReplayPath(recordsDir_, entry.replay), replay);
    SaveFameTable(recordsDir_, table);
    hall_.table = std::move(table);
    RemoveReplays(recordsDir_, dropped);
}

// The table and the history are saved independently: a failure of one does not stop the other, so
// the list returned holds zero, one or two messages. A round outside the best ten still goes into
// the history.
std::vector<Message> HallKeeper::KeepRound(const Replay& replay, const RoundTally& tally,
                                           std::int64_t when) {
    if (!Usable()) return {};
    std::vector<Message> failures;
    try {
        Enter(replay, tally, when, Verdict::Unchecked);
    } catch (const std::exception& e) {
        failures.push_back(MessageOf(e));
    }
    std::vector<HistoryLine> history = hall_.history;
    AddToHistory(history, HistoryLine{.when = when,
                                      .score = replay.end.score,
                                      .combo = tally.bestCombo,
                                      .pierce = tally.bestPierce,
                                      .drops = tally.drops,
                                      .cars = tally.cars,
                                      .gas = tally.gas});
    try {
        SaveHistory(recordsDir_, history);
        hall_.history = std::move(history);
    } catch (const std::exception& e) {
        failures.push_back(MessageOf(e));
    }
    return failures;
}

// Plays the replay again and calls it verified only when not a single mismatch is reported.
// `tally` may be null when the caller wants just the verdict.
Verdict HallKeeper::Check(const Replay& replay, RoundTally* tally) const {
    const ReplayCheck check = CheckReplay(replay, dataDir_, [tally](Game& g) {
        if (tally) *tally = g.Tally;
    });
    return check.mismatches.empty() ? Verdict::Verified : Verdict::Mismatch;
}

// Checks at most one entry per call and returns true if it did, so a caller repeats it until it
// returns false. Ten entries last checked by another version take ten calls that return true, and
// the eleventh returns false.
bool HallKeeper::CheckNext(Message& why) {
    if (!Usable()) return false;
    for (FameEntry& entry : hall_.table) {
        // A verdict holds only for the version that reached it; under another version the entry is
        // checked again.
        if (entry.verdict != Verdict::Unchecked && entry.checkedBy == version_) continue;
        try {
            entry.verdict = Check(ReadReplayFile(ReplayPath(entry)), nullptr);
        } catch (const ReplayError&) {
            // This is a verdict too and is stamped below, so the same version does not try the
            // entry again.
            entry.verdict = Verdict::ReplayMissing;
        }
        entry.checkedBy = version_;
        try {
            SaveFameTable(recordsDir_, hall_.table);
        } catch (const std::exception& e) {
            // The new verdict stays in memory although the save failed, so the next call moves on
            // to another entry. `why` is written only here.
            why = MessageOf(e);
        }
        return true;
    }
    return false;
}

// `rank` counts from 0, unlike the printed ranks. An empty message means success, but also a rank
// past the end or an unusable hall, where nothing changes.
Message HallKeeper::Rename(std::size_t rank, const std::string& name) {
    if (!Usable() || rank >= hall_.table.size()) return {};
    std::vector<FameEntry> table = hall_.table;
    const std::string clean = CleanPlayerName(name);
    // A name with nothing left after cleaning becomes the default name.
    table[rank].name = clean.empty() ? DefaultPlayerName() : clean;
    try {
        SaveFameTable(recordsDir_, table);
    } catch (const std::exception& e) {
        return MessageOf(e);
    }
    hall_.table = std::move(table);
    // Rounds entered from now on carry the new name as well; a failed save returns before this.
    playerName_ = hall_.table[rank].name;
    return {};
}

// Memory is emptied only after ClearHall() has succeeded; if it throws, hall_ and `keptIn` stay as
// they were.
Message HallKeeper::Clear(std::int64_t now, std::string& keptIn) {
    if (!Usable()) return {};
    try {
        keptIn = ClearHall(recordsDir_, now);
    } catch (const std::exception& e) {
        return MessageOf(e);
    }
    hall_ = {};
    return {};
}

std::string HallKeeper::ReplayPath(const FameEntry& entry) const {
    return HallReplayPath(recordsDir_, entry.replay);
}

int PrintScores(const std::string& recordsDir, std::FILE* out, std::FILE* err) {
    const std::string path = HallPlaces(recordsDir).table;
    std::vector<FameEntry> table;
    try {
        table = ParseFameTable(ReadFileBytes(path, kMostFameTableBytes));
    } catch (const IoError& e) {
        // A table file that does not exist just means no rounds yet: the header is printed alone
        // and the result is 0. Any other read error gives 1 before anything goes to `out`.
        if (e.kind() != IoError::Kind::System || e.Code() != ENOENT) {
            std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(e.message())));
            return 1;
        }
    } catch (const std::exception& e) {
        const Message why =
            Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot read %1"), path), MessageOf(e));
        std::fprintf(err, "dorobera: %s\n", qPrintable(Translated(why)));
        return 1;
    }
    std::fprintf(out, "rank\tscore\tcombo\tpierce\tdate\tname\tverified\treplay file\n");
    // The rank is the entry's place in the file, counted from 1; nothing is sorted here.
    for (std::size_t i = 0; i < table.size(); ++i) {
        const FameEntry& e = table[i];
        std::fprintf(out, "%zu\t%d\t%d\t%d\t%s\t%s\t%s\t%s\n", i + 1, e.score, e.combo, e.pierce,
                     IsoTime(e.when).c_str(), e.name.c_str(), VerdictWord(e.verdict),
                     HallReplayPath(recordsDir, e.replay).c_str());
    }
    return 0;
}

} // namespace dorobera
