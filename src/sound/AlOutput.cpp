/*
 * Opens an OpenAL device with one context, either on the real sound output or on a loopback device
 * that mixes into the caller's memory. Both ways wrap the raw device in an AlOutput first and then
 * create the context, so a failure at a later step unwinds through the destructor. The sample rate
 * read back from the device feeds the real output's clock. Pausing depends on the kind of output:
 * a real device goes through an extension that may be absent, while the loopback one relies on the
 * paused flag, which Render honours.
 */
#include "sound/AlOutput.h"

#include "base/GameRules.h"
#include "sound/EWaveMixError.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>
#include <AL/efx.h>

#include <algorithm>
#include <string>

namespace dorobera {

namespace {

struct LoopbackApi {
    LPALCLOOPBACKOPENDEVICESOFT open = nullptr;
    LPALCISRENDERFORMATSUPPORTEDSOFT isFormatSupported = nullptr;
    LPALCRENDERSAMPLESSOFT render = nullptr;
};

// The loopback entry points are an extension: fetch them rather than link them.
LoopbackApi LoadLoopbackApi() {
    if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback"))
        throw EWaveMixError(QT_TRANSLATE_NOOP(
            "Message", "the OpenAL library offers no loopback device (ALC_SOFT_loopback)"));
    LoopbackApi api;
    api.open = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    api.isFormatSupported = reinterpret_cast<LPALCISRENDERFORMATSUPPORTEDSOFT>(
        alcGetProcAddress(nullptr, "alcIsRenderFormatSupportedSOFT"));
    api.render = reinterpret_cast<LPALCRENDERSAMPLESSOFT>(
        alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    // One missing entry point counts as no loopback support, so callers can use the table without
    // null checks.
    if (!api.open || !api.isFormatSupported || !api.render)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "the OpenAL loopback functions are missing"));
    return api;
}

const LoopbackApi& Loopback() {
    // Loaded on the first call and kept. If loading throws, the static stays uninitialised and the
    // next call tries again.
    static const LoopbackApi api = LoadLoopbackApi();
    return api;
}

std::string DeviceName(ALCdevice* device) {
    const char* name = alcGetString(device, ALC_DEVICE_SPECIFIER);
    return name ? name : "?";
}

} // namespace

AlOutput::AlOutput(ALCdevice* device, bool loopback) : device_(device), loopback_(loopback) {}

AlOutput::~AlOutput() {
    if (context_) {
        // A current context must be released before it is destroyed, and the device is closed last
        // because the context lives on it. A null context_ means creation failed after the device
        // had opened.
        if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
        alcDestroyContext(context_);
    }
    if (device_) alcCloseDevice(device_);
}

std::unique_ptr<AlOutput> AlOutput::OpenDefault() {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sound output device could be opened"));
    // The constructor is private, so make_unique cannot reach it. From here the object owns the
    // device, and a throw below closes it.
    std::unique_ptr<AlOutput> output(new AlOutput(device, false));
    // Six sources and no effect sends. The mix runs at the rate the game's sounds are
    // made at (the sound server converts it for the card) and without the output limiter,
    // whose per-sample gain curve cost more than the mixing itself; the tests render
    // the mix the same way, unlimited.
    const int attributes[] = {ALC_MONO_SOURCES,
                              kChannels,
                              ALC_STEREO_SOURCES,
                              kChannels,
                              ALC_MAX_AUXILIARY_SENDS,
                              0,
                              ALC_FREQUENCY,
                              kSoundRate,
                              ALC_OUTPUT_LIMITER_SOFT,
                              ALC_FALSE,
                              0};
    output->CreateContext(attributes);
    output->LoadPauseApi();
    return output;
}

