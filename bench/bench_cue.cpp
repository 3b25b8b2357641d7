// The cost of one sound cue on the game thread: read the file, convert it to the
// output format, queue it on its channel. Measured with the largest wave the game
// plays (dat/start.wav beside the program when it has been built, otherwise a
// stand-in of the same shape: 1.5 s, 16-bit, 44.1 kHz, mono), on the loopback device.
//
// `bench_cue --long-sounds` instead plays the worst case a player can make: three
// custom sounds of 119 s each, cued 150 times in quick succession, three game ticks
// of mixing between cues. It prints the time per cue and the process's memory. The
// files are left alone for a few seconds first, as a player's files would have been
// long before the game starts; `--long-sounds-fresh` cues them straight after writing,
// while the mixer must still read a file to know it is unchanged.
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        f.put(char(v >> (8 * i)));
}

// A tone of `frames` frames at `rate`, 16-bit, every channel alike.
void WriteTone(const fs::path& path, int rate, int channels, int frames, double step) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    const int blockAlign = 2 * channels;
    f.write("RIFF", 4);
    PutLe(f, std::uint32_t(36 + blockAlign * frames), 4);
    f.write("WAVEfmt ", 8);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);
    PutLe(f, std::uint32_t(channels), 2);
    PutLe(f, std::uint32_t(rate), 4);
    PutLe(f, std::uint32_t(blockAlign * rate), 4);
    PutLe(f, std::uint32_t(blockAlign), 2);
    PutLe(f, 16, 2);
    f.write("data", 4);
    PutLe(f, std::uint32_t(blockAlign * frames), 4);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            PutLe(f, std::uint16_t(std::int16_t(8000 * std::sin(i * step))), 2);
}

// A 1.5 s mono tone at `rate`, 16-bit.
void WriteStandIn(const fs::path& path, int rate) {
    WriteTone(path, rate, 1, rate * 3 / 2, 0.0627);
}

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

struct Folder {
    fs::path path = fs::temp_directory_path() / ("dorobera-bench-" + std::to_string(::getpid()));
    Folder() { fs::create_directories(path); }
    ~Folder() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Lets the queued plays run out without counting the mixing as part of the cue.
void DrainWhenDeep(benchmark::State& state, dorobera::WaveMix& mix, int channel) {
    if (mix.QueuedPlays(channel) < 16) return;
    state.PauseTiming();
    std::vector<std::int16_t> out(2 * 4096);
    while (mix.QueuedPlays(channel) > 0) {
        mix.Render(out.data(), 4096);
        mix.Pump();
    }
    state.ResumeTiming();
}

void RunCues(benchmark::State& state, const fs::path& dat, const std::string& name) {
    const auto mix = dorobera::WaveMix::OpenLoopback(44100);
    dorobera::SoundCues cues(*mix, dat.string() + "/");
    for (auto _ : state) {
        cues.PlaySound(0, name);
        DrainWhenDeep(state, *mix, 0);
    }
    if (cues.ChannelWave()[0] == dorobera::kNoWave) state.SkipWithError("the cue did not open");
}

void BM_CueStartWav(benchmark::State& state) {
    Folder scratch;
    fs::path dat = ProgramFolder() / "dat";
    if (!fs::exists(dat / "start.wav")) {
        dat = scratch.path;
        WriteStandIn(dat / "start.wav", 44100);
        state.SetLabel("stand-in 1.5 s 16-bit 44.1 kHz mono");
    } else {
        state.SetLabel("dat/start.wav");
    }
    RunCues(state, dat, "start.wav");
}
BENCHMARK(BM_CueStartWav)->Unit(benchmark::kMicrosecond);

// The same length at 22.05 kHz: the cue also resamples to the output rate.
void BM_CueResampled(benchmark::State& state) {
    Folder scratch;
    WriteStandIn(scratch.path / "slow.wav", 22050);
    RunCues(state, scratch.path, "slow.wav");
}
BENCHMARK(BM_CueResampled)->Unit(benchmark::kMicrosecond);

// A line of /proc/self/status in kB, or -1.
long StatusKb(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return -1;
    char line[256];
    long kb = -1;
    const size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f))
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::atol(line + n + 1);
    std::fclose(f);
    return kb;
}

// What a player with three long custom sounds meets: a cue per click, clicks a few
// ticks apart, the mixer rendering a tick's worth of sound in between as the device
// would. The three sounds are 44.1 kHz 16-bit stereo, 119 s each (21 MB a file).
int RunLongSounds(bool fresh) {
    constexpr int kRate = 44100;
    constexpr int kCues = 150;
    constexpr int kTickFrames = kRate / 60;
    Folder scratch;
    const char* names[] = {"crap0.wav", "kantu.wav", "start.wav"};
    for (int k = 0; k < 3; ++k)
        WriteTone(scratch.path / names[k], kRate, 2, 119 * kRate, 0.03 * (k + 1));
    if (!fresh) std::this_thread::sleep_for(std::chrono::seconds(3));
    const long baseKb = StatusKb("VmRSS");

    const auto mix = dorobera::WaveMix::OpenLoopback(kRate);
    dorobera::SoundCues cues(*mix, scratch.path.string() + "/");
    cues.OpenStartupWaves();
    std::vector<std::int16_t> out(2 * kTickFrames);
    std::vector<double> cueMs;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    for (int i = 0; i < kCues; ++i) {
        const auto before = Clock::now();
        cues.PlaySound(3 + i % 3, names[i % 3]);
        cueMs.push_back(std::chrono::duration<double, std::milli>(Clock::now() - before).count());
        for (int t = 0; t < 3; ++t) { // a click every three ticks
            mix->Render(out.data(), kTickFrames);
            mix->Pump();
        }
    }
    const double totalS = std::chrono::duration<double>(Clock::now() - start).count();
    std::sort(cueMs.begin(), cueMs.end());
    double sum = 0;
    for (double ms : cueMs)
        sum += ms;
    int queued = 0;
    for (int k = 0; k < dorobera::kChannels; ++k)
        queued += mix->QueuedPlays(k);
    std::printf("long sounds: %d cues of three 119 s waves (44.1 kHz 16-bit stereo)%s\n", kCues,
                fresh ? ", written just before" : "");
    std::printf("  time per cue: mean %.2f ms, median %.2f ms, max %.2f ms\n", sum / kCues,
                cueMs[cueMs.size() / 2], cueMs.back());
    std::printf("  whole run: %.2f s for %d ticks = %.0f ticks/s\n", totalS, 3 * kCues,
                3 * kCues / totalS);
    std::printf("  plays queued at the end: %d, live OpenAL buffers: %d\n", queued,
                mix->LiveBufferCount());
    std::printf("  memory: VmRSS before %ld kB, VmRSS now %ld kB, VmHWM %ld kB\n", baseKb,
                StatusKb("VmRSS"), StatusKb("VmHWM"));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--long-sounds") == 0) return RunLongSounds(false);
    if (argc > 1 && std::strcmp(argv[1], "--long-sounds-fresh") == 0) return RunLongSounds(true);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
