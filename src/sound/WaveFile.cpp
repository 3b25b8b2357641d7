/*
 * Decodes a wave held in memory, going from raw bytes to 16-bit samples in stages that each throw
 * on refusal. The layout and declared sample format are checked on the bytes before libsndfile
 * opens them; what libsndfile reports is then checked again, and only after that are samples
 * allocated and read.
 */
#include "sound/WaveFile.h"

#include "sound/EWaveMixError.h"
#include "sound/MemorySndFile.h"
#include "sound/RiffLayout.h"
#include "sound/SampleFormat.h"

#include <string>

namespace dorobera {

namespace {

// The header has been checked already; this holds libsndfile to the same reading.
void CheckFormat(const SF_INFO& info) {
    // SF_INFO packs the container and the sample encoding into one integer, so each is masked out
    // before comparing.
    const int type = info.format & SF_FORMAT_TYPEMASK;
    if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "not a RIFF WAVE file"));
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_16)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "not 8- or 16-bit PCM"));
    if (info.channels != 1 && info.channels != 2)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "%1 channels: only mono or stereo can be played"),
            info.channels);
    if (info.samplerate <= 0)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "damaged: no sample rate"));
    // ReadAllFrames sizes its buffer from this count, and a negative one would become enormous as
    // size_t.
    if (info.frames <= 0) throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sample data"));
}

PcmWave ReadAllFrames(MemorySndFile& file) {
    const SF_INFO& info = file.Info();
    PcmWave wave;
    wave.channels = info.channels;
    wave.sampleRate = info.samplerate;
    wave.samples.resize(size_t(info.frames) * size_t(info.channels));
    // Counts frames, not samples, and libsndfile scales 8-bit data up to the 16-bit range as it
    // reads.
    const sf_count_t read = sf_readf_short(file.Handle(), wave.samples.data(), info.frames);
    if (read != info.frames)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "damaged: the sample data cannot be read in full"));
    return wave;
}

} // namespace

PcmWave DecodeWave(std::span<const unsigned char> bytes) {
    CheckRiffWaveLayout(bytes);
    CheckSampleFormat(bytes);
    MemorySndFile file(bytes);
    if (!file.Handle())
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "damaged: %1"), std::string(file.Error()));
    CheckFormat(file.Info());
    return ReadAllFrames(file);
}

} // namespace dorobera
