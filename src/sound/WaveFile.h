#pragma once
// Reading a wave file the game may play: RIFF WAVE, PCM of 8 or 16 bits, mono or
// stereo, any rate, with sample data. Everything else is refused with a reason.

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace dorobera {

struct PcmWave {
    int channels = 0;                  // 1 or 2
    int sampleRate = 0;                // frames per second, > 0
    std::vector<std::int16_t> samples; // interleaved, 8-bit data widened to 16
    long long Frames() const { return channels ? (long long)samples.size() / channels : 0; }
};

// Reads and checks a whole file. Throws EWaveMixError whose message names the file
// and the reason.
PcmWave ReadWaveFile(const std::string& path);

// The same checks over bytes already in memory; the message gives only the reason.
PcmWave DecodeWave(std::span<const unsigned char> bytes);

} // namespace dorobera
