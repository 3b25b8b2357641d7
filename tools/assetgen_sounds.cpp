// The game's sound effects, synthesized: menu blip, start jingle, gas, the plops
// of a released dropping (growing with the charge), the splat of a hit, the
// chimes of a pierce chain and the typewriter of the title.
#include "assetgen.h"
#include "assetgen_synth.h"
#include "base/Assets.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

using namespace synth;
constexpr double kPi = std::numbers::pi;

// A soft square: odd harmonics fading fast, a friendly chiptune color.
float SoftSquare(double phase) {
    const double a = 2 * kPi * phase;
    return float(std::sin(a) + 0.28 * std::sin(3 * a) + 0.1 * std::sin(5 * a));
}

Samples Note(double hz, double seconds, double decaySeconds) {
    Samples s = Silence(seconds);
    Oscillator osc;
    for (std::size_t i = 0; i < s.size(); ++i) {
        osc.Step(hz);
        s[i] = SoftSquare(osc.Phase()) * float(std::exp(-TimeOf(i) / decaySeconds));
    }
    Taper(s, 0.003, 0.008);
    return s;
}

Samples MenuBlip() {
    Samples s = Silence(0.16);
    MixAt(s, Note(988, 0.05, 0.05), 0.0);
    MixAt(s, Note(1319, 0.10, 0.045), 0.05);
    Finish(s, 0.55f, 0.002, 0.02);
    return s;
}

Samples StartJingle() {
    Samples s = Silence(1.1);
    const double run[] = {523.3, 659.3, 784.0, 1046.5}; // C E G C, climbing
    for (int i = 0; i < 4; ++i)
        MixAt(s, Note(run[i], 0.16, 0.09), 0.085 * i, 0.8f);
    // The closing chord rings out over a bass C.
    const double chord[] = {1046.5, 1318.5, 1568.0};
    for (double hz : chord)
        MixAt(s, Note(hz, 0.74, 0.22), 0.36, 0.45f);
    MixAt(s, Ping(130.8, 0.25, 0.74), 0.36, 0.9f);
    MixAt(s, Chime(2093, 0.6), 0.36, 0.25f);
    Finish(s, 0.7f, 0.003, 0.12);
    return s;
}

// A buzzing pulse train whose pitch sinks and wobbles, through a damp filter.
Samples Gas() {
    Samples s = Silence(0.58);
    Noise noise(0x0a5a);
    Oscillator osc;
    LowPass body;
    LowPass wobble;
    LowPass breath;
    HighPass dc;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        const double jitter = wobble.Run(noise.Next(), 30) * 9.0;
        const double hz = 118 - 52 * (t / 0.58) + jitter * 18;
        osc.Step(std::max(40.0, hz));
        const double ph = osc.Phase();
        const float pulse = ph < 0.32 ? float(std::sin(kPi * ph / 0.32)) : 0.0f;
        const float flutter = float(0.72 + 0.28 * std::sin(2 * kPi * 23 * t + 3 * jitter));
        const float env = float(std::min(1.0, t / 0.03) * std::exp(-std::pow(t / 0.5, 4)));
        const float air = breath.Run(noise.Next(), 1400) * 0.35f;
        s[i] = env * (dc.Run(body.Run(pulse * flutter, 900), 50) + air * float(std::exp(-t * 3)));
    }
    Finish(s, 0.7f, 0.004, 0.04);
    return s;
}

struct PlopShape {
    double fromHz, toHz; // the pitch falls like a drop into water
    double sweepSeconds, decaySeconds, seconds;
    float wet; // how much squelching noise rides on it
    double wetCutoffHz;
};

Samples Plop(const PlopShape& shape, std::uint32_t seed) {
    Samples s = Silence(shape.seconds);
    Oscillator osc;
    Noise noise(seed);
    LowPass squelch;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        const double k = std::min(1.0, t / shape.sweepSeconds);
        const double hz = shape.fromHz * std::pow(shape.toHz / shape.fromHz, k);
        const float tone = osc.Sine(hz) * float(std::exp(-t / shape.decaySeconds));
        const float wet = squelch.Run(noise.Next(), shape.wetCutoffHz * (1.0 - 0.6 * k)) *
                          float(std::exp(-t / (shape.decaySeconds * 0.6)));
        s[i] = tone + shape.wet * wet;
    }
    Taper(s, 0.0005, 0.01);
    return s;
}

Samples PlopSmall() {
    Samples s = Plop({900, 260, 0.06, 0.045, 0.16, 0.4f, 3000}, 11);
    Finish(s, 0.5f, 0.001, 0.03);
    return s;
}

Samples PlopMedium() {
    Samples s = Plop({680, 170, 0.09, 0.07, 0.26, 0.8f, 2200}, 12);
    Finish(s, 0.6f, 0.001, 0.04);
    return s;
}

Samples PlopBig() {
    Samples s = Plop({460, 110, 0.12, 0.10, 0.36, 1.2f, 1800}, 13);
    MixAt(s, Plop({760, 320, 0.05, 0.035, 0.12, 0.3f, 2500}, 14), 0.07, 0.5f); // a bubble
    Finish(s, 0.7f, 0.001, 0.05);
    return s;
}

