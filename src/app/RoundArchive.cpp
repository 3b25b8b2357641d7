#include "app/RoundArchive.h"

#include "drawing/Game.h"
#include "play/Session.h"
#include "records/RecordsFiles.h"
#include "records/Report.h"
#include "replay/KeptReplays.h"

#include <sys/stat.h>

#include <cerrno>
#include <ctime>
#include <exception>

namespace dorobera {

RoundArchive::RoundArchive(std::string recordsDir, std::string dataDir, std::string version,
                           std::function<std::int64_t()> now)
    : recordsDir_(recordsDir), now_(std::move(now)),
      hall_(recordsDir, std::move(dataDir), std::move(version)),
      daily_(recordsDir, [this] { return now_(); }) {
    if (!now_) now_ = [] { return std::int64_t(std::time(nullptr)); };
}

void RoundArchive::KeepReplays(Session& session, const LcgRandom& rng) {
    session.RecordRounds(rng, recorder_);
}

RoundArchive::SaveOutcome RoundArchive::SaveRecords(const Game& g, Message& why) {
    try {
        SaveRecord(recordsDir_, g.my, recordFile_);
        return SaveOutcome::Saved;
    } catch (const ReportError& e) {
        why = e.message();
        return SaveOutcome::ReportFailed;
    } catch (const std::exception& e) {
        why = MessageOf(e);
        return SaveOutcome::Failed;
    }
}

std::vector<Message> RoundArchive::RoundOver(const Game& g) {
    std::vector<Message> told;
    Message why;
    if (SaveRecords(g, why) != SaveOutcome::Saved) told.push_back(why);
    if (!recorder_.Recording()) return told;
    const Replay replay = recorder_.Finish(g);
    // Read first: a player's first hall takes in the best replay of the rounds before it,
    // which this round may be about to replace.
    for (const Message& m : hall_.Load())
        told.push_back(m);
    const Message failures = KeepRoundReplay(recordsDir_, replay);
    if (!failures.Empty())
        told.emplace_back(QT_TRANSLATE_NOOP("Message", "The round's replay was not kept: %1"),
                          failures);
    for (const Message& failure : hall_.KeepRound(replay, g.Tally, now_()))
        told.emplace_back(
            QT_TRANSLATE_NOOP("Message", "The round was not kept in the hall of fame: %1"),
            failure);
    for (const Message& m : daily_.RoundOver(replay, g.Tally).told)
        told.push_back(m);
    // The new entry's replay is played again once the round-end screen is up.
    ResumeChecks();
    return told;
}

std::vector<Message> RoundArchive::OpenHall() {
    const bool loaded = hall_.Usable();
    std::vector<Message> told = hall_.Load();
    for (const Message& m : daily_.Load())
        told.push_back(m);
    // What was checked before may have changed on disk since.
    if (loaded) hall_.Review();
    ResumeChecks();
    return told;
}

// Nothing at all in its place means no best round yet; anything else (a link that leads
// nowhere, a folder) is for the reader to say why it cannot be shown.
std::optional<std::string> RoundArchive::BestReplay() const {
    std::string path = RecordsPath(recordsDir_, kBestReplayFile);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 && errno == ENOENT) return std::nullopt;
    return path;
}

void RoundArchive::ResumeChecks() {
    if (hall_.Usable() && !hall_.AllChecked()) checksWanted_ = true;
}

// A check holds the thread for as long as a round takes to play headless, which in a
// round would cost it ticks: a START stops the driver at its next turn (it waits behind
// one check at most).
RoundArchive::CheckTurn RoundArchive::CheckStep(bool busy) {
    CheckTurn turn;
    if (!checksWanted_) return turn;
    if (busy || !hall_.CheckNext(turn.why)) {
        checksWanted_ = false;
        return turn;
    }
    turn.checked = true;
    return turn;
}

} // namespace dorobera
