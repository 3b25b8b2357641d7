// The cost of one sound cue on the game thread: read the file, convert it to the
// output format, queue it on its channel. Measured with the largest wave the game
// plays (dat/start.wav beside the program when it has been built, otherwise a
// stand-in of the same shape: 1.5 s, 16-bit, 44.1 kHz, mono), mixed into memory.
//
// `bench_cue --long-sounds` instead plays the worst case a player can make: three
// custom sounds of 119 s each, cued 150 times in quick succession, three game ticks
// of mixing between cues. It prints the time per cue and the process's memory. The
// files are left alone for a few seconds first, as a player's files would have been
// long before the game starts; `--long-sounds-fresh` cues them straight after writing,
// while the mixer must still read a file to know it is unchanged.
//
// `bench_cue --idle [seconds]` opens the default device and pumps it as the game timer
// does, with nothing to play: it prints the CPU the process spends and how often the
// threads other than this one wake up, then how long a short cue takes to be mixed
// when cued on an awake device and on one paused for the quiet. Run it with
// SDL_AUDIODRIVER=dummy to measure the mixer alone.
#include "base/Assets.h"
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
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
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
        cues.PlaySound({0, name.c_str()});
        DrainWhenDeep(state, *mix, 0);
    }
    if (cues.ChannelWave()[0] == dorobera::kNoWave) state.SkipWithError("the cue did not open");
}

void BM_CueStartWav(benchmark::State& state) {
    Folder scratch;
    fs::path dat = ProgramFolder() / "dat";
    if (!fs::exists(dat / dorobera::kStartSound)) {
        dat = scratch.path;
        WriteStandIn(dat / dorobera::kStartSound, 44100);
        state.SetLabel("stand-in 1.5 s 16-bit 44.1 kHz mono");
    } else {
        state.SetLabel(std::string("dat/") + dorobera::kStartSound);
    }
    RunCues(state, dat, dorobera::kStartSound);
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
    const char* names[] = {dorobera::kSplatSound, dorobera::kPierce1Sound, dorobera::kStartSound};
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
        cues.PlaySound({3 + i % 3, names[i % 3]});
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
    std::printf("  plays queued at the end: %d, live sample buffers: %d\n", queued,
                mix->LiveBufferCount());
    std::printf("  memory: VmRSS before %ld kB, VmRSS now %ld kB, VmHWM %ld kB\n", baseKb,
                StatusKb("VmRSS"), StatusKb("VmHWM"));
    return 0;
}

// Clock ticks of user plus system time in a /proc stat file: fields 14 and 15,
// counted after the name, which may itself hold spaces and parentheses.
long long CpuTicks(const std::string& statPath) {
    std::ifstream f(statPath);
    std::string line;
    std::getline(f, line);
    const size_t close = line.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream rest(line.substr(close + 2));
    std::string field;
    long long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14) utime = std::atoll(field.c_str());
        if (i == 15) stime = std::atoll(field.c_str());
    }
    return utime + stime;
}

// Context switches of every thread of the process but the calling one, by thread id:
// each one the thread gave up the core, which for a mixer is a wake-up after a sleep.
std::map<int, long long> OtherThreadSwitches() {
    std::map<int, long long> switches;
    const int self = int(::syscall(SYS_gettid));
    for (const auto& task : fs::directory_iterator("/proc/self/task")) {
        const int tid = std::atoi(task.path().filename().c_str());
        if (tid == self) continue;
        std::ifstream f(task.path() / "status");
        std::string line;
        long long n = 0;
        while (std::getline(f, line))
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0 ||
                line.rfind("nonvoluntary_ctxt_switches:", 0) == 0)
                n += std::atoll(line.substr(line.find(':') + 1).c_str());
        switches[tid] = n;
    }
    return switches;
}

// Switches made between two snapshots; a thread started meanwhile counts from zero.
long long SwitchesBetween(const std::map<int, long long>& before,
                          const std::map<int, long long>& after) {
    long long n = 0;
    for (const auto& [tid, count] : after) {
        const auto it = before.find(tid);
        n += count - (it == before.end() ? 0 : it->second);
    }
    return n;
}

// Pumps the mixer every game tick (60 ms) for `seconds`.
void PumpFor(dorobera::WaveMix& mix, double seconds) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds(60));
        mix.Pump();
    }
}

// From the cue to the mixer having sounded all of it, polled every millisecond.
double MsToFinish(dorobera::WaveMix& mix, dorobera::Wave wave) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    mix.PlayWave(0, wave);
    while (mix.QueuedPlays(0) > 0 && Clock::now() - start < std::chrono::seconds(2)) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
        mix.Pump();
    }
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int RunIdle(double seconds) {
    Folder scratch;
    WriteTone(scratch.path / "blip.wav", 44100, 1, 441, 0.0627); // 10 ms
    const auto mix = dorobera::WaveMix::Open();
    const dorobera::Wave blip = mix->OpenWave((scratch.path / "blip.wav").string());
    PumpFor(*mix, 1.0); // past start-up and any grace before the device goes quiet

    const long hz = ::sysconf(_SC_CLK_TCK);
    const std::string selfStat =
        "/proc/self/task/" + std::to_string(::syscall(SYS_gettid)) + "/stat";
    const long long cpuBefore = CpuTicks("/proc/self/stat");
    const long long ownBefore = CpuTicks(selfStat);
    const auto switchesBefore = OtherThreadSwitches();
    const auto start = std::chrono::steady_clock::now();
    PumpFor(*mix, seconds);
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const long long cpu = CpuTicks("/proc/self/stat") - cpuBefore;
    const long long own = CpuTicks(selfStat) - ownBefore;
    const long long switches = SwitchesBetween(switchesBefore, OtherThreadSwitches());
    std::printf("idle device, pumped every 60 ms for %.1f s (%zu threads besides this one):\n",
                wall, OtherThreadSwitches().size());
    const auto share = [&](long long ticks) { return 100.0 * double(ticks) / double(hz) / wall; };
    std::printf("  CPU: process %.2f %% of a core, of which this pumping thread %.2f %%\n",
                share(cpu), share(own));
    std::printf("  wake-ups of the other threads: %lld = %.1f a second\n", switches,
                double(switches) / wall);

    constexpr int kTries = 11;
    std::vector<double> awake, quiet;
    for (int i = 0; i < kTries; ++i) {
        PumpFor(*mix, 0.1);
        awake.push_back(MsToFinish(*mix, blip));
        PumpFor(*mix, 1.0);
        if (!mix->DevicePaused()) std::printf("  (the device was not paused after 1 s of quiet)\n");
        quiet.push_back(MsToFinish(*mix, blip));
    }
    std::sort(awake.begin(), awake.end());
    std::sort(quiet.begin(), quiet.end());
    std::printf("  a 10 ms cue has been mixed after, median and worst of %d:\n", kTries);
    std::printf("    cued 0.1 s after the last one: %.1f ms, %.1f ms\n", awake[kTries / 2],
                awake.back());
    std::printf("    cued after 1 s of quiet:       %.1f ms, %.1f ms\n", quiet[kTries / 2],
                quiet.back());
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (argc > 1 && std::strcmp(argv[1], "--long-sounds") == 0) return RunLongSounds(false);
    if (argc > 1 && std::strcmp(argv[1], "--long-sounds-fresh") == 0) return RunLongSounds(true);
    if (argc > 1 && std::strcmp(argv[1], "--idle") == 0)
        return RunIdle(argc > 2 ? std::atof(argv[2]) : 10.0);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
