#pragma once
// One OpenAL output: the device and the one context the mixer's sources live in.
// Either the default sound device, or OpenAL Soft's loopback device, which mixes
// only when asked and hands the samples back (tests, soak runs, benchmarks).

#include <AL/alc.h>
#include <AL/alext.h>

#include <chrono>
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
    // Whether OpenAL bends loud mixes down with its output limiter.
    bool Limited() const;
    // Mixes `frames` stereo frames into `out` (2 * frames samples). Loopback only.
    void Render(std::int16_t* out, int frames);

    // Pause stops the device mixing, and its mixer thread waking, until Resume; the
    // sources keep their state, and a play started meanwhile begins with the first
    // frames mixed after Resume. A device without ALC_SOFT_pause_device goes on
    // mixing. OpenAL never pauses a loopback device, so the loopback one pretends:
    // while paused it renders silence and its clock stands still, as a paused
    // device's would, so the tests see what the player would hear.
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }
    bool CanPause() const { return loopback_ || pause_ != nullptr; }
    // The output's time in frames: those rendered so far on the loopback device, the
    // real time since opening on a device.
    long long Now() const;

  private:
    AlOutput(ALCdevice* device, bool loopback);
    void CreateContext(const int* attributes);
    void LoadPauseApi();

    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    bool loopback_ = false;
    int sampleRate_ = 0;
    LPALCDEVICEPAUSESOFT pause_ = nullptr;
    LPALCDEVICERESUMESOFT resume_ = nullptr;
    bool paused_ = false;
    long long renderedFrames_ = 0;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
};

} // namespace dorobera
