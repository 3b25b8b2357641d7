// Records a golden round: plays one of the scripted rounds of ScriptedRound.cpp with the
// built game's pictures and writes its replay.
//
//   record_replay NAME OUT.rep      e.g. record_replay pierce tests/replay/data/pierce.rep

#include "ScriptedRound.h"

#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <exception>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record_replay NAME OUT.rep\n");
        return 2;
    }
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    try {
        const auto played = dorobera::test::PlayScriptedRound(dorobera::test::GoldenScript(argv[1]),
                                                              DOROBERA_BUILD_DIR);
        dorobera::WriteReplayFile(argv[2], played.replay);
        const dorobera::ReplayEnd& end = played.replay.end;
        std::printf("%s: %zu events, score %d, best pierce chain %d, best combo %d, %d droppings "
                    "(at most %d at once)\n",
                    argv[2], played.replay.events.size(), end.score, end.maxPierce, end.maxCombo,
                    played.droppings, played.mostLiveDrops);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "record_replay: %s\n", e.what());
        return 1;
    }
    return 0;
}
