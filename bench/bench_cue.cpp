// The cost of one sound cue on the game thread: read the file, convert it to the
// output format, queue it on its channel. Measured with the largest wave the game
// plays (dat/start.wav beside the program when it has been built, otherwise a
// stand-in of the same shape: 1.5 s, 16-bit, 44.1 kHz, mono), on the loopback device.
#include "sound/SoundCues.h"
#include "sound/WaveMix.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

namespace fs = std::filesystem;

void PutLe(std::ofstream& f, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        f.put(char(v >> (8 * i)));
}

// A 1.5 s mono tone at `rate`, 16-bit.
void WriteStandIn(const fs::path& path, int rate) {
    const int frames = rate * 3 / 2;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write("RIFF", 4);
    PutLe(f, std::uint32_t(36 + 2 * frames), 4);
    f.write("WAVEfmt ", 8);
    PutLe(f, 16, 4);
    PutLe(f, 1, 2);
    PutLe(f, 1, 2);
    PutLe(f, std::uint32_t(rate), 4);
    PutLe(f, std::uint32_t(2 * rate), 4);
    PutLe(f, 2, 2);
    PutLe(f, 16, 2);
    f.write("data", 4);
    PutLe(f, std::uint32_t(2 * frames), 4);
    for (int i = 0; i < frames; ++i)
        PutLe(f, std::uint16_t(std::int16_t(8000 * std::sin(i * 0.0627))), 2);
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

} // namespace

BENCHMARK_MAIN();
