// The cost of one frame step on the game thread, scene by scene, against the floor: the
// clear of three layers a frame painted all over, and the OR of the two glowing ones
// onto the field. A layer clears and adds only what was drawn on it, so a frame pays for
// its glowing layers by what they hold. Each scene is put back before every frame,
// outside the timing, so every frame draws the same actors and effects at the same ages; random
// angles still vary from frame to frame as they do in play. Sprites are the ones the
// build generates beside the program (cg/*.bmp). Sound cues are only noted down, the
// notes cleared outside the timing: what a cue costs is bench_cue's business.
//
// Besides Google Benchmark's own lines, a table at the end gives every scene's median
// and 90th percentile per frame and its ratio to the floor's median. The 90th percentile
// of the thread's CPU time per frame sits beside the wall-clock one: on a busy machine
// the wall-clock tail is mostly other processes' turns.
#include "base/Assets.h"
#include "base/EffectTable.h"
#include "drawing/Game.h"
#include "presentation/Frame.h"
#include "support/GameFixture.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QString>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include <time.h>

namespace {

using namespace dorobera;
namespace fs = std::filesystem;

fs::path ProgramFolder() {
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : exe.parent_path();
}

void LoadSprites(Game& g) {
    const std::string folder = ProgramFolder().string();
    for (int i = 0; i < int(std::size(kSpritePictures)); ++i)
        g.Sprites[i] = Bitmap::Load(folder + kSpritePictures[i]);
    for (Bitmap& b : g.Sprites)
        b.MakeTransparent();
}

// --- Putting a scene together -------------------------------------------------------

// Positions are where an actor stands before the frame moves it. Every actor has been on
// the field for a few frames.
constexpr int kActorAge = 5;

// A car heading for the middle of the field.
void CarAt(Game& g, int slot, int x, int y) {
    test::PutCar(g, slot, x, y, x > 200 ? -10 : 10).Age = kActorAge;
}

// A dropping in the column where the boy lets them go, as a charge of `radius` makes it:
// its speed and the cars it can destroy follow from its size.
void DropAt(Game& g, int slot, int y, int radius) {
    test::PutDrop(g, slot, 200, y, radius, radius / 10 + 1, 6 - radius / 30).Age = kActorAge;
}

void PutEffect(Game& g, int kind, const char* text, int x, int y, int age) {
    AddEffect(g, x, y, kind, text);
    g.EffAge[g.EffCursor] = age;
}

// Drawn at age 26 and on, every ring of a cloud has reached its largest size; its rings
// have then run past the shade table and keep the black of the frame's clear, so on a
// layer of its own that cloud is invisible.
constexpr int kLargestCloudAge = 25;
// Drawn at age 20, the largest cloud whose six rings all still show (shades 7 and 8).
constexpr int kLargestShownCloudAge = 19;

void PutGasCloud(Game& g, int age = kLargestCloudAge) {
    PutEffect(g, kGasCloud, "", 200, 30, age);
}

// A full effect ring as a busy moment leaves it: the cloud of the gas just spent, the
// bursts and splashes of a pierce run, and the texts of the shouts and points before it.
// The cloud takes the last slot so that effects added by this frame's hits reach it last.
void PutFullEffectRing(Game& g, int cloudAge = kLargestCloudAge) {
    g.EffCursor = 0;
    static const char* const kBurstCounts[] = {"1", "2", "3", "4", "5"};
    for (int i = 0; i < 10; ++i)
        PutEffect(g, kPierceBurst, kBurstCounts[i % 5], 60 + 30 * i, 120 + 8 * i, 2 + i);
    for (int i = 0; i < 15; ++i)
        PutEffect(g, kHitSplash, "", 200, 90 + 10 * i, 2 + i % 14);
    for (int i = 0; i < 6; ++i) {
        PutEffect(g, kShout, "フンガーアアア!!!", 40 + 30 * i, 20, 3 + 7 * i);
        PutEffect(g, kStrain, "う～ん", 120 + 15 * i, 15, 5 + 7 * i);
        PutEffect(g, kPoints, "1280Pt.", 60 + 50 * i, 150 + 10 * i, 4 + 8 * i);
        PutEffect(g, kPierceCaption, "貫通 12", 40 + 55 * i, 200 - 10 * i, 6 + 7 * i);
    }
    PutGasCloud(g, cloudAge);
}

// The round as the head-up display sees it in mid-play.
void MidRound(Game& g) {
    g.Stopped = false;
    g.FrameCount = 417;
    g.Seconds = 23;
    g.my.Score = 1234;
    g.my.HiScore = 5678;
    g.my.Combo = 7;
    g.my.Gas = 1;
    g.my.Charge = 35;
    g.ComboTimer = 30;
}

// Ten cars crossing clear of the droppings' column, one of them entering at the left
// edge (drawn with transparency), and two droppings on their way down.
void TypicalScene(Game& g) {
    MidRound(g);
    static const int kXs[] = {-40, 40, 80, 110, 130, 270, 290, 320, 350, 420};
    for (int i = 0; i < 10; ++i)
        CarAt(g, i, kXs[i], 80 + 19 * i);
    DropAt(g, 0, 70, 12);
    DropAt(g, 1, 200, 40);
}

// Thirty cars over a full effect ring: twenty-six crossing clear of the droppings, and
// four in the way of a full charge's dropping (radius 150) that pierces them all in this
// frame, next to two small droppings. The hits' new effects take the oldest slots, so
// the ring stays full and keeps its cloud.
void BusySceneWithCloud(Game& g, int cloudAge) {
    MidRound(g);
    for (int k = 0; k < 13; ++k) {
        CarAt(g, 2 * k, -40 + 13 * k, 75 + 6 * k);
        CarAt(g, 2 * k + 1, 440 - 13 * k, 78 + 6 * k);
    }
    for (int i = 0; i < 4; ++i)
        CarAt(g, 26 + i, 100 + 60 * i, 200 + 20 * i);
    DropAt(g, 0, 320, 150);
    DropAt(g, 1, 60, 20);
    DropAt(g, 2, 120, 45);
    PutFullEffectRing(g, cloudAge);
}

void BusyScene(Game& g) {
    BusySceneWithCloud(g, kLargestCloudAge);
}

// The same with the cloud in full color: every puff paints.
void BusySceneShownCloud(Game& g) {
    BusySceneWithCloud(g, kLargestShownCloudAge);
}

// Every slot of both pools live: cars spread over the field, droppings of every radius
// from 4 to 150 stacked down the column.
void MaximumScene(Game& g) {
    MidRound(g);
    for (int i = 0; i < kPoolSize; ++i) {
        CarAt(g, i, -40 + (i * 37) % 480, 70 + (i * 53) % 200);
        DropAt(g, i, 30 + (i * 29) % 360, 4 + (i * 146) / (kPoolSize - 1));
    }
}

void EffectsScene(Game& g) {
    MidRound(g);
    PutFullEffectRing(g);
}

void GasCloudScene(Game& g) {
    MidRound(g);
    PutGasCloud(g);
}

void ShownGasCloudScene(Game& g) {
    MidRound(g);
    PutGasCloud(g, kLargestShownCloudAge);
}

// --- Measuring -------------------------------------------------------------------------

struct Result {
    double median_us = 0;
    double p90_us = 0;
    double cpu_p90_us = 0; // this thread's CPU time: the tail without other processes' share
    int actors = 0;        // for a cost per actor; 0 = not reported
};

std::map<std::string, Result>& Results() {
    static std::map<std::string, Result> results;
    return results;
}

const char* const kFloor = "floor";

double Percentile(std::vector<double>& v, double p) {
    const auto k = std::min(v.size() - 1, size_t(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + std::ptrdiff_t(k), v.end());
    return v[k];
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

using Scene = std::function<void(Game&)>;
using Work = std::function<void(Game&)>;
using Prepare = std::function<void(Game&)>; // before every frame, outside the timing

int CountLive(const ActorPool& pool) {
    return int(std::count_if(pool.begin(), pool.end(), [](const TActor& a) { return a.Age >= 1; }));
}

// What one frame of the scene does, so the output shows the scene is the one meant.
void ReportSceneShape(benchmark::State& state, Game& g, const Work& work) {
    const int carsBefore = CountLive(g.Cars), dropsBefore = CountLive(g.Drops);
    const int hits = g.my.Combo;
    int effectsBefore = 0;
    for (int age : g.EffAge)
        effectsBefore += age >= 1;
    work(g);
    int clouds = 0;
    for (int s = 0; s < kEffectSlots; ++s)
        clouds += g.EffAge[s] >= 1 && g.EffKind[s] == kGasCloud;
    state.counters["cars"] = carsBefore;
    state.counters["drops"] = dropsBefore;
    state.counters["effects"] = effectsBefore;
    state.counters["kills"] = g.my.Combo - hits;
    state.counters["clouds_after"] = clouds;
}

// One iteration = one frame of `work` on a freshly put-back scene.
void RunFrames(benchmark::State& state, const std::string& name, const Scene& scene,
               const Work& work, int actors, const Prepare& prepare) {
    // The game's own generator, not a scripted one: the effects' random angles and the
    // gas cloud's random half of its puffs must look like play.
    test::LiveHost fake{20240601u};
    Game g(fake.host);
    try {
        LoadSprites(g);
    } catch (const std::exception& e) {
        state.SkipWithError(e.what());
        return;
    }
    scene(g);
    const GameState start = g; // what every frame starts from
    ReportSceneShape(state, g, work);
    static_cast<GameState&>(g) = start;
    std::vector<double> samples, cpuSamples;
    samples.reserve(1 << 20);
    cpuSamples.reserve(1 << 20);
    for (auto _ : state) {
        static_cast<GameState&>(g) = start;
        fake.sound.cues.clear();
        if (prepare) prepare(g);
        const double c0 = ThreadCpuSeconds();
        const auto t0 = std::chrono::steady_clock::now();
        work(g);
        const auto t1 = std::chrono::steady_clock::now();
        const double c1 = ThreadCpuSeconds();
        const double s = std::chrono::duration<double>(t1 - t0).count();
        state.SetIterationTime(s);
        if (samples.size() < samples.capacity()) {
            samples.push_back(s * 1e6);
            cpuSamples.push_back((c1 - c0) * 1e6);
        }
    }
    if (samples.empty()) return;
    Result r;
    r.median_us = Percentile(samples, 0.5);
    r.p90_us = Percentile(samples, 0.9);
    r.cpu_p90_us = Percentile(cpuSamples, 0.9);
    r.actors = actors;
    Results()[name] = r;
    state.counters["median_us"] = r.median_us;
    if (const auto f = Results().find(kFloor); f != Results().end() && name != kFloor)
        state.counters["x_floor"] = r.median_us / f->second.median_us;
    if (actors > 0) state.counters["us_per_actor"] = r.median_us / actors;
}

void Floor(Game& g) {
    ClearLayers(g);
    ComposeLayers(g);
}

// A layer knows what was drawn on it since its last clear and clears no more than that;
// the floor is a frame after one that painted every layer all over.
void PaintEveryLayerAllOver(Game& g) {
    for (Canvas* layer : {&g.cg, &g.bak, &g.bak2})
        layer->Assign(Bitmap());
}

void Register(const std::string& name, Scene scene, Work work, int actors = 0,
              Prepare prepare = nullptr) {
    benchmark::RegisterBenchmark(
        name.c_str(),
        [=](benchmark::State& s) { RunFrames(s, name, scene, work, actors, prepare); })
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond);
}

void RegisterScenes() {
    // The floor first: every later scene reports its ratio to it.
    Register(kFloor, MidRound, Floor, 0, PaintEveryLayerAllOver);
    Register("typical", TypicalScene, StepFrame);
    Register("busy", BusyScene, StepFrame);
    Register("busy_shown_cloud", BusySceneShownCloud, StepFrame);
    Register("maximum", MaximumScene, StepFrame, 2 * kPoolSize);
    Register("effects", EffectsScene, StepFrame);
    Register("gas_cloud", GasCloudScene, StepFrame);
    Register("gas_cloud_shown", ShownGasCloudScene, StepFrame);
}

struct Aim {
    const char* scene;
    const char* text;
    std::function<bool(const Result&, double floor)> met;
};

void PrintTable() {
    const auto& results = Results();
    const auto f = results.find(kFloor);
    if (f == results.end()) {
        std::printf("\nNo floor measured: run without a filter, or include \"floor\" in it.\n");
        return;
    }
    const double floor = f->second.median_us;
    std::printf("\n| scene | median us/frame | p90 us/frame | p90 CPU us/frame | x floor | "
                "us/actor |\n");
    std::printf("|---|---:|---:|---:|---:|---:|\n");
    for (const char* name : {kFloor, "typical", "busy", "busy_shown_cloud", "maximum", "effects",
                             "gas_cloud", "gas_cloud_shown"}) {
        const auto it = results.find(name);
        if (it == results.end()) continue;
        const Result& r = it->second;
        std::printf("| %s | %.1f | %.1f | %.1f | %.2f | ", name, r.median_us, r.p90_us,
                    r.cpu_p90_us, r.median_us / floor);
        if (r.actors > 0)
            std::printf("%.2f |\n", r.median_us / r.actors);
        else
            std::printf("- |\n");
    }
    const Aim aims[] = {
        {"typical", "typical frame within 1.5x the floor",
         [](const Result& r, double fl) { return r.median_us <= 1.5 * fl; }},
        {"busy", "busy frame under 0.8 ms",
         [](const Result& r, double) { return r.median_us < 800; }},
        {"busy_shown_cloud", "busy frame with its cloud in color under 0.8 ms",
         [](const Result& r, double) { return r.median_us < 800; }},
    };
    std::printf("\n");
    for (const Aim& a : aims) {
        const auto it = results.find(a.scene);
        if (it == results.end()) continue;
        std::printf("%s: %s\n", a.text, a.met(it->second, floor) ? "met" : "MISSED");
    }
}

} // namespace

int main(int argc, char** argv) {
    // Fonts need a GUI application; no window is ever shown.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RegisterScenes();
    benchmark::RunSpecifiedBenchmarks();
    PrintTable();
    benchmark::Shutdown();
    return 0;
}
