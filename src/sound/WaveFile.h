#pragma once
// Decoding a wave the game may play: RIFF WAVE, PCM of 8 or 16 bits in the plain or
// the extensible header, mono or stereo, any rate, with sample data. Everything else
// is refused with a reason.

#include <cstdint>
#include <span>
#include <vector>

namespace dorobera {

struct PcmWave {
    int channels = 0;                  // 1 or 2
    int sampleRate = 0;                // frames per second, > 0
    std::vector<std::int16_t> samples; // interleaved, 8-bit data widened to 16
    long long Frames() const { return channels ? (long long)samples.size() / channels : 0; }
};

// Checks and decodes a whole file's bytes. Throws EWaveMixError whose message gives
// the reason (the caller adds the file's name).
PcmWave DecodeWave(std::span<const unsigned char> bytes);

} // namespace dorobera
