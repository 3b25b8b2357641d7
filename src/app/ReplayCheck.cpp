/*
 * Plays a recorded round without a window and reports how it compares with its recording.
 * CheckReplay does the playing and gathers the results in a ReplayCheck; VerifyReplayCommand reads
 * the file, calls it and turns that result into printed lines and an exit status. The `played`
 * flag must be looked at first, since the outcome means nothing when it is false.
 */
#include "app/ReplayCheck.h"

#include "app/StartUp.h"
#include "app/Translations.h"
#include "drawing/Game.h"
#include "replay/HeadlessHost.h"

#include <QCoreApplication>

namespace dorobera {

namespace {

// Gives the free functions below a tr() under the ReplayCheck translation context.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ReplayCheck)
};

void Print(std::FILE* to, const QString& line) {
    std::fprintf(to, "%s\n", qPrintable(line));
}

} // namespace

ReplayCheck CheckReplay(const Replay& replay, const std::string& dataDir,
                        const std::function<void(Game&)>& afterTick) {
    ReplayCheck check;
    // A refusal leaves exactly one message in mismatches and `played` false; VerifyReplayCommand
    // relies on that when it reads mismatches[0].
    if (Message refusal = RulesRefusal(replay); !refusal.Empty()) {
        check.mismatches.push_back(std::move(refusal));
        return check;
    }
    // Declared before the game that is built on its host, so it is also destroyed after it.
    HeadlessHost headless;
    Game g(headless.host);
    // Set before LoadSprites, which is given nothing but the game.
    g.DataDir = dataDir;
    LoadSprites(g);
    check.played = true;
    check.outcome = RunReplay(replay, g, headless.rng, afterTick);
    check.tally = g.Tally;
    check.picture = CompareEndPicture(replay, check.outcome.end.frameHash);
    check.mismatches = ReplayMismatches(replay, check.outcome);
    check.errors = std::move(headless.errors);
    return check;
}

int VerifyReplayCommand(const std::string& path, const std::string& dataDir, std::FILE* out,
                        std::FILE* err) {
    Replay replay;
    try {
        replay = ReadReplayFile(path);
    } catch (const ReplayError& e) {
        Print(err, QStringLiteral("dorobera: ") + Translated(e.message()));
        return 1;
    }
    const ReplayCheck check = CheckReplay(replay, dataDir);
    const QString file = QString::fromStdString(path);
    if (!check.played) {
        // Both values go into one arg() call, so a "%2" inside the file's name is not taken for a
        // placeholder.
        Print(out,
              Texts::tr("%1: cannot be checked: %2").arg(file, Translated(check.mismatches[0])));
        return 1;
    }
    for (const Message& e : check.errors)
        Print(err, QStringLiteral("dorobera: ") + Translated(e));
    const ReplayEnd& end = check.outcome.end;
    const Message pictureNote = EndPictureNote(replay, check.picture);
    Print(out, Texts::tr("score: %1").arg(end.score));
    if (replay.day)
        Print(out, Texts::tr("the daily round of %1, its traffic drawn again from that date")
                       .arg(QString::fromStdString(FormatDayDate(*replay.day))));
    if (!check.mismatches.empty()) {
        Print(out, Texts::tr("%1: does not match the recording:").arg(file));
        for (const Message& m : check.mismatches)
            Print(out, QStringLiteral("  ") + Translated(m));
    } else if (pictureNote.Empty()) {
        // The round-end screen is claimed as matching only when there is no note on the picture;
        // otherwise the next branch leaves it out and the note follows.
        Print(out, Texts::tr("%1: matches the recording (score, hi-score %2, best pierce chain "
                             "%3, best combo %4 and the round-end screen)")
                       .arg(file, QString::number(end.hiScore), QString::number(end.maxPierce),
                            QString::number(end.maxCombo)));
    } else {
        Print(out, Texts::tr("%1: matches the recording (score, hi-score %2, best pierce chain "
                             "%3 and best combo %4)")
                       .arg(file, QString::number(end.hiScore), QString::number(end.maxPierce),
                            QString::number(end.maxCombo)));
    }
    if (!pictureNote.Empty()) Print(out, QStringLiteral("  ") + Translated(pictureNote));
    // Neither the picture note nor the messages in `errors` change the status by themselves.
    return check.mismatches.empty() ? 0 : 1;
}

} // namespace dorobera
