/*
 * Turns decoded PCM into interleaved stereo at the requested rate. The output length is worked out
 * and checked against a ceiling before any output buffer is allocated; frames are then copied one
 * for one when the rates match, or interpolated between neighbours when they differ. The rvalue
 * overload bypasses both paths when the samples already have the right layout.
 */
#include "sound/WaveConvert.h"

#include "sound/EWaveMixError.h"

namespace dorobera {

namespace {

constexpr long long kMaxOutputSeconds = 120;

std::int16_t SampleAt(const PcmWave& wave, long long frame, int side) {
    // Mono has one sample per frame, so both sides read it; in stereo, frame 5 on side 1 is sample
    // 11.
    const int channel = wave.channels == 2 ? side : 0;
    return wave.samples[size_t(frame * wave.channels + channel)];
}

void CopyFrames(const PcmWave& wave, std::vector<std::int16_t>& out) {
    const long long frames = wave.Frames();
    out.resize(size_t(frames) * 2);
    for (long long i = 0; i < frames; ++i) {
        out[size_t(2 * i)] = SampleAt(wave, i, 0);
        out[size_t(2 * i + 1)] = SampleAt(wave, i, 1);
    }
}

// Steps through the source with a whole-frame index and a remainder in units of
// 1/outputRate frame: no division per sample, which matters for long waves.
void ResampleFrames(const PcmWave& wave, int outputRate, long long outFrames,
                    std::vector<std::int16_t>& out) {
    const long long inFrames = wave.Frames();
    const int channels = wave.channels;
    const std::int16_t* in = wave.samples.data();
    out.resize(size_t(outFrames) * 2);
    std::int16_t* dst = out.data();
    const double perRemainder = 1.0 / outputRate;
    long long at = 0;
    long long remainder = 0;
    for (long long i = 0; i < outFrames; ++i) {
        // The last source frame has no successor, so it is blended with itself instead of reading
        // past the end.
        const long long next = at + 1 < inFrames ? at + 1 : at;
        const double frac = double(remainder) * perRemainder;
        for (int side = 0; side < 2; ++side) {
            const int c = side < channels ? side : 0;
            const double a = in[at * channels + c];
            const double b = in[next * channels + c];
            *dst++ = std::int16_t(a + (b - a) * frac);
        }
        remainder += wave.sampleRate;
        // A loop, since going down in rate can pass several source frames per output frame: 44100
        // to 22050 Hz advances `at` by two each time.
        while (remainder >= outputRate) {
            remainder -= outputRate;
            ++at;
        }
    }
}

void CheckLength(long long outFrames, int outputRate) {
    // Exactly 120 seconds still passes.
    if (outFrames > kMaxOutputSeconds * outputRate)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "too long to hold in memory (over %1 seconds)"),
            kMaxOutputSeconds);
}

} // namespace

std::vector<std::int16_t> ToOutputFormat(const PcmWave& wave, int outputRate) {
    const long long inFrames = wave.Frames();
    long long outFrames = inFrames;
    if (wave.sampleRate != outputRate) {
        // Rounded to the nearest frame: 3 frames going from 11025 to 22050 Hz give 71662 / 11025 =
        // 6. Rounding up adds at most half an output frame, which keeps `at` below inFrames in
        // ResampleFrames.
        outFrames = (inFrames * outputRate + wave.sampleRate / 2) / wave.sampleRate;
        if (outFrames < 1) outFrames = 1;
    }
    CheckLength(outFrames, outputRate);
    std::vector<std::int16_t> out;
    if (outFrames == inFrames && wave.sampleRate == outputRate)
        CopyFrames(wave, out);
    else
        ResampleFrames(wave, outputRate, outFrames, out);
    return out;
}

// A wave already in the output format is handed over rather than copied: for a long
// custom sound the copy would be another 20 MB at its first cue.
std::vector<std::int16_t> ToOutputFormat(PcmWave&& wave, int outputRate) {
    if (wave.channels != 2 || wave.sampleRate != outputRate)
        return ToOutputFormat(static_cast<const PcmWave&>(wave), outputRate);
    CheckLength(wave.Frames(), outputRate);
    return std::move(wave.samples);
}

} // namespace dorobera
