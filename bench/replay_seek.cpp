// How long a seek in the replay theatre takes on a 61-second round (the busy golden
// round: 136 droppings), set against a floor measured in the same run: the same round
// played once through by the bare replay drive, as --verify-replay plays it. A seek back
// plays the round again from its START to the point, so the worst seek is back from the
// end to its last event: the floor plus the making of a fresh game.
// Run: build/replay_seek [REPLAY]
//
// Prints the median of each over the runs and its ratio to the floor.

#include "app/ReplayTheatre.h"
#include "app/StartUp.h"
#include "replay/ReplayDrive.h"
#include "support/FakeHost.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <vector>

using namespace dorobera;

namespace {

constexpr int kRuns = 15;

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double Ms(const std::function<void()>& work) {
    QElapsedTimer t;
    t.start();
    work();
    return double(t.nsecsElapsed()) / 1e6;
}

std::string ProgramFolder() {
    std::error_code ec;
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path().string() : exe.parent_path().string();
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const std::string path = argc > 1 ? argv[1] : DOROBERA_GOLDEN_REPLAYS "/busy.rep";
    const Replay replay = ReadReplayFile(path);

    test::LiveHost host;
    Game shown(host.host);
    shown.DataDir = ProgramFolder();
    LoadSprites(shown);
    test::CueRecorder unheard;
    test::FakeDialogs boxes;
    ReplayTheatre theatre(replay, shown, unheard, boxes, [](const std::string&) {});
    theatre.SeekToEnd();
    const std::size_t length = theatre.Length();

    std::vector<double> floor, backToLast, backToMiddle, onFiveSeconds;
    for (int i = 0; i < kRuns; ++i) {
        floor.push_back(Ms([&] {
            test::LiveHost plain;
            Game g(plain.host);
            g.DataDir = shown.DataDir;
            g.Sprites = shown.Sprites;
            RunReplay(replay, g, plain.rng);
        }));
        theatre.SeekToEnd();
        backToLast.push_back(Ms([&] { theatre.SeekTo(length - 1); }));
        theatre.SeekToEnd();
        backToMiddle.push_back(Ms([&] { theatre.SeekTo(length / 2); }));
        onFiveSeconds.push_back(Ms([&] { theatre.SeekSeconds(5); }));
    }
    const double f = Median(floor);
    std::printf("%s: %zu game-timer events, %d s; median of %d runs\n", path.c_str(), length,
                theatre.Seconds(), kRuns);
    std::printf("floor, the round played through by the replay drive: %6.1f ms\n", f);
    std::printf("seek back from the end to its last event:           %6.1f ms (%.2f x floor)\n",
                Median(backToLast), Median(backToLast) / f);
    std::printf("seek back from the end to the middle:               %6.1f ms (%.2f x floor)\n",
                Median(backToMiddle), Median(backToMiddle) / f);
    std::printf("seek on by 5 seconds from the middle:               %6.1f ms (%.2f x floor)\n",
                Median(onFiveSeconds), Median(onFiveSeconds) / f);
    return 0;
}
