#pragma once
// Small synthesis kit for the game's sounds: oscillators, a fixed noise source,
// one-pole filters and the finishing steps every sound goes through.

#include <cstdint>
#include <vector>

namespace assetgen::synth {

using Samples = std::vector<float>;

// xorshift32: the same sequence on every build, so the sounds are reproducible.
class Noise {
  public:
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 1) {}
    float Next(); // uniform in -1..1
  private:
    std::uint32_t state_;
};

// A phase accumulator for tones whose pitch moves.
class Oscillator {
  public:
    // Advances by one sample at `hz` and returns sin of the phase.
    float Sine(double hz);
    // The phase in 0..1 after the last step.
    double Phase() const { return phase_; }
    void Step(double hz);

  private:
    double phase_ = 0;
};

class LowPass {
  public:
    float Run(float x, double cutoffHz);

  private:
    float y_ = 0;
};

class HighPass {
  public:
    float Run(float x, double cutoffHz);

  private:
    float lastX_ = 0;
    float y_ = 0;
};

Samples Silence(double seconds);
double TimeOf(std::size_t sample);
// Adds `source` into `target` from `atSeconds` on, growing `target` if needed.
void MixAt(Samples& target, const Samples& source, double atSeconds, float gain = 1.0f);

// A decaying sine: strike a bar, a bell partial or a wooden body.
Samples Ping(double hz, double decaySeconds, double seconds);
// A bell-like note: a few partials, the higher ones dying sooner.
Samples Chime(double hz, double seconds);

// Fades both ends to silence with short raised-cosine ramps.
void Taper(Samples& s, double fadeInSeconds, double fadeOutSeconds);

// Scales to the given peak, then fades both ends so the first and last samples
// are silent and the sound starts and stops without a click.
void Finish(Samples& s, float peak, double fadeInSeconds, double fadeOutSeconds);

} // namespace assetgen::synth
