#pragma once
// Bringing a wave to the mixer's one format. Every play queued on a channel must
// share one format, so waves are converted once, when they are opened.

#include "sound/WaveFile.h"

#include <cstdint>
#include <vector>

namespace dorobera {

// Interleaved 16-bit stereo at `outputRate`; mono is doubled onto both sides and
// other rates are resampled linearly. Throws EWaveMixError if the result would be
// longer than the mixer holds for one wave.
std::vector<std::int16_t> ToOutputFormat(const PcmWave& wave, int outputRate);
// The same, taking the samples of a wave that is already stereo at `outputRate`.
std::vector<std::int16_t> ToOutputFormat(PcmWave&& wave, int outputRate);

} // namespace dorobera
