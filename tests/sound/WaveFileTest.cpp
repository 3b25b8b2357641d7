// Which files the mixer takes: RIFF WAVE, 8- or 16-bit PCM, mono or stereo, with
// sample data. Each refusal is the mixer's error, with a message saying why.
#include "MixRender.h"
#include "WavFixture.h"

#include "sound/WaveMix.h"

#include <gtest/gtest.h>

namespace dorobera::test {
namespace {

std::vector<unsigned char> Shaped(WavShape shape, int dataBytes) {
    return WavBytes(shape, std::vector<unsigned char>(size_t(dataBytes), 0x40));
}

std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

std::vector<unsigned char> WithChunkBeforeData(int listBytes) {
    std::vector<unsigned char> bytes = ConstantTone(100, 4000);
    std::vector<unsigned char> list;
    PutTag(list, "LIST");
    PutLe(list, std::uint32_t(listBytes), 4);
    list.resize(list.size() + size_t(listBytes + (listBytes & 1)), 'x');
    bytes.insert(bytes.begin() + 36, list.begin(), list.end()); // after the fmt chunk
    return bytes;
}

struct FileCase {
    const char* label;
    std::vector<unsigned char> bytes;
    const char* refusal; // part of the message; null when the file is taken
};

std::vector<FileCase> FileCases() {
    const std::vector<unsigned char> good = ConstantTone(100, 4000);
    return {
        {"empty file", {}, "empty file"},
        {"header cut short", Cut(good, 20), "damaged"},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"},
        {"text file", std::vector<unsigned char>(64, 'a'), "not a RIFF WAVE"},
        {"24-bit", Shaped({1, 1, 44100, 24, true}, 300), "24-bit"},
        {"32-bit", Shaped({1, 1, 44100, 32, true}, 400), "32-bit"},
        {"float", Shaped({3, 1, 44100, 32, true}, 400), "floating-point"},
        {"A-law", Shaped({6, 1, 8000, 8, true}, 100), "not PCM"},
        {"three channels", Shaped({1, 3, 44100, 16, true}, 600), "channels"},
        {"no data chunk", Shaped({1, 1, 44100, 16, false}, 0), "no data chunk"},
        {"data chunk empty", Shaped({1, 1, 44100, 16, true}, 0), "empty sample data"},
        {"data cut short", Cut(good, good.size() - 50), "truncated"},
        {"16-bit mono", good, nullptr},
        {"8-bit mono", Shaped({1, 1, 22050, 8, true}, 101), nullptr},
        {"16-bit stereo", ConstantTone(100, 4000, 2), nullptr},
        {"8-bit stereo, 11025 Hz", Shaped({1, 2, 11025, 8, true}, 200), nullptr},
        {"other chunk before data", WithChunkBeforeData(7), nullptr},
    };
}

TEST(WaveFile, TakesOnlyPcmWavesOfEightOrSixteenBitsWithData) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    int taken = 0;
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.label);
        const std::string path = dir.Write("case.wav", c.bytes);
        if (!c.refusal) {
            EXPECT_NE(mix->OpenWave(path), kNoWave);
            ++taken;
            continue;
        }
        try {
            mix->OpenWave(path);
            ADD_FAILURE() << "taken";
        } catch (const EWaveMixError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(mix->LiveBufferCount(), taken); // a refused file leaves no buffer behind
}

TEST(WaveFile, MissingFileIsTheMixersError) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    EXPECT_THROW(mix->OpenWave((dir.Path() / "none.wav").string()), EWaveMixError);
    EXPECT_THROW(mix->OpenWave(dir.Path().string()), EWaveMixError); // a folder
}

// What the conversion to the output format keeps: the level of 8-bit samples, both
// sides of a stereo wave, and the length of a wave at another rate.
TEST(WaveFile, ConvertedWavesKeepLevelSidesAndLength) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    std::vector<unsigned char> stereo;
    for (int i = 0; i < 441; ++i) {
        PutLe(stereo, std::uint16_t(3000), 2);
        PutLe(stereo, std::uint16_t(-7000), 2);
    }
    mix->PlayWave(0, mix->OpenWave(dir.Write("s.wav", WavBytes({1, 2, 44100, 16, true}, stereo))));
    // 8-bit samples are unsigned around 128: 128 + 16 is 16 steps of 256 above silence.
    mix->PlayWave(1, mix->OpenWave(dir.Write(
                         "u8.wav", WavBytes({1, 1, 22050, 8, true},
                                            std::vector<unsigned char>(2205, 128 + 16)))));
    const std::vector<std::int16_t> out = RenderFrames(*mix, kRate / 5);
    std::vector<std::int16_t> right;
    for (size_t i = 1; i < out.size(); i += 2)
        right.push_back(out[i]), right.push_back(0);
    EXPECT_EQ(Runs(out),
              (std::vector<LevelRun>{
                  {0, 441, 3000 + 4096}, {441, 4410 - 441, 4096}, {4410, kRate / 5 - 4410, 0}}));
    EXPECT_EQ(Runs(right),
              (std::vector<LevelRun>{
                  {0, 441, -7000 + 4096}, {441, 4410 - 441, 4096}, {4410, kRate / 5 - 4410, 0}}));
}

} // namespace
} // namespace dorobera::test
