/*
 * Plays a recorded game without a window and reports whether it ends as recorded. CheckReplay
 * builds a fresh game on a headless host, runs the replay through it and gathers the differences;
 * VerifyReplayCommand adds the file reading, the printed verdict and the exit status.
 */
#include "window/ReplayCheck.h"

#include "drawing/Game.h"
#include "replay/HeadlessHost.h"
#include "window/StartUp.h"
#include "window/Translations.h"

#include <QCoreApplication>

namespace dorobera {

namespace {

struct Texts {
    Q_DECLARE_TR_FUNCTIONS(ReplayCheck)
};

// The text goes in as an argument, not as the format, so a percent sign in a path prints as it is.
void Print(std::FILE* to, const QString& line) {
    std::fprintf(to, "%s\n", qPrintable(line));
}

} // namespace

ReplayCheck CheckReplay(const Replay& replay, const std::string& dataDir,
                        const std::function<void(Game&)>& afterTick) {
    HeadlessHost headless;
    Game g(headless.host);
    g.DataDir = dataDir;
    LoadSprites(g);
    ReplayCheck check;
    // The run uses the random generator of the same headless host the game stands on; that host's
    // errors are taken once it is over.
    check.outcome = RunReplay(replay, g, headless.rng, afterTick);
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
    // These are told but leave the exit status alone: only mismatches decide it.
    for (const Message& e : check.errors)
        Print(err, QStringLiteral("dorobera: ") + Translated(e));
    const ReplayEnd& end = check.outcome.end;
    const QString file = QString::fromStdString(path);
    Print(out, Texts::tr("score: %1").arg(end.score));
    if (check.mismatches.empty()) {
        // One arg call fills all four places at once, so a %2 inside the file name is not itself
        // filled in.
        Print(out, Texts::tr("%1: matches the recording (score, hi-score %2, best pierce chain "
                             "%3, best combo %4 and the round-end screen)")
                       .arg(file, QString::number(end.hiScore), QString::number(end.maxPierce),
                            QString::number(end.maxCombo)));
        return 0;
    }
    Print(out, Texts::tr("%1: does not match the recording:").arg(file));
    for (const Message& m : check.mismatches)
        Print(out, QStringLiteral("  ") + Translated(m));
    return 1;
}

} // namespace dorobera
