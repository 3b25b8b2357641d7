#pragma once
// Small wave files made by the tests themselves: a constant level held for a known
// number of frames, so a render shows exactly when and how loud each play sounds,
// plus the odd shapes the reader must refuse.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace dorobera::test {

struct WavShape {
    int formatTag = 1; // 1 = PCM, 3 = IEEE float
    int channels = 1;
    int sampleRate = 44100;
    int bits = 16;
    bool withData = true;
};

inline void PutLe(std::vector<unsigned char>& out, std::uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.push_back((unsigned char)(v >> (8 * i)));
}

inline void PutTag(std::vector<unsigned char>& out, const char* tag) {
    for (int i = 0; i < 4; ++i)
        out.push_back((unsigned char)tag[i]);
}

// A whole RIFF WAVE file around `data` (raw sample bytes).
inline std::vector<unsigned char> WavBytes(const WavShape& s,
                                           const std::vector<unsigned char>& data) {
    std::vector<unsigned char> out;
    const int blockAlign = s.channels * s.bits / 8;
    PutTag(out, "RIFF");
    PutLe(out, std::uint32_t(4 + 24 + (s.withData ? 8 + data.size() : 0)), 4);
    PutTag(out, "WAVE");
    PutTag(out, "fmt ");
    PutLe(out, 16, 4);
    PutLe(out, std::uint32_t(s.formatTag), 2);
    PutLe(out, std::uint32_t(s.channels), 2);
    PutLe(out, std::uint32_t(s.sampleRate), 4);
    PutLe(out, std::uint32_t(s.sampleRate * blockAlign), 4);
    PutLe(out, std::uint32_t(blockAlign), 2);
    PutLe(out, std::uint32_t(s.bits), 2);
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

// A fresh folder under the system temp folder, removed with the object.
class TempFolder {
  public:
    TempFolder() {
        static int serial = 0;
        path_ = std::filesystem::temp_directory_path() /
                ("dorobera-sound-" + std::to_string(::getpid()) + "-" + std::to_string(++serial));
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& Path() const { return path_; }
    std::string Write(const std::string& name, const std::vector<unsigned char>& bytes) const {
        WriteFile(path_ / name, bytes);
        return (path_ / name).string();
    }

  private:
    std::filesystem::path path_;
};

} // namespace dorobera::test
