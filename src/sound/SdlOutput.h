#pragma once
// The output the mixed channels go to: either the desktop's sound device through SDL's
// audio subsystem, whose own thread asks for the next frames as it needs them, or no
// device at all, mixed into memory only when asked (tests, soak runs, benchmarks).

#include "sound/ChannelMix.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

namespace dorobera {

// How the desktop lists the game's sound: the program, the stream, and what it is
// for (a sound server may duck or set volumes by role). An empty field leaves SDL's
// own choice.
struct StreamIdentity {
    std::string application;
    std::string stream;
    std::string role;
};

class SdlOutput {
  public:
    // Starts SDL's audio subsystem alone, leaving the process's signals as they are, for
    // a stream the desktop will list as `who`. SDL reaches the session's message bus as
    // it starts, and a bus launched for the session from two threads at once can hang
    // both: so it is started on the thread that builds the windows, before the toolkit
    // reaches the bus, and the device may then open on another. Throws EWaveMixError.
    static void StartSystem(const StreamIdentity& who);
    // Opens the default device for 16-bit stereo at the game's rate, mixing `mix`,
    // starting the audio subsystem if StartSystem has not. Throws EWaveMixError naming
    // the cause when no device opens.
    static std::unique_ptr<SdlOutput> OpenDefault(ChannelMix& mix, const StreamIdentity& who);
    // No device: `mix` is rendered at `sampleRate` only by Render().
    static std::unique_ptr<SdlOutput> OpenInMemory(ChannelMix& mix, int sampleRate);

    ~SdlOutput();
    SdlOutput(const SdlOutput&) = delete;
    SdlOutput& operator=(const SdlOutput&) = delete;

    // Keeps the device's thread out of the mix while it lives. Everything the game's
    // thread does to the channels happens under one.
    class Lock {
      public:
        explicit Lock(const SdlOutput& output);
        ~Lock();
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;

      private:
        unsigned device_;
    };

    int SampleRate() const { return sampleRate_; }
    bool InMemory() const { return device_ == 0; }
    // Mixes the next `frames` stereo frames into `out` (2 * frames samples). In-memory only.
    void Render(std::int16_t* out, int frames);

    // Paused, the device asks for nothing and its thread sleeps, and every play stays
    // where it is until Resume; a play queued meanwhile begins with the first frames
    // mixed after. Both are called on the thread that uses the mixer, which holds the
    // device's lock while it is paused. In memory, a paused output renders silence and
    // its clock stands still, as the device's would.
    void Pause();
    void Resume();
    bool Paused() const { return paused_; }
    // The output's time in frames: those rendered so far in memory, the real time since
    // opening on a device.
    long long Now() const;

  private:
    SdlOutput(ChannelMix& mix, unsigned device, int sampleRate);
    static void Fill(void* self, unsigned char* stream, int bytes);

    ChannelMix& mix_;
    unsigned device_ = 0; // SDL's device id; 0: in memory
    int sampleRate_ = 0;
    bool paused_ = false;
    long long renderedFrames_ = 0;
    std::chrono::steady_clock::time_point opened_ = std::chrono::steady_clock::now();
};

} // namespace dorobera
