#pragma once
// The sample format a wave's fmt chunk declares, in either of its two forms: the
// plain one, and WAVE_FORMAT_EXTENSIBLE, which names the format by a GUID instead.
// Checked before any decoder sees the file, so a refusal says what the format is.

#include <span>

namespace dorobera {

// Throws EWaveMixError unless the file declares 8- or 16-bit PCM, naming what it
// declares instead: the sample size, floating point, or the code of the compression.
void CheckSampleFormat(std::span<const unsigned char> bytes);

} // namespace dorobera
