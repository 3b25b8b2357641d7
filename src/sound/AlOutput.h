#pragma once
// One OpenAL output: the device and the one context the mixer's sources live in.
// Either the default sound device, or OpenAL Soft's loopback device, which mixes
// only when asked and hands the samples back (tests, soak runs, benchmarks).

#include <AL/alc.h>

#include <cstdint>
#include <memory>

namespace dorobera {

class AlOutput {
  public:
    // Both throw EWaveMixError naming the cause when no device or context opens.
    static std::unique_ptr<AlOutput> OpenDefault();
    static std::unique_ptr<AlOutput> OpenLoopback(int sampleRate); // stereo, int16

    ~AlOutput();
    AlOutput(const AlOutput&) = delete;
    AlOutput& operator=(const AlOutput&) = delete;

    // Makes this output's context the current one; AL calls go to it afterwards.
    void MakeCurrent();
    int SampleRate() const { return sampleRate_; }
    bool IsLoopback() const { return loopback_; }
    // Mixes `frames` stereo frames into `out` (2 * frames samples). Loopback only.
    void Render(std::int16_t* out, int frames);

  private:
    AlOutput(ALCdevice* device, bool loopback);
    void CreateContext(const int* attributes);

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 0;
};

} // namespace dorobera
