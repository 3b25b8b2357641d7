#include "window/ReplayCheck.h"

#include "drawing/Game.h"
#include "replay/HeadlessHost.h"
#include "window/StartUp.h"

namespace dorobera {

ReplayCheck CheckReplay(const Replay& replay, const std::string& dataDir,
                        const std::function<void(Game&)>& afterTick) {
    HeadlessHost headless;
    Game g(headless.host);
    g.DataDir = dataDir;
    LoadSprites(g);
    ReplayCheck check;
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
        std::fprintf(err, "dorobera: %s\n", e.what());
        return 1;
    }
    const ReplayCheck check = CheckReplay(replay, dataDir);
    for (const std::string& e : check.errors)
        std::fprintf(err, "dorobera: %s\n", e.c_str());
    const ReplayEnd& end = check.outcome.end;
    std::fprintf(out, "score: %d\n", end.score);
    if (check.mismatches.empty()) {
        std::fprintf(out,
                     "%s: matches the recording (score, hi-score %d, best pierce chain %d, best "
                     "combo %d and the round-end screen)\n",
                     path.c_str(), end.hiScore, end.maxPierce, end.maxCombo);
        return 0;
    }
    std::fprintf(out, "%s: does not match the recording:\n", path.c_str());
    for (const std::string& m : check.mismatches)
        std::fprintf(out, "  %s\n", m.c_str());
    return 1;
}

} // namespace dorobera
