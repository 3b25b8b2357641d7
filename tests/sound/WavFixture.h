#pragma once
// Small wave files made by the tests themselves: a constant level held for a known
// number of frames, so a render shows exactly when and how loud each play sounds,
// plus the odd shapes the reader must refuse.

#include "support/TempFolder.h"
#include <chrono>
#include <cstdint>

#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera::test {

struct WavShape {
    int formatTag = 1; // 1 = PCM, 3 = IEEE float; 0xFFFE = extensible, see subFormat
    int channels = 1;
    int sampleRate = 44100;
    int bits = 16;
    bool withData = true;
    int subFormat = 1;        // extensible only: the format code inside the GUID
    bool standardGuid = true; // extensible only: false spoils the GUID's fixed part
    int extensibleBytes = 40; // extensible only: the fmt chunk's size
};

constexpr int kExtensible = 0xFFFE;

inline void PutLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back((unsigned char)(v >> (8 * i)));
}

inline void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)tag[i]);
}

// The extensible tail of a fmt chunk: valid bits, speaker mask, the subformat GUID
// xxxx0000-0000-0010-8000-00aa00389b71.
inline void PutExtensibleTail(std::vector<unsigned char>& fmt, const WavShape& s) {
    PutLe(fmt, 22, 2); // the size of what follows
    PutLe(fmt, std::uint32_t(s.bits), 2);
    PutLe(fmt, s.channels == 2 ? 3 : 4, 4); // front left and right, or front centre
    PutLe(fmt, std::uint32_t(s.subFormat), 2);
    const unsigned char tail[14] = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                    0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};
    fmt.insert(fmt.end(), tail, tail + 14);
    if (!s.standardGuid) fmt.back() ^= 0xff;
    fmt.resize(size_t(s.extensibleBytes));
}

// A whole RIFF WAVE file around `data` (raw sample bytes).
inline std::vector<unsigned char> WavBytes(const WavShape& s,
                                           const std::vector<unsigned char>& data) {
    const int blockAlign = s.channels * s.bits / 8;
    std::vector<unsigned char> fmt;
    PutLe(fmt, std::uint32_t(s.formatTag), 2);
    PutLe(fmt, std::uint32_t(s.channels), 2);
    PutLe(fmt, std::uint32_t(s.sampleRate), 4);
    PutLe(fmt, std::uint32_t(s.sampleRate * blockAlign), 4);
    PutLe(fmt, std::uint32_t(blockAlign), 2);
    PutLe(fmt, std::uint32_t(s.bits), 2);
    if (s.formatTag == kExtensible) PutExtensibleTail(fmt, s);

    std::vector<unsigned char> out;
    PutTag(out, "RIFF");
    PutLe(out, std::uint32_t(4 + 8 + fmt.size() + (s.withData ? 8 + data.size() : 0)), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, std::uint32_t(fmt.size()), 4);
    out.insert(out.end(), fmt.begin(), fmt.end());
    if (s.withData) {
        PutTag(out, "data");
        PutLe(out, std::uint32_t(data.size()), 4);
        out.insert(out.end(), data.begin(), data.end());
        if (data.size() & 1) out.push_back(0);
    }
    return out;
}

// 16-bit samples holding one level on every channel for `frames` frames.
inline std::vector<unsigned char> ConstantPcm16(int frames, int channels, std::int16_t level) {
    std::vector<unsigned char> data;
    for (int i = 0; i < frames * channels; ++i)
        PutLe(data, std::uint16_t(level), 2);
    return data;
}

inline std::vector<unsigned char> ConstantTone(int frames, std::int16_t level, int channels = 1,
                                               int sampleRate = 44100) {
    WavShape s;
    s.channels = channels;
    s.sampleRate = sampleRate;
    return WavBytes(s, ConstantPcm16(frames, channels, level));
}

inline void WriteFile(const std::filesystem::path& path, const std::vector<unsigned char>& bytes) {
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

// Runs `call` on another thread and returns its result. Should the call wait on the
// named pipe `fifo` (the fault this guards against), a writer comes and goes so the
// wait ends, and `stalled` is returned instead: the test fails rather than hangs.
template <class Call>
std::string WithoutWaitingOn(const std::string& fifo, Call call,
                             const std::string& stalled = "waited on the pipe") {
    auto running = std::async(std::launch::async, call);
    if (running.wait_for(std::chrono::seconds(30)) == std::future_status::ready)
        return running.get();
    const int writer = ::open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (writer >= 0) ::close(writer);
    running.wait();
    return stalled;
}

inline std::string MakeFifo(const TempFolder& dir, const std::string& name) {
    const std::string path = dir / name;
    ::mkfifo(path.c_str(), 0644);
    return path;
}

} // namespace dorobera::test
