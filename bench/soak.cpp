// soak [seconds] [seed]: plays round after round at full speed for the given wall time
// (default 600 s) and checks that memory and the mixer's buffers stay bounded.
//
// Everything the window would do runs for real except the waiting: one game-timer event
// every 60 ms of a fake clock, the title timer until START, the mixer without a device,
// with 60 ms of audio mixed into memory and the finished plays reclaimed per event,
// cues read from dat/ beside the program. A seeded script presses START a little after
// every round end, charges and releases droppings with random timings, and spends the
// gas at a random moment (sometimes on the round-end screen too).
//
// Every ~10 s it prints a line of progress; at the end it compares the resident memory
// and the live buffers after the first minute (or half the run, if shorter) with the
// end. Exit status 1 when memory grew by more than kRssGrowthLimitKb, when the live
// buffers ever exceeded what the six channel queues can hold, or when any handler threw.
#include "app/StartUp.h"
#include "base/Assets.h"
#include "base/Random.h"
#include "drawing/Game.h"
#include "play/Session.h"
#include "records/RecordFile.h"
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"
#include "support/FakeHost.h"

#include <QGuiApplication>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

using namespace dorobera;
namespace fs = std::filesystem;
using WallClock = std::chrono::steady_clock;

constexpr int kEventMs = 60; // the window timers' interval
constexpr int kSampleRate = 44100;
constexpr int kAudioFramesPerEvent = kSampleRate * kEventMs / 1000;
constexpr long kRssGrowthLimitKb = 4 * 1024;
// Each channel queues at most kMaxQueuedPlays plays, each maybe of a wave of its own,
// and keeps one more wave as its current one.
constexpr int kBufferBound = kChannels * (WaveMix::kMaxQueuedPlays + 1);

// A box that would block the window: counted and reported instead. Only the first
// message is kept, so that a run whose handlers throw still measures the game's memory.
class CountingDialogs : public Dialogs {
  public:
    long errors = 0;
    std::string first;
    void ShowError(const Message& message) override {
        if (errors++ == 0) first = message.English();
    }
    bool AskYesNo(const std::string&) override { return false; }
};

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

// VmRSS of this process in kB, or -1.
long ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return -1;
}

// The player: waits, presses, holds, releases, now and then spends the gas. Timings are
// counted in timer events and drawn from its own generator, so the game's stream of
// random numbers is the game's alone.
class Player {
  public:
    explicit Player(std::uint32_t seed) : rng_(seed) {}

    void OnEvent(Session& s) {
        if (--wait_ > 0) return;
        if (s.game().Stopped) return PressStart(s);
        if (holding_) return Release(s);
        if (s.game().my.Gas >= 1 && rng_.Random(8) == 0) s.Press(MouseButton::Right);
        Press(s);
    }

  private:
    void PressStart(Session& s) {
        // Gas spent on the round-end screen adds an effect that START must throw away.
        if (rng_.Random(4) == 0) s.Press(MouseButton::Right);
        s.Start();
        wait_ = 1 + rng_.Random(20);
    }
    void Press(Session& s) {
        s.Press(rng_.Random(4) == 0 ? MouseButton::Middle : MouseButton::Left);
        holding_ = true;
        // Mostly short and middling charges, sometimes one held to the limit.
        wait_ = 1 + (rng_.Random(10) == 0 ? 150 + rng_.Random(40) : rng_.Random(80));
    }
    void Release(Session& s) {
        s.Release(MouseButton::Left);
        s.Release(MouseButton::Middle);
        holding_ = false;
        wait_ = 1 + rng_.Random(30);
    }

    LcgRandom rng_;
    int wait_ = 40; // let the title type itself in first
    bool holding_ = false;
};

struct Sample {
    double seconds;
    long rssKb;
    int buffers;
};

struct Totals {
    long rounds = 0;
    long ticks = 0;
    int maxBuffers = 0;
};

template <typename Handler> void Guarded(CountingDialogs& dialogs, Handler handler) {
    try {
        handler();
    } catch (const std::exception& e) {
        dialogs.ShowError(MessageOf(e));
    }
}

void PrintSample(const Sample& s, const Totals& t) {
    std::printf("| %7.0f | %7ld | %9ld | %9ld | %7d |\n", s.seconds, t.rounds, t.ticks, s.rssKb,
                s.buffers);
    std::fflush(stdout);
}

