#pragma once
// The hall of fame as the running game keeps it: read when it is first needed (the end
// of the first round, or H), never at start-up; every round played to its end added to
// the history and offered to the table at once, so a crash loses at most the round in
// play; each entry's replay played again to check its score, and checked again whenever
// its figures, its replay or the game's version are no longer what the verdict was given
// for. The files are only touched while the game holds the records lock.

#include "base/Message.h"
#include "records/HallFiles.h"
#include "replay/ReplayFile.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorobera {

struct RoundTally;

class HallKeeper {
  public:
    // The records of `recordsDir`, the sprites of `dataDir` for the checks; a verdict
    // names `version`, and an entry another version checked is checked again.
    HallKeeper(std::string recordsDir, std::string dataDir, std::string version);

    // Reads the files once; later calls do nothing. Returns what the player must be told:
    // a file kept aside as damaged, or why the hall cannot be kept in this run. The first
    // read of a player who has none yet takes in an older best replay as the first entry
    // when it plays back to its score; once a hall was kept (or cleared), never again.
    std::vector<Message> Load();
    bool Usable() const { return loaded_ && usable_; }

    // A round played to its end: one line of history, and an entry when it makes the
    // table, its replay kept with the hall's. Returns what could not be written, if any.
    std::vector<Message> KeepRound(const Replay& replay, const RoundTally& tally,
                                   std::int64_t when);

    // Looks at every entry's replay file again: a verdict that no longer stands for the
    // entry's figures, its replay and this version counts as unchecked from now on.
    void Review();
    // Plays the replay of one unchecked entry and stores its verdict. False when none was
    // left to check. A verdict that could not be kept is told through `why`. Each call
    // holds the thread for as long as a round takes to play headless.
    bool CheckNext(Message& why);
    bool AllChecked() const;

    // The name new entries get; the account's name until the player gives one.
    void SetPlayerName(const std::string& name) {
        if (const std::string clean = CleanPlayerName(name); !clean.empty()) playerName_ = clean;
    }
    const std::string& PlayerName() const { return playerName_; }
    // Renames the entry at `rank` (from 0) and keeps the table. Returns the error, or empty.
    Message Rename(std::size_t rank, const std::string& name);
    // Moves the table, the history and the replays aside (see ClearHall) and leaves an
    // empty table; the save file stays. Returns the folder they went to through
    // `keptIn`, and the error, or empty.
    Message Clear(std::int64_t now, std::string& keptIn);

    const std::vector<HallEntry>& Table() const { return hall_.table; }
    const std::vector<HistoryLine>& History() const { return hall_.history; }
    std::string ReplayPath(const HallEntry& entry) const;
    // The folder holding cg/ and dat/, whose sprites and sounds a replay is played with.
    const std::string& DataDir() const { return dataDir_; }

  private:
    void TakeInOlderBest();
    void Enter(const Replay& replay, const RoundTally& tally, std::int64_t when, Verdict verdict);

    std::string recordsDir_, dataDir_, version_;
    std::string playerName_;
    bool loaded_ = false;
    bool usable_ = false;
    Hall hall_;
};

} // namespace dorobera