std::unique_ptr<AlOutput> AlOutput::OpenLoopback(int sampleRate) {
    const LoopbackApi& api = Loopback();
    ALCdevice* device = api.open(nullptr);
    if (!device)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "the OpenAL loopback device could not be opened"));
    std::unique_ptr<AlOutput> output(new AlOutput(device, true));
    if (!api.isFormatSupported(device, sampleRate, ALC_STEREO_SOFT, ALC_SHORT_SOFT))
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message",
                              "the loopback device cannot render 16-bit stereo at %1 Hz"),
            sampleRate);
    // No limiter: it would bend the levels that tests compare exactly.
    const int attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                              ALC_STEREO_SOFT,
                              ALC_FORMAT_TYPE_SOFT,
                              ALC_SHORT_SOFT,
                              ALC_FREQUENCY,
                              sampleRate,
                              ALC_OUTPUT_LIMITER_SOFT,
                              ALC_FALSE,
                              ALC_HRTF_SOFT,
                              ALC_FALSE,
                              0};
    output->CreateContext(attributes);
    return output;
}

void AlOutput::CreateContext(const int* attributes) {
    context_ = alcCreateContext(device_, attributes);
    if (!context_)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sound context could be created on %1"),
                            DeviceName(device_));
    MakeCurrent();
    // The rate in the attributes is a request that the device may not meet, so the actual one is
    // read back. A rate of zero would hold a real device's Now() at 0.
    ALCint rate = 0;
    alcGetIntegerv(device_, ALC_FREQUENCY, 1, &rate);
    if (rate <= 0)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "the sound device reports no sample rate"));
    sampleRate_ = rate;
}

bool AlOutput::Limited() const {
    ALCint limiter = ALC_FALSE;
    alcGetIntegerv(device_, ALC_OUTPUT_LIMITER_SOFT, 1, &limiter);
    return limiter != ALC_FALSE;
}

void AlOutput::MakeCurrent() {
    if (alcGetCurrentContext() != context_ && !alcMakeContextCurrent(context_))
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "the sound context could not be made current"));
}

void AlOutput::Render(std::int16_t* out, int frames) {
    if (!loopback_)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "only the loopback device renders into memory"));
    if (frames <= 0) return;
    // Silence still fills the 2 * frames samples, and returning before renderedFrames_ grows is
    // what holds the loopback clock still.
    if (paused_) {
        std::fill_n(out, 2 * frames, std::int16_t(0));
        return;
    }
    Loopback().render(device_, out, frames);
    renderedFrames_ += frames;
}

// Fetched for this device: the extension belongs to the device, not the library.
void AlOutput::LoadPauseApi() {
    if (!alcIsExtensionPresent(device_, "ALC_SOFT_pause_device")) return;
    pause_ =
        reinterpret_cast<LPALCDEVICEPAUSESOFT>(alcGetProcAddress(device_, "alcDevicePauseSOFT"));
    resume_ =
        reinterpret_cast<LPALCDEVICERESUMESOFT>(alcGetProcAddress(device_, "alcDeviceResumeSOFT"));
    // Keep both functions or neither: CanPause() looks at pause_ alone, and Resume() calls resume_
    // without checking it.
    if (!pause_ || !resume_) {
        pause_ = nullptr;
        resume_ = nullptr;
    }
}

void AlOutput::Pause() {
    if (paused_) return;
    if (loopback_) {
        paused_ = true;
        return;
    }
    if (!pause_) return;
    // Reading the error clears it, so the check after the pause sees that call's result and not an
    // older one. If pausing fails, paused_ stays false and Resume() does nothing.
    alcGetError(device_);
    pause_(device_);
    paused_ = alcGetError(device_) == ALC_NO_ERROR;
}

void AlOutput::Resume() {
    if (!paused_) return;
    paused_ = false;
    // On a real device paused_ becomes true only after pause_ was called, which implies that
    // resume_ was loaded too.
    if (!loopback_) resume_(device_);
}

// Multiplying seconds by the rate gives frames: 2.5 s at 44100 Hz is 110250, with fractions cut
// off. On a real device this time runs on through a pause.
long long AlOutput::Now() const {
    if (loopback_) return renderedFrames_;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - opened_;
    return (long long)(elapsed.count() * sampleRate_);
}

} // namespace dorobera