int Verdict(const Sample& base, const Sample& end, const Totals& t, const CountingDialogs& d) {
    const long growth = end.rssKb - base.rssKb;
    std::printf("\nRSS after %.0f s: %ld kB, at the end: %ld kB, growth %+ld kB (limit %ld)\n",
                base.seconds, base.rssKb, end.rssKb, growth, kRssGrowthLimitKb);
    std::printf("Live buffers after %.0f s: %d, at the end: %d, most ever: %d (bound %d)\n",
                base.seconds, base.buffers, end.buffers, t.maxBuffers, kBufferBound);
    std::printf("Rounds: %ld, ticks: %ld, handler errors: %ld\n", t.rounds, t.ticks, d.errors);
    int status = 0;
    if (growth > kRssGrowthLimitKb) {
        std::printf("FAIL: resident memory grew\n");
        status = 1;
    }
    if (t.maxBuffers > kBufferBound || end.buffers > kBufferBound) {
        std::printf("FAIL: live buffers not bounded\n");
        status = 1;
    }
    if (d.errors > 0) {
        std::printf("FAIL: a handler threw: %s\n", d.first.c_str());
        status = 1;
    }
    if (status == 0) std::printf("PASS\n");
    return status;
}

} // namespace

int main(int argc, char** argv) {
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    QGuiApplication app(argc, argv);
    const double seconds = argc > 1 ? std::atof(argv[1]) : 600.0;
    const auto seed = std::uint32_t(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 12345u);
    if (seconds <= 0) {
        std::fprintf(stderr, "usage: soak [seconds > 0] [seed]\n");
        return 2;
    }
    const std::string programDir = ProgramFolder().string();

    std::unique_ptr<WaveMix> mix;
    try {
        mix = WaveMix::OpenLoopback(kSampleRate);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "soak: cannot open the mixer: %s\n", e.what());
        return 2;
    }
    SoundCues cues(*mix, programDir + kSoundFolder);
    test::FakeClock clock;
    LcgRandom rng(seed);
    CountingDialogs dialogs;
    test::FakeWindow window; // the soak keeps no records at the round's end
    Host host{clock, rng, cues, dialogs, window};
    Game g(host);
    g.DataDir = programDir;
    cues.OpenStartupWaves();
    RecordFileState recordFile;
    LoadStartUpFiles(g, programDir, recordFile);
    if (dialogs.errors > 0) {
        std::fprintf(stderr, "soak: start-up failed (is %s the build folder?): %s\n",
                     programDir.c_str(), dialogs.first.c_str());
        return 2;
    }

    Session session(g);
    Player player(seed ^ 0x9E3779B9u);
    std::vector<std::int16_t> audio(2 * kAudioFramesPerEvent);
    Totals totals;
    const double baseAt = std::min(60.0, seconds / 2);
    Sample base{-1, 0, 0};
    Sample last{0, ResidentKb(), mix->LiveBufferCount()};
    double nextReport = 10;

    std::printf("soak: %.0f s, seed %u, program folder %s\n\n", seconds, seed, programDir.c_str());
    std::printf("| wall s  | rounds  | ticks     | VmRSS kB  | buffers |\n");
    std::printf("|--------:|--------:|----------:|----------:|--------:|\n");
    const auto start = WallClock::now();
    for (;;) {
        const double elapsed = std::chrono::duration<double>(WallClock::now() - start).count();
        if (elapsed >= nextReport || elapsed >= seconds) {
            last = {elapsed, ResidentKb(), mix->LiveBufferCount()};
            PrintSample(last, totals);
            nextReport += 10;
        }
        if (base.seconds < 0 && elapsed >= baseAt)
            base = {elapsed, ResidentKb(), mix->LiveBufferCount()};
        if (elapsed >= seconds) break;

        clock.AdvanceMs(kEventMs);
        player.OnEvent(session);
        const bool wasRunning = !g.Stopped;
        const int frameBefore = g.FrameCount;
        Guarded(dialogs, [&] {
            mix->Pump();
            session.GameTimer();
        });
        if (wasRunning && g.FrameCount != frameBefore) ++totals.ticks;
        if (wasRunning && g.Stopped) ++totals.rounds;
        if (window.titleTimer) Guarded(dialogs, [&] { session.TitleTimer(); });
        mix->Render(audio.data(), kAudioFramesPerEvent);
        totals.maxBuffers = std::max(totals.maxBuffers, mix->LiveBufferCount());
    }
    std::printf("\nPlayed: hi-score %d, best combo %d, best pierce chain %d\n", g.my.HiScore,
                g.my.MaxCombo, g.my.MaxPierce);
    const int status = Verdict(base, last, totals, dialogs);
    cues.FreeChannelWaves();
    FreeSprites(g);
    return status;
}
