#include "sound/SdlOutput.h"

#include "base/GameRules.h"
#include "sound/EWaveMixError.h"

#include <SDL.h>

#include <algorithm>

namespace dorobera {

namespace {

// Frames the device asks for at a time: 23 ms at the game's rate, short enough that a
// cue is heard with its event, long enough that the device's thread rarely wakes.
constexpr int kDeviceFrames = 512;

} // namespace

// SDL reads its hints when the subsystem starts and the device opens; the game's own
// signal handling (a save on SIGTERM, SIGXFSZ ignored) stays the game's. Each start is
// counted, and the subsystem stops with the last device's close.
void SdlOutput::StartSystem(const StreamIdentity& who) {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    const auto name = [](const char* hint, const std::string& value) {
        if (!value.empty()) SDL_SetHint(hint, value.c_str());
    };
    name(SDL_HINT_AUDIO_DEVICE_APP_NAME, who.application);
    name(SDL_HINT_AUDIO_DEVICE_STREAM_NAME, who.stream);
    name(SDL_HINT_AUDIO_DEVICE_STREAM_ROLE, who.role);
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "the sound system cannot start: %1"),
                            Message::Verbatim(SDL_GetError()));
}

SdlOutput::SdlOutput(ChannelMix& mix, unsigned device, int sampleRate)
    : mix_(mix), device_(device), sampleRate_(sampleRate) {}

SdlOutput::~SdlOutput() {
    if (device_ == 0) return;
    // The device's thread must get past its lock to see that it is closing.
    if (paused_) SDL_UnlockAudioDevice(device_);
    SDL_CloseAudioDevice(device_);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SdlOutput> SdlOutput::OpenDefault(ChannelMix& mix, const StreamIdentity& who) {
    StartSystem(who);
    std::unique_ptr<SdlOutput> output(new SdlOutput(mix, 0, kSoundRate));
    SDL_AudioSpec wanted{};
    wanted.freq = kSoundRate;
    wanted.format = AUDIO_S16SYS;
    wanted.channels = 2;
    wanted.samples = kDeviceFrames;
    wanted.callback = &SdlOutput::Fill;
    wanted.userdata = output.get();
    // No changes allowed: SDL converts for the device, and the mix stays at the rate
    // the game's sounds are made at.
    SDL_AudioSpec got{};
    const SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &wanted, &got, 0);
    if (device == 0) {
        const Message why = Message::Verbatim(SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sound output device opens: %1"), why);
    }
    output->device_ = device;
    // Runs until the mixer first finds a quiet: pausing takes the device's lock, which
    // only the thread that goes on to use the mixer may hold, and this may be another.
    SDL_PauseAudioDevice(device, 0);
    return output;
}

std::unique_ptr<SdlOutput> SdlOutput::OpenInMemory(ChannelMix& mix, int sampleRate) {
    if (sampleRate <= 0)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sound output at %1 Hz"), sampleRate);
    return std::unique_ptr<SdlOutput>(new SdlOutput(mix, 0, sampleRate));
}

// On the device's thread, with the device locked.
void SdlOutput::Fill(void* self, unsigned char* stream, int bytes) {
    auto* output = static_cast<SdlOutput*>(self);
    output->mix_.Render(reinterpret_cast<std::int16_t*>(stream), bytes / 4);
}

SdlOutput::Lock::Lock(const SdlOutput& output) : device_(output.device_) {
    if (device_ != 0) SDL_LockAudioDevice(device_);
}

SdlOutput::Lock::~Lock() {
    if (device_ != 0) SDL_UnlockAudioDevice(device_);
}

void SdlOutput::Render(std::int16_t* out, int frames) {
    if (!InMemory())
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "only an output without a device renders into memory"));
    if (frames <= 0) return;
    if (paused_) {
        std::fill_n(out, 2 * frames, std::int16_t(0));
        return;
    }
    mix_.Render(out, frames);
    renderedFrames_ += frames;
}

// A device merely paused goes on waking some 300 times a second to hand the sound
// server silence, and the server goes on asking for it. Held at its lock, the device's
// thread sleeps; the server plays what it has, finds nothing more, and stops asking.
// Let go, the thread fills the next frames at once.
void SdlOutput::Pause() {
    if (paused_) return;
    paused_ = true;
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 1);
    SDL_LockAudioDevice(device_);
}

void SdlOutput::Resume() {
    if (!paused_) return;
    paused_ = false;
    if (device_ == 0) return;
    SDL_PauseAudioDevice(device_, 0);
    SDL_UnlockAudioDevice(device_);
}

long long SdlOutput::Now() const {
    if (InMemory()) return renderedFrames_;
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - opened_;
    return (long long)(elapsed.count() * sampleRate_);
}

} // namespace dorobera