Samples PlopHuge() {
    Samples s = Plop({210, 46, 0.22, 0.17, 0.56, 1.6f, 1400}, 15);
    // Lumps landing after the first thump.
    MixAt(s, Plop({520, 190, 0.06, 0.05, 0.14, 0.6f, 2000}, 16), 0.09, 0.55f);
    MixAt(s, Plop({430, 150, 0.07, 0.05, 0.14, 0.6f, 1800}, 17), 0.19, 0.4f);
    MixAt(s, Plop({600, 260, 0.05, 0.04, 0.12, 0.5f, 2200}, 18), 0.29, 0.25f);
    Finish(s, 0.8f, 0.001, 0.08);
    return s;
}

// The hit: a wet slap of bright noise, a thud, and a tinny knock from the car.
Samples Splat() {
    Samples s = Silence(0.24);
    Noise noise(21);
    LowPass slap;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        s[i] = slap.Run(noise.Next(), 4200 * std::exp(-t * 14) + 500) * float(std::exp(-t / 0.05));
    }
    MixAt(s, Plop({300, 90, 0.07, 0.06, 0.2, 0.2f, 1200}, 22), 0, 0.7f);
    MixAt(s, Ping(1130, 0.025, 0.1), 0.002, 0.12f);
    MixAt(s, Ping(1710, 0.018, 0.1), 0.002, 0.08f);
    Finish(s, 0.65f, 0.001, 0.04);
    return s;
}

// Pierce chimes climb with the chain: two, three, then four notes and a sparkle.
Samples PierceChime(std::initializer_list<double> notes, double step, double seconds) {
    Samples s = Silence(seconds);
    double at = 0;
    for (double hz : notes) {
        MixAt(s, Chime(hz, seconds - at), at, 1.0f);
        at += step;
    }
    return s;
}

Samples Pierce1() {
    Samples s = PierceChime({1046.5, 1568.0}, 0.065, 0.42);
    Finish(s, 0.55f, 0.002, 0.06);
    return s;
}

Samples Pierce2() {
    Samples s = PierceChime({1174.7, 1760.0, 2349.3}, 0.055, 0.48);
    Finish(s, 0.58f, 0.002, 0.07);
    return s;
}

Samples Pierce3() {
    Samples s = PierceChime({1318.5, 1975.5, 2637.0, 3136.0}, 0.05, 0.56);
    Noise noise(31);
    for (int i = 0; i < 9; ++i) { // glitter above the run
        const double hz = 3500 + 2200 * (0.5 + 0.5 * noise.Next());
        MixAt(s, Ping(hz, 0.03, 0.09), 0.2 + 0.03 * i, 0.12f);
    }
    Finish(s, 0.6f, 0.002, 0.08);
    return s;
}

// A typewriter key: the click of the type bar, a short ring of the bar and the
// knock of the machine's body.
Samples TypeKey(double barHz, double bodyHz, std::uint32_t seed) {
    Samples s = Silence(0.085);
    Noise noise(seed);
    HighPass bright;
    for (std::size_t i = 0; i < s.size(); ++i) {
        const double t = TimeOf(i);
        s[i] = bright.Run(noise.Next(), 2500) * float(std::exp(-t / 0.0035));
    }
    MixAt(s, Ping(barHz, 0.008, 0.05), 0.0005, 0.45f);
    MixAt(s, Ping(bodyHz, 0.018, 0.08), 0.001, 0.6f);
    return s;
}

Samples TypeClick(double barHz, double bodyHz, std::uint32_t seed) {
    Samples s = TypeKey(barHz, bodyHz, seed);
    Finish(s, 0.6f, 0.0005, 0.02);
    return s;
}

// The last letter of the title rings the carriage bell.
Samples TypeBell() {
    Samples s = TypeKey(3100, 210, 41);
    MixAt(s, Chime(2217, 0.42), 0.03, 0.6f);
    Finish(s, 0.6f, 0.0005, 0.08);
    return s;
}

} // namespace

std::vector<Sound> MakeSounds() {
    using namespace dorobera;
    return {
        {kBlipSound, MenuBlip()},
        {kStartSound, StartJingle()},
        {kGasSound, Gas()},
        {kPlopSmallSound, PlopSmall()},
        {kSplatSound, Splat()},
        {kPlopMediumSound, PlopMedium()},
        {kPlopBigSound, PlopBig()},
        {kPlopHugeSound, PlopHuge()},
        {kPierce1Sound, Pierce1()},
        {kPierce2Sound, Pierce2()},
        {kPierce3Sound, Pierce3()},
        {kTypeBellSound, TypeBell()},
        {kTypeClick1Sound, TypeClick(2900, 240, 42)},
        {kTypeClick2Sound, TypeClick(3400, 200, 43)},
        {kTypeClick3Sound, TypeClick(2500, 270, 44)},
    };
}

} // namespace assetgen
