#include "sound/WaveFile.h"

#include "sound/EWaveMixError.h"
#include "sound/MemorySndFile.h"
#include "sound/RiffLayout.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

namespace dorobera {

namespace {

// Nothing the game plays comes near this; it keeps a damaged size field from
// asking for gigabytes.
constexpr long long kMaxFileBytes = 64LL << 20;

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

std::vector<unsigned char> ReadFileBytes(const std::string& path) {
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) throw EWaveMixError(std::string("cannot open the file: ") + std::strerror(errno));
    std::vector<unsigned char> bytes;
    unsigned char chunk[64 * 1024];
    while (const size_t n = std::fread(chunk, 1, sizeof chunk, file.get())) {
        bytes.insert(bytes.end(), chunk, chunk + n);
        if ((long long)bytes.size() > kMaxFileBytes)
            throw EWaveMixError("too large to hold in memory");
    }
    if (std::ferror(file.get()))
        throw EWaveMixError(std::string("cannot read the file: ") + std::strerror(errno));
    return bytes;
}

const char* RefusedSubtype(int subtype) {
    switch (subtype) {
    case SF_FORMAT_PCM_24:
        return "24-bit samples: only 8- or 16-bit PCM can be played";
    case SF_FORMAT_PCM_32:
        return "32-bit samples: only 8- or 16-bit PCM can be played";
    case SF_FORMAT_FLOAT:
    case SF_FORMAT_DOUBLE:
        return "floating-point samples, not PCM";
    default:
        return "not PCM: the samples are compressed or encoded";
    }
}

void CheckFormat(const SF_INFO& info) {
    if ((info.format & SF_FORMAT_TYPEMASK) != SF_FORMAT_WAV)
        throw EWaveMixError("not a RIFF WAVE file");
    const int subtype = info.format & SF_FORMAT_SUBMASK;
    if (subtype != SF_FORMAT_PCM_U8 && subtype != SF_FORMAT_PCM_16)
        throw EWaveMixError(RefusedSubtype(subtype));
    if (info.channels != 1 && info.channels != 2)
        throw EWaveMixError(std::to_string(info.channels) +
                            " channels: only mono or stereo can be played");
    if (info.samplerate <= 0) throw EWaveMixError("damaged: no sample rate");
    if (info.frames <= 0) throw EWaveMixError("no sample data");
}

PcmWave ReadAllFrames(MemorySndFile& file) {
    const SF_INFO& info = file.Info();
    PcmWave wave;
    wave.channels = info.channels;
    wave.sampleRate = info.samplerate;
    wave.samples.resize(size_t(info.frames) * size_t(info.channels));
    const sf_count_t read = sf_readf_short(file.Handle(), wave.samples.data(), info.frames);
    if (read != info.frames) throw EWaveMixError("damaged: the sample data cannot be read in full");
    return wave;
}

} // namespace

PcmWave DecodeWave(std::span<const unsigned char> bytes) {
    CheckRiffWaveLayout(bytes);
    MemorySndFile file(bytes);
    if (!file.Handle()) {
        if (file.ErrorCode() == SF_ERR_UNSUPPORTED_ENCODING)
            throw EWaveMixError(std::string("not PCM: ") + file.Error());
        throw EWaveMixError(std::string("damaged: ") + file.Error());
    }
    CheckFormat(file.Info());
    return ReadAllFrames(file);
}

PcmWave ReadWaveFile(const std::string& path) {
    try {
        const std::vector<unsigned char> bytes = ReadFileBytes(path);
        return DecodeWave(bytes);
    } catch (const EWaveMixError& e) {
        throw EWaveMixError(path + ": " + e.what());
    }
}

} // namespace dorobera
