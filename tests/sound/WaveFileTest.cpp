// Which files the mixer takes: regular files holding RIFF WAVE, 8- or 16-bit PCM in
// either header form, mono or stereo, with sample data. Each refusal is the mixer's
// error, with a message saying why; none of them waits on the file.
#include "MixRender.h"
#include "WavFixture.h"

#include "sound/SoundFile.h"
#include "sound/WaveMix.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

namespace dorobera::test {
namespace {

// The size is in bytes, not frames: 300 bytes of 24-bit mono are 100 frames. An odd count such as
// 101 also makes WavBytes append a pad byte after the data chunk.
std::vector<unsigned char> Shaped(WavShape shape, int dataBytes) {
    return WavBytes(shape, std::vector<unsigned char>(size_t(dataBytes), 0x40));
}

// Rate, GUID and fmt chunk size keep the WavShape defaults, so the result is a well-formed 40-byte
// extensible header. Cases that need a damaged one change those fields afterwards.
WavShape Extensible(int subFormat, int bits, int channels = 1) {
    WavShape s;
    s.formatTag = kExtensible;
    s.subFormat = subFormat;
    s.bits = bits;
    s.channels = channels;
    return s;
}

// Works on its own copy, so the caller's bytes stay whole. The sizes written in the headers are
// not adjusted: a 244-byte tone cut by 50 still declares 200 bytes of data but holds 150.
std::vector<unsigned char> Cut(std::vector<unsigned char> bytes, size_t keep) {
    bytes.resize(keep);
    return bytes;
}

// Builds a playable tone with a chunk the reader has to skip to reach the samples.
std::vector<unsigned char> WithChunkBeforeData(int listBytes) {
    std::vector<unsigned char> bytes = ConstantTone(100, 4000);
    std::vector<unsigned char> list;
    PutTag(list, "LIST");
    PutLe(list, std::uint32_t(listBytes), 4);
    // RIFF chunks are padded to an even length, but the pad is not counted in the declared size.
    // With 7 the chunk says 7 and 8 bytes follow, so a reader that skips only the declared size
    // lands one byte short of the data chunk.
    list.resize(list.size() + size_t(listBytes + (listBytes & 1)), 'x');
    // 36 is 12 bytes of RIFF header, 8 of chunk header and the 16-byte plain fmt body. It holds
    // only while ConstantTone writes the plain header; an extensible one would end at 60.
    bytes.insert(bytes.begin() + 36, list.begin(), list.end()); // after the fmt chunk
    return bytes;
}

struct FileCase {
    const char* label;
    std::vector<unsigned char> bytes;
    const char* refusal; // part of the message; null when the file is taken
};

// Braced shapes list format tag, channels, rate, bits and whether there is a data chunk, in that
// order; the number after them is the data size in bytes. In the case cut to 20 bytes the file
// ends right after the fmt chunk's own header, before any of its fields.
std::vector<FileCase> FileCases() {
    const std::vector<unsigned char> good = ConstantTone(100, 4000);
    return {
        {"empty file", {}, "empty file"},
        {"header cut short", Cut(good, 20), "damaged"},
        {"not RIFF", {'R', 'I', 'F', 'X', 0, 0, 0, 0, 'W', 'A', 'V', 'E'}, "not a RIFF WAVE"},
        {"text file", std::vector<unsigned char>(64, 'a'), "not a RIFF WAVE"},
        {"24-bit", Shaped({1, 1, 44100, 24, true}, 300),
         "24-bit samples are not supported (8 or 16-bit PCM only)"},
        {"32-bit", Shaped({1, 1, 44100, 32, true}, 400), "32-bit samples are not supported"},
        {"float", Shaped({3, 1, 44100, 32, true}, 400),
         "floating-point samples are not supported (8 or 16-bit PCM only)"},
        {"A-law", Shaped({6, 1, 8000, 8, true}, 100),
         "compressed format 0x0006 (A-law) is not supported (8 or 16-bit PCM only)"},
        {"IMA ADPCM", Shaped({0x11, 1, 22050, 4, true}, 256),
         "compressed format 0x0011 (IMA ADPCM) is not supported"},
        {"unknown format code", Shaped({0x1234, 1, 22050, 16, true}, 256),
         "compressed format 0x1234 is not supported"},
        {"extensible 24-bit", Shaped(Extensible(1, 24), 300), "24-bit samples are not supported"},
        {"extensible float", Shaped(Extensible(3, 32), 400), "floating-point samples"},
        {"extensible µ-law", Shaped(Extensible(7, 8), 100), "compressed format 0x0007 (µ-law)"},
        {"extensible, foreign GUID",
         Shaped(
             [] {
                 // The code stays 1 with 16 bits, which is otherwise accepted, so only the altered
                 // last GUID byte can cause the refusal.
                 auto s = Extensible(1, 16);
                 s.standardGuid = false;
                 return s;
             }(),
             200),
         "an extensible format with an unknown subformat is not supported"},
        {"extensible, fmt chunk cut short",
         Shaped(
             [] {
                 auto s = Extensible(1, 16);
                 // 24 bytes are the 16 common ones, the tail size, the valid bits and the speaker
                 // mask. The chunk ends just before the subformat code and declares 24 as its
                 // size, so it is consistent in itself but too short.
                 s.extensibleBytes = 24;
                 return s;
             }(),
             200),
         "damaged: the extensible format chunk is too short"},
        {"three channels", Shaped({1, 3, 44100, 16, true}, 600), "channels"},
        {"no data chunk", Shaped({1, 1, 44100, 16, false}, 0), "no data chunk"},
        {"data chunk empty", Shaped({1, 1, 44100, 16, true}, 0), "empty sample data"},
        {"data cut short", Cut(good, good.size() - 50), "truncated"},
        {"16-bit mono", good, nullptr},
        {"8-bit mono", Shaped({1, 1, 22050, 8, true}, 101), nullptr},
        {"16-bit stereo", ConstantTone(100, 4000, 2), nullptr},
        {"8-bit stereo, 11025 Hz", Shaped({1, 2, 11025, 8, true}, 200), nullptr},
        {"other chunk before data", WithChunkBeforeData(7), nullptr},
        {"extensible 16-bit mono", Shaped(Extensible(1, 16), 200), nullptr},
        {"extensible 8-bit stereo", Shaped(Extensible(1, 8, 2), 200), nullptr},
    };
}

TEST(WaveFile, TakesOnlyPcmWavesOfEightOrSixteenBitsWithData) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    // Accepted waves are not freed during the test, so each still holds its buffer when the count
    // is compared at the end.
    int taken = 0;
    for (const FileCase& c : FileCases()) {
        SCOPED_TRACE(c.label);
        // Every case rewrites the same path, so a result remembered from the previous case must
        // not be used for this one.
        const std::string path = dir.Write("case.wav", c.bytes);
        if (!c.refusal) {
            EXPECT_NE(mix->OpenWave(path), kNoWave);
            ++taken;
            continue;
        }
        try {
            // If this returns, the failure is recorded without leaving the loop, and the remaining
            // cases still run.
            mix->OpenWave(path);
            ADD_FAILURE() << "taken";
        } catch (const EWaveMixError& e) {
            EXPECT_NE(std::string(e.what()).find(c.refusal), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
        }
    }
    EXPECT_EQ(mix->LiveBufferCount(), taken); // a refused file leaves no buffer behind
}

// Turns both outcomes into text, so a test can compare the whole message and WithoutWaitingOn can
// hand it back from its thread. An exception of another type passes through.
std::string OpenMessage(WaveMix& mix, const std::string& path) {
    try {
        mix.OpenWave(path);
        return "taken";
    } catch (const EWaveMixError& e) {
        return e.what();
    }
}

// A pipe, a folder or a device in place of a wave: opening one must neither wait for
// a writer nor read forever, and the refusal says what the file is.
TEST(WaveFile, RefusesWhatIsNotARegularFileWithoutWaiting) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const std::string fifo = MakeFifo(dir, "pipe.wav");
    std::filesystem::create_directory(std::filesystem::path(dir / "folder.wav"));
    const struct {
        std::string path;
        const char* refusal;
    } cases[] = {
        {fifo, ": it is a named pipe (FIFO), not a regular file"},
        {dir / "folder.wav", ": it is a folder, not a file"},
        {"/dev/zero", ": it is a character device, not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        // The whole text is compared, so the helper's own "waited on the pipe" result fails the
        // test as well.
        const std::string message =
            WithoutWaitingOn(fifo, [&] { return OpenMessage(*mix, c.path); });
        EXPECT_EQ(message, c.path + c.refusal);
    }
    EXPECT_EQ(mix->LiveBufferCount(), 0);
}

TEST(WaveFile, OpenFailuresNameTheirCause) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    const std::string plain = dir.Write("plain.wav", ConstantTone(100, 4000));
    // The link target is relative to the link's folder, so the link points at itself and can never
    // be resolved.
    std::filesystem::create_symlink("loop.wav", std::filesystem::path(dir / "loop.wav"));
    // The second path goes through a regular file as if it were a folder. The 300-character name
    // is over the 255-byte limit usual for a single name.
    const struct {
        std::string path;
        const char* refusal;
    } cases[] = {
        {dir / "none.wav", ": no such file"},
        {plain + "/inner.wav", ": no such file: a part of the path is not a folder"},
        {(std::filesystem::path(dir / std::string(300, 'n'))).string(),
         ": the name is too long for the file system"},
        {dir / "loop.wav", ": too many symbolic links on the way to the file"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OpenMessage(*mix, c.path), c.path + c.refusal);
}

// The message for opening `path` as an ordinary player would. Root reads whatever the
// permission bits say, so under root the open is made by a child become `nobody`.
std::string OpenMessageAsPlayer(const std::string& path) {
    // Opens a SoundFile directly, without a mixer, so the same lambda serves in this process and
    // in the forked child.
    const auto open = [&]() -> std::string {
        try {
            SoundFile file(path);
            return "opened";
        } catch (const EWaveMixError& e) {
            return e.what();
        }
    };
    // Without root the permission bits already apply, so no child is needed.
    if (::geteuid() != 0) return open();
    // After the fork the child has its own memory, so its message has to come back through a pipe.
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return "no pipe";
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(pipeEnds[0]);
        constexpr uid_t kNobody = 65534;
        // The group goes first: once the user id is no longer root, changing the group would be
        // refused. If either step fails, the text "still root" matches no expected message and the
        // test fails.
        const std::string message =
            ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0 ? open() : "still root";
        // The child then leaves through _exit, so it neither returns into the test as a second
        // copy of it nor runs exit handlers and flushes output buffers inherited from the parent.
        const ssize_t written = ::write(pipeEnds[1], message.data(), message.size());
        ::_exit(written < 0);
    }
    ::close(pipeEnds[1]);
    std::string message;
    char chunk[256];
    // Reads until end of file, which comes only when no write end is open; that is why the parent
    // closes its own copy first. The chunk is not null-terminated, hence the explicit length.
    for (ssize_t n; (n = ::read(pipeEnds[0], chunk, sizeof chunk)) > 0;)
        message.append(chunk, size_t(n));
    ::close(pipeEnds[0]);
    ::waitpid(child, nullptr, 0);
    return message;
}

TEST(WaveFile, UnreadableFileSaysPermissionIsDenied) {
    TempFolder dir;
    const std::string locked = dir.Write("locked.wav", ConstantTone(100, 4000));
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    std::filesystem::create_directory(std::filesystem::path(dir / "shut"));
    // This file is readable itself; only its folder blocks the way. It has to be written before
    // the folder is closed.
    const std::string inShut = dir.Write("shut/inside.wav", ConstantTone(100, 4000));
    std::filesystem::permissions(std::filesystem::path(dir / "shut"),
                                 std::filesystem::perms::owner_write);
    // One path is refused by the file's own bits, the other because its folder lacks search
    // permission. Both must give the same message.
    for (const std::string& path : {locked, inShut})
        EXPECT_EQ(OpenMessageAsPlayer(path),
                  path + ": not allowed to read the file (permission denied)");
    // Without search permission the folder's contents could not be reached for deletion. The
    // checks above are EXPECTs, so a mismatch does not skip this step.
    std::filesystem::permissions(std::filesystem::path(dir / "shut"),
                                 std::filesystem::perms::owner_all);
}

// Both header forms of the same samples sound alike.
TEST(WaveFile, ExtensibleHeaderSoundsLikeThePlainOne) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    // 2205 frames, half of each 4410-frame render below. The first wave is therefore finished
    // before the second is queued on the same channel, and both renders start at their wave's
    // first frame.
    const std::vector<unsigned char> pcm16 = ConstantPcm16(kRate / 20, 2, 3000);
    const std::vector<unsigned char> pcm8(size_t(kRate / 20), 128 + 16);
    const struct {
        const char* label;
        WavShape plain;
        const std::vector<unsigned char>& data;
    } cases[] = {
        {"16-bit stereo", {1, 2, kRate, 16, true}, pcm16},
        {"8-bit mono", {1, 1, kRate, 8, true}, pcm8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        // Only the tag changes; the default subformat code 1 and the standard GUID make it PCM
        // again.
        WavShape extensible = c.plain;
        extensible.formatTag = kExtensible;
        mix->PlayWave(0, mix->OpenWave(dir.Write("plain.wav", WavBytes(c.plain, c.data))));
        const std::vector<LevelRun> plainRuns = Runs(RenderFrames(*mix, kRate / 10));
        mix->PlayWave(0, mix->OpenWave(dir.Write("ext.wav", WavBytes(extensible, c.data))));
        const std::vector<LevelRun> extensibleRuns = Runs(RenderFrames(*mix, kRate / 10));
        EXPECT_EQ(extensibleRuns, plainRuns);
        // Equal runs alone would also pass if both forms were silent, so length and level are
        // checked too. This one is an ASSERT because the next lines index the first run.
        ASSERT_FALSE(plainRuns.empty());
        EXPECT_EQ(plainRuns[0].length, kRate / 20);
        EXPECT_NE(plainRuns[0].level, 0);
    }
}

// What the conversion to the output format keeps: the level of 8-bit samples, both
// sides of a stereo wave, and the length of a wave at another rate.
TEST(WaveFile, ConvertedWavesKeepLevelSidesAndLength) {
    const auto mix = WaveMix::OpenLoopback(kRate);
    TempFolder dir;
    std::vector<unsigned char> stereo;
    // 441 frames are 10 ms at 44100 Hz. The sides differ in sign and size, so swapped or merged
    // sides would show.
    for (int i = 0; i < 441; ++i) {
        PutLe(stereo, std::uint16_t(3000), 2);
        PutLe(stereo, std::uint16_t(-7000), 2);
    }
    mix->PlayWave(0, mix->OpenWave(dir.Write("s.wav", WavBytes({1, 2, 44100, 16, true}, stereo))));
    // 8-bit samples are unsigned around 128: 128 + 16 is 16 steps of 256 above silence.
    mix->PlayWave(1, mix->OpenWave(dir.Write(
                         "u8.wav", WavBytes({1, 1, 22050, 8, true},
                                            std::vector<unsigned char>(2205, 128 + 16)))));
    // 2205 frames at 22050 Hz last 100 ms, which is 4410 output frames. The two channels add up:
    // the left holds 3000 + 4096 = 7096 for 441 frames, then 4096 alone up to frame 4410, then
    // silence to 8820.
    const std::vector<std::int16_t> out = RenderFrames(*mix, kRate / 5);
    // Runs looks only at even indices, so each right sample is put there with a zero as filler.
    std::vector<std::int16_t> right;
    for (size_t i = 1; i < out.size(); i += 2)
        right.push_back(out[i]), right.push_back(0);
    EXPECT_EQ(Runs(out),
              (std::vector<LevelRun>{
                  {0, 441, 3000 + 4096}, {441, 4410 - 441, 4096}, {4410, kRate / 5 - 4410, 0}}));
    // On the right the first run is -7000 + 4096 = -2904; the mono wave sounds at the same level
    // on both sides.
    EXPECT_EQ(Runs(right),
              (std::vector<LevelRun>{
                  {0, 441, -7000 + 4096}, {441, 4410 - 441, 4096}, {4410, kRate / 5 - 4410, 0}}));
}

} // namespace
} // namespace dorobera::test
