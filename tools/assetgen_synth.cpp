/*
 * Builds sounds as float buffers at a fixed sample rate. Silence sizes a buffer, the noise,
 * oscillator and filter classes fill it one sample per call, and MixAt layers finished notes into
 * it. Each class carries its state between calls, so one instance must serve one continuous signal
 * from first sample to last. Finish belongs after the last mix, since adding more later would undo
 * the peak it set.
 */
#include "assetgen_synth.h"

#include "assetgen.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen::synth {

namespace {
constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kDt = 1.0 / kSampleRate;

// Share of the remaining distance to the input that the low-pass covers in one sample. The clamp
// keeps it between 0 and 1: at the upper limit it is 1 - exp(-2.83), about 0.94.
float Coefficient(double cutoffHz) {
    return float(1.0 - std::exp(-kTwoPi * std::clamp(cutoffHz, 1.0, kSampleRate * 0.45) * kDt));
}
} // namespace

float Noise::Next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    // The top 24 bits fit a float exactly, giving -1 up to just below 1.
    return float(state_ >> 8) / float(1 << 23) - 1.0f;
}

void Oscillator::Step(double hz) {
    phase_ += hz * kDt;
    phase_ -= std::floor(phase_);
}

float Oscillator::Sine(double hz) {
    Step(hz);
    return float(std::sin(kTwoPi * phase_));
}

float LowPass::Run(float x, double cutoffHz) {
    y_ += Coefficient(cutoffHz) * (x - y_);
    return y_;
}

float HighPass::Run(float x, double cutoffHz) {
    const float rc = float(1.0 / (kTwoPi * cutoffHz));
    const float a = rc / (rc + float(kDt));
    y_ = a * (y_ + x - lastX_);
    lastX_ = x;
    return y_;
}

Samples Silence(double seconds) {
    return Samples(std::size_t(seconds * kSampleRate + 0.5), 0.0f);
}

double TimeOf(std::size_t sample) {
    return double(sample) * kDt;
}

void MixAt(Samples& target, const Samples& source, double atSeconds, float gain) {
    const std::size_t start = std::size_t(atSeconds * kSampleRate + 0.5);
    if (target.size() < start + source.size()) target.resize(start + source.size(), 0.0f);
    for (std::size_t i = 0; i < source.size(); ++i)
        target[start + i] += gain * source[i];
}

Samples Ping(double hz, double decaySeconds, double seconds) {
    Samples s = Silence(seconds);
    Oscillator osc;
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = osc.Sine(hz) * float(std::exp(-TimeOf(i) / decaySeconds));
    Taper(s, 0.0005, 0.006);
    return s;
}

Samples Chime(double hz, double seconds) {
    Samples s = Silence(seconds);
    MixAt(s, Ping(hz, seconds * 0.30, seconds), 0, 1.0f);
    MixAt(s, Ping(hz * 2.0, seconds * 0.16, seconds), 0, 0.35f);
    MixAt(s, Ping(hz * 3.01, seconds * 0.08, seconds), 0, 0.18f);
    MixAt(s, Ping(hz * 5.4, seconds * 0.03, seconds), 0, 0.10f); // the strike's glint
    return s;
}

void Taper(Samples& s, double fadeInSeconds, double fadeOutSeconds) {
    // The added 1 keeps the divisor above zero for a zero-length fade, and the min stops a fade
    // running past a short or empty buffer.
    const std::size_t in = std::min(s.size(), std::size_t(fadeInSeconds * kSampleRate) + 1);
    const std::size_t out = std::min(s.size(), std::size_t(fadeOutSeconds * kSampleRate) + 1);
    // Raised-cosine ramps reaching exactly zero at both ends.
    for (std::size_t i = 0; i < in; ++i)
        s[i] *= float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(in)));
    for (std::size_t i = 0; i < out; ++i)
        s[s.size() - 1 - i] *=
            float(0.5 - 0.5 * std::cos(std::numbers::pi * double(i) / double(out)));
}

void Finish(Samples& s, float peak, double fadeInSeconds, double fadeOutSeconds) {
    float loudest = 0;
    for (float v : s)
        loudest = std::max(loudest, std::abs(v));
    // An all-zero buffer has no peak to divide by.
    if (loudest > 0)
        for (float& v : s)
            v *= peak / loudest;
    Taper(s, fadeInSeconds, fadeOutSeconds);
}

} // namespace assetgen::synth
