#pragma once
// The game's wave mixer: six channels, each a queue of plays that sound one after
// another, all channels mixed together (ChannelMix) and played through SDL's audio
// device. Waves are read whole with libsndfile and held, converted to the output
// format, in memory; the waves opened on one unchanged file share one buffer.
//
// One thread at a time calls the mixer; the device's own thread only mixes, under the
// device's lock. The window calls Pump() every ~60 ms so idle waves awaiting release
// give back their buffers. Open() may run on another thread than the one that goes on
// to use the mixer, handed over with a join or a future.
//
// A device that has nothing to play for a while is paused, so a quiet game costs no
// mixing; the next play wakes it, and is heard as soon as on a device never paused.

#include "base/GameRules.h"
#include "sound/ChannelMix.h"
#include "sound/EWaveMixError.h"
#include "sound/SampleBuffers.h"
#include "sound/SdlOutput.h"
#include "sound/SoundFile.h"
#include "sound/Wave.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace dorobera {

class WaveMix {
  public:
    static constexpr int kMaxQueuedPlays = ChannelQueue::kMaxQueuedPlays; // per channel
    // All channels together hold at most this much sound, each play counted whole:
    // room for the longest wave the mixer takes (120 s) beside a whole round (60 s)
    // of other cues. Sound queued further ahead would be heard long after the round
    // it belonged to, and every second of it may be a buffer of its own in memory.
    static constexpr int kMaxQueuedSeconds = 180;
    // The device is paused once every channel has been idle this long: two and a half
    // game ticks (60 ms each), so the cues of one tick and the next share a wake-up.
    // A running device wakes its thread some 40 times a second even for silence, and in
    // a round with input that silence costs more than restarting the device between
    // cues; a quiet as long as half a second would keep it running nearly throughout.
    static constexpr int kQuietMsBeforePause = 150;

    // Starts the sound system on the thread that builds the windows, before the device
    // opens on any thread (SdlOutput::StartSystem). Throws EWaveMixError.
    static void StartSystem(const StreamIdentity& who) { SdlOutput::StartSystem(who); }
    // The default output device, which the desktop lists as `who`. Throws EWaveMixError
    // naming the cause when no device opens: the game cannot start without it.
    static std::unique_ptr<WaveMix> Open(const StreamIdentity& who = {});
    // No device: 16-bit stereo at `sampleRate`, mixed into memory by Render().
    static std::unique_ptr<WaveMix> OpenLoopback(int sampleRate);

    ~WaveMix();
    WaveMix(const WaveMix&) = delete;
    WaveMix& operator=(const WaveMix&) = delete;

    // Opens the file as a new wave. Throws EWaveMixError unless it is a regular file
    // holding a RIFF WAVE of 8- or 16-bit PCM, mono or stereo, with sample data. The
    // file is read only when no wave already holds the samples of this very version
    // of it (the same path, device, inode, size and times).
    Wave OpenWave(const std::string& path);
    // Appends one play of `wave` to `channel`'s queue. Throws EWaveMixError for an
    // empty or freed handle, a channel outside 0..5, a full queue, or a play that
    // would take the channels past kMaxQueuedSeconds.
    void PlayWave(int channel, Wave wave);
    // Removes every queued or sounding play of `wave` from every channel, the others
    // going on in order, then frees it. Throws EWaveMixError for an empty or freed handle.
    void FreeWave(Wave wave);
    // Frees `wave` once none of its plays is queued or sounding: at once if it is idle.
    // An empty handle is ignored; a freed one throws EWaveMixError.
    void ReleaseWhenIdle(Wave wave);
    // Gives back the buffers of idle waves awaiting release, and pauses the device after
    // a quiet. Never throws.
    void Pump() noexcept;

    // Held, the output stops where it is, every queued and sounding play with it, and
    // goes on from there when let go; a play queued meanwhile waits too. For a paused
    // round.
    void Hold(bool held);
    bool Held() const { return held_; }
    // Muted, every channel sounds at no volume, those playing now included; the plays
    // run on unheard, so nothing is stored up for the unmute.
    void Mute(bool muted);
    bool Muted() const { return mix_.Muted(); }

    // Mixes the next `frames` stereo frames into `out`. Without a device only.
    void Render(std::int16_t* out, int frames);

    int SampleRate() const { return output_->SampleRate(); }
    // Sample buffers held: one for each file version some wave was opened on.
    int LiveBufferCount() const { return buffers_.Count(); }
    // Plays queued or sounding on `channel`.
    int QueuedPlays(int channel) const;
    // Whether the device is paused, for the quiet or held.
    bool DevicePaused() const { return output_->Paused(); }
    // Nothing plays and Pump has nothing left to do: the device is paused.
    bool Resting() const { return output_->Paused(); }

  private:
    WaveMix();
    void ReleaseIdleWaves();
    void PauseWhenQuiet();
    const SampleBuffers::Samples& Held(Wave wave) const;
    void Delete(Wave wave);
    Wave NextHandle();
    Wave NewWave(const SampleBuffers::Samples& samples);
    SampleBuffers::Samples ReadSamples(const SoundFile& file);
    EWaveMixError Refusal(const FileIdentity& id, bool settled, const EWaveMixError& e);

    // The channels go before the output: the device's thread mixes them until it closes.
    ChannelMix mix_;
    std::unique_ptr<SdlOutput> output_;
    SampleBuffers buffers_;
    RefusedFiles refused_;
    std::unordered_map<Wave, SampleBuffers::Samples> waves_;
    std::vector<Wave> awaitingRelease_;
    std::uint32_t lastHandle_ = 0;
    std::optional<long long> quietSince_; // the output's time, once every channel is idle
    bool held_ = false;
};

} // namespace dorobera
