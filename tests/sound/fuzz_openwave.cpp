// Any bytes at all, saved as a file and opened as a wave: the result is a wave or
// the mixer's error, never a crash, a hang or a leak.
#include "sound/WaveMix.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <unistd.h>

namespace {

dorobera::WaveMix& Mixer() {
    static const std::unique_ptr<dorobera::WaveMix> mix = dorobera::WaveMix::OpenLoopback(44100);
    return *mix;
}

const std::string& ScratchPath() {
    static const std::string path = "/tmp/fuzz_openwave_" + std::to_string(::getpid()) + ".wav";
    return path;
}

bool WriteScratch(const std::uint8_t* data, size_t size) {
    std::FILE* f = std::fopen(ScratchPath().c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (!WriteScratch(data, size)) return 0;
    dorobera::WaveMix& mix = Mixer();
    try {
        const dorobera::Wave wave = mix.OpenWave(ScratchPath());
        mix.PlayWave(0, wave);
        std::int16_t out[2 * 256];
        mix.Render(out, 256);
        mix.FreeWave(wave);
    } catch (const dorobera::EWaveMixError&) {
    }
    if (mix.LiveBufferCount() != 0) __builtin_trap(); // a wave outlived its free
    return 0;
}
