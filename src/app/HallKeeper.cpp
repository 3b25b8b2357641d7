/*
 * Holds the hall in memory and brings the files along with each change. Load must come first:
 * until it succeeds, KeepRound, CheckNext, Rename and Clear return without touching anything. New
 * rounds go through Enter as unchecked entries, Review turns outdated verdicts back to unchecked,
 * and repeated CheckNext calls work through those one replay at a time. Enter, KeepRound and
 * Rename change a copy and move it into hall_ only after the save, so a failed write leaves the
 * memory as it was.
 */
#include "app/HallKeeper.h"

#include "app/HallCheck.h"
#include "app/ReplayCheck.h"
#include "base/FileBytes.h"
#include "base/GameState.h"
#include "base/IoError.h"
#include "drawing/Game.h"
#include "records/RecordsFiles.h"
#include "records/VerdictSeal.h"

#include <sys/stat.h>

#include <algorithm>
#include <exception>

namespace dorobera {

HallKeeper::HallKeeper(std::string recordsDir, std::string dataDir, std::string version)
    : recordsDir_(std::move(recordsDir)), dataDir_(std::move(dataDir)),
      version_(std::move(version)), playerName_(DefaultPlayerName()) {}

std::vector<Message> HallKeeper::Load() {
    if (loaded_) return {};
    // Set before the attempt, so a failed read is reported once and not tried again; usable_ stays
    // false when LoadHall throws.
    loaded_ = true;
    try {
        HallLoad load = LoadHall(recordsDir_);
        hall_ = std::move(load.hall);
        usable_ = true;
        Review();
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
    const std::string best = RecordsPath(recordsDir_, kBestReplayFile);
    struct stat st {};
    // Without a regular file here there is no older round to take in. Its modification time serves
    // below as the time of the round.
    if (::stat(best.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return;
    Replay replay;
    try {
        replay = ReadReplayFile(best);
    } catch (const std::exception&) {
        return;
    }
    RoundTally tally;
    const ReplayCheck check = CheckReplay(replay, dataDir_, [&tally](Game& g) { tally = g.Tally; });
    if (!check.mismatches.empty()) return;
    try {
        Enter(replay, tally, st.st_mtime, Verdict::Verified);
    } catch (const std::exception&) {
        // the best replay stays; a later run tries again while nothing of a hall is there.
    }
}

// Offers the round to the table; when it makes the ten, its replay is written first, then
// the table, and only once the table reads back are the replays of the entries it pushed
// out removed. A verdict given now is sealed to the replay's bytes as written.
void HallKeeper::Enter(const Replay& replay, const RoundTally& tally, std::int64_t when,
                       Verdict verdict) {
    std::vector<HallEntry> table = hall_.table;
    std::vector<HallEntry> dropped;
    HallEntry entry;
    entry.score = replay.end.score;
    entry.combo = tally.bestCombo;
    entry.pierce = tally.bestPierce;
    entry.when = when;
    entry.name = playerName_;
    entry.replay = NewReplayName(when, table, recordsDir_);
    const std::string bytes = FormatReplay(replay);
    // An unchecked entry gets no seal and waits for CheckNext. The round taken in by
    // TakeInOlderBest has just been played back, so it is stored as verified at once.
    if (verdict != Verdict::Unchecked) {
        entry.verdict = verdict;
        entry.checkedBy = version_;
        entry.seal = VerdictSeal(entry, ReplayContentState(bytes));
    }
    // A round that misses the table ends here, before any file is written.
    if (!OfferRound(table, entry, dropped)) return;
    MakeReplayDir(recordsDir_);
    // The replay has to be on disk before a table that names it; in the other order, a stop
    // between the two writes would leave an entry whose replay is missing.
    ReplaceFileBytes(HallReplayPath(recordsDir_, entry.replay), bytes);
    SaveHallTable(recordsDir_, table);
    hall_.table = std::move(table);
    RemoveDroppedReplays(recordsDir_, hall_.table, dropped);
}

// The table and the history are saved in separate attempts, so a failure in one does not cost the
// round its place in the other. Up to two messages come back.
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

void HallKeeper::Review() {
    for (HallEntry& entry : hall_.table) {
        // Entries already unchecked are skipped before their replay is read. The reset is made in
        // memory only; the table file changes with the next save.
        if (entry.verdict == Verdict::Unchecked ||
            VerdictStands(entry, ReadHallReplay(ReplayPath(entry)).state, version_))
            continue;
        entry.verdict = Verdict::Unchecked;
        entry.checkedBy.clear();
        entry.seal.clear();
    }
}

// True for an empty table as well.
bool HallKeeper::AllChecked() const {
    return std::none_of(hall_.table.begin(), hall_.table.end(),
                        [](const HallEntry& e) { return e.verdict == Verdict::Unchecked; });
}

// Takes the first unchecked entry in table order. CheckEntry never leaves an entry unchecked, so
// with two waiting the calls give true, true, false. The verdict is set in place and stays in
// memory even when the save fails; the same entry is therefore not played again on the next call,
// and the result is still true.
bool HallKeeper::CheckNext(Message& why) {
    if (!Usable()) return false;
    for (HallEntry& entry : hall_.table) {
        if (entry.verdict != Verdict::Unchecked) continue;
        CheckEntry(entry, ReadHallReplay(ReplayPath(entry)), dataDir_, version_);
        try {
            SaveHallTable(recordsDir_, hall_.table);
        } catch (const std::exception& e) {
            why = MessageOf(e);
        }
        return true;
    }
    return false;
}

Message HallKeeper::Rename(std::size_t rank, const std::string& name) {
    // A rank past the end returns the same empty message as success: with three entries, only 0 to
    // 2 rename anything.
    if (!Usable() || rank >= hall_.table.size()) return {};
    std::vector<HallEntry> table = hall_.table;
    const std::string clean = CleanPlayerName(name);
    table[rank].name = clean.empty() ? DefaultPlayerName() : clean;
    try {
        SaveHallTable(recordsDir_, table);
    } catch (const std::exception& e) {
        return MessageOf(e);
    }
    hall_.table = std::move(table);
    // The name given here, or the default when cleaning left nothing, also goes on the entries
    // that follow.
    playerName_ = hall_.table[rank].name;
    return {};
}

Message HallKeeper::Clear(std::int64_t now, std::string& keptIn) {
    if (!Usable()) return {};
    try {
        keptIn = ClearHall(recordsDir_, now);
    } catch (const std::exception& e) {
        return MessageOf(e);
    }
    // Emptied only once ClearHall has returned. The keeper stays usable, so the next round starts
    // a new table.
    hall_ = {};
    return {};
}

std::string HallKeeper::ReplayPath(const HallEntry& entry) const {
    return HallReplayPath(recordsDir_, entry.replay);
}

} // namespace dorobera
