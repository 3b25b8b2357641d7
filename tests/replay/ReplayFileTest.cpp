// The replay file: what is written reads back as it was, and a damaged file is refused
// with a message that says what is wrong, whatever the damage.

#include "replay/ReplayFile.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <sys/stat.h>

namespace dorobera {
namespace {

using test::TempFolder;

// Where each field of the format begins.
constexpr std::size_t kVersionAt = 8, kRulesAt = 10, kPictureAt = 12, kSeedAt = 14,
                      kFrameCountAt = 18, kCarCursorAt = 22, kEffCursorAt = 30, kHiScoreAt = 34,
                      kCountAt = 46, kEventsAt = 50;
// What the two versions take up; a format-1 file is the same without them.
constexpr std::size_t kVersionsSize = 4;

// A valid replay that the other tests bend one field at a time. Its values lie inside the ranges
// the reader checks, with the effect cursor at its upper edge of 49. The seed and the frame hash
// are made of differing bytes, so a wrong byte order or width shows. The rules and picture
// versions stay at their defaults.
Replay Sample() {
    Replay r;
    r.start = {.seed = 0xDEADBEEF,
               .frameCount = 601,
               .carCursor = 7,
               .dropCursor = 99,
               .effCursor = 49,
               .hiScore = 1234,
               .maxPierce = 5,
               .maxCombo = 17};
    // Nine events covering presses, releases, START and the four timer forms, from no bit set to
    // both. The last has to be a timer event, or the reader refuses the replay.
    r.events = {kPressButton,
                kTimerEvent | kTimerTickBit | kTimerSecondBit,
                kReleaseButton,
                kPressButton + 1,
                kReleaseButton + 2,
                kStartPressed,
                kTimerEvent,
                kTimerEvent | kTimerSecondBit,
                kTimerEvent | kTimerTickBit};
    r.end = {.score = 321,
             .hiScore = 1234,
             .maxPierce = 6,
             .maxCombo = 17,
             .frameHash = 0x0123456789ABCDEFull};
    return r;
}

// Overwrites size bytes in place, lowest byte first, and never lengthens the string, so the whole
// field must already lie inside it. For example, 1000 in four bytes becomes E8 03 00 00.
void Put(std::string& bytes, std::size_t at, std::uint64_t v, int size) {
    for (int i = 0; i < size; ++i)
        bytes[at + std::size_t(i)] = char((v >> (8 * i)) & 0xFF);
}

void PutU32(std::string& bytes, std::size_t at, std::uint32_t v) {
    Put(bytes, at, v, 4);
}

// The checksum put right again, so a change made before it is what the reader meets.
std::string Resummed(std::string bytes) {
    // The checksum is the last 8 bytes and covers everything before them. The string must hold at
    // least 8 bytes, or this unsigned subtraction wraps round.
    const std::size_t body = bytes.size() - 8;
    Put(bytes, body, Fnv1a64(std::string_view(bytes).substr(0, body)), 8);
    return bytes;
}

// The sample's bytes with a change made, its checksum right.
std::string Sampled(const std::function<void(std::string&)>& change) {
    std::string bytes = FormatReplay(Sample());
    change(bytes);
    // Summed after the change, from the new length, so a change that inserts bytes still ends with
    // its checksum in the right place.
    return Resummed(bytes);
}

// The bytes of `replay` as the first format wrote them: no versions.
std::string InFormat1(const Replay& replay) {
    std::string bytes = FormatReplay(replay);
    // Taking out the rules and picture versions moves every later field down by 4, so the event
    // count sits at 42 instead of 46. Offsets after the format version need that shift in a
    // format-1 file.
    bytes.erase(kRulesAt, kVersionsSize);
    Put(bytes, kVersionAt, 1, 2);
    return Resummed(bytes);
}

// The count and the checksum are worked out from the given events, so the events themselves are
// the only thing wrong. This relies on FormatReplay writing codes and lists that ParseReplay
// refuses.
std::string WithEvents(const std::vector<std::uint8_t>& events) {
    Replay r = Sample();
    r.events = events;
    return FormatReplay(r);
}

TEST(ReplayFile, WhatIsWrittenReadsBackAsItWas) {
    const Replay sample = Sample();
    const std::string bytes = FormatReplay(sample);
    EXPECT_EQ(ParseReplay(bytes), sample);
    // The 32 bytes after the events are four 4-byte results (score, hi-score, pierce, combo), the
    // 8-byte frame hash and the 8-byte checksum. With nine events the file is 50 + 9 + 32 = 91
    // bytes.
    EXPECT_EQ(bytes.size(), kEventsAt + sample.events.size() + 32);
    // The length 14 is given because the text holds zero bytes, and a string built from the bare
    // literal would stop at the first one. The mark takes 8 bytes and the three versions 2 each.
    EXPECT_EQ(bytes.substr(0, kSeedAt), std::string("DRBRPLY\x1A\x02\x00\x01\x00\x02\x00", 14))
        << "format 2, rules version 1, picture version 2";
    EXPECT_EQ(bytes.substr(kSeedAt, 4), "\xEF\xBE\xAD\xDE") << "little-endian";
    EXPECT_EQ(bytes[kEventsAt], char(kPressButton));

    TempFolder dir;
    WriteReplayFile(dir / "last.rep", sample);
    EXPECT_EQ(ReadReplayFile(dir / "last.rep"), sample);
    Replay other = sample;
    other.end.score = 999;
    WriteReplayFile(dir / "last.rep", other);
    EXPECT_EQ(ReadReplayFile(dir / "last.rep"), other) << "an old replay is replaced";
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
        << "a temporary file was left behind";
}

struct Damage {
    const char* what;
    std::string bytes;
    const char* message; // a part of the refusal
};

TEST(ReplayFile, DamagedFilesAreRefusedSayingWhatIsWrong) {
    const std::string good = FormatReplay(Sample());
    // One tick past the limit. Every event here is a timer event, so the list ends as a round must
    // and only the number of ticks is wrong.
    std::vector<std::uint8_t> tooManyTicks(kMostReplayTicks + 1, kTimerEvent | kTimerTickBit);
    std::vector<std::uint8_t> tooManyStarts(kMostReplayStarts + 1, kStartPressed);
    // Without this closing timer event the list would also break the rule on how a round ends, and
    // the case could be refused for that instead.
    tooManyStarts.push_back(kTimerEvent);
    // Each row should break one rule, so that the message belongs to that rule. Rows made by
    // Sampled or WithEvents carry a right checksum and get as far as the check they are meant for.
    // Rows cut from good must name the field the cut falls in: 12 bytes off 91 leaves 79, inside
    // the frame hash, which takes up bytes 75 to 82.
    const Damage cases[] = {
        {"empty", "", "not a replay file"},
        {"text", "score 300\n", "not a replay file"},
        {"mark only", good.substr(0, 8), "ends inside the version"},
        {"newer version", Sampled([](std::string& b) { b[kVersionAt] = 4; }),
         "version 4, and this game reads versions 1 to 3"},
        {"version 0", Sampled([](std::string& b) { b[kVersionAt] = 0; }), "of version 0"},
        {"cut in the versions", good.substr(0, kPictureAt + 1), "ends inside the picture version"},
        {"rules version 0", Sampled([](std::string& b) { b[kRulesAt] = 0; }),
         "the rules version is 0, below 1"},
        {"cut in the seed", good.substr(0, kSeedAt + 2), "ends inside the seed"},
        {"cut in the events", good.substr(0, kEventsAt + 3), "ends inside the events"},
        {"cut in the frame hash", good.substr(0, good.size() - 12), "ends inside the frame hash"},
        {"cut in the checksum", good.substr(0, good.size() - 1), "ends inside the checksum"},
        {"frame count past the wrap",
         Sampled([](std::string& b) { PutU32(b, kFrameCountAt, 1000); }),
         "the frame count at START is 1000, outside 0..999"},
        {"car cursor before the pool",
         Sampled([](std::string& b) { PutU32(b, kCarCursorAt, 0xFFFFFFFF); }),
         "the car cursor at START is -1, outside 0..99"},
        {"effect cursor past the ring",
         Sampled([](std::string& b) { PutU32(b, kEffCursorAt, 50); }),
         "the effect cursor at START is 50, outside 0..49"},
        {"negative hi-score", Sampled([](std::string& b) { PutU32(b, kHiScoreAt, 0x80000000); }),
         "the hi-score at START is -2147483648, below 0"},
        {"no events", WithEvents({}), "holds no event"},
        {"event count beyond the limit",
         Sampled([](std::string& b) { PutU32(b, kCountAt, kMostReplayEvents + 1); }),
         "says it holds 1000001 events"},
        {"event count beyond the file",
         Sampled([](std::string& b) { PutU32(b, kCountAt, 0xFFFFFFFF); }),
         "says it holds 4294967295 events"},
        {"event count past the bytes", Sampled([](std::string& b) { PutU32(b, kCountAt, 500); }),
         "the event count says 500, but the file holds 9 events"},
        {"event count short of the bytes", Sampled([](std::string& b) { PutU32(b, kCountAt, 5); }),
         "the event count says 5, but the file holds 9 events"},
        {"event count short in the first format",
         [] {
             std::string b = InFormat1(Sample());
             // The count is at 46 - 4 = 42 in this format. InFormat1 has already summed the bytes,
             // so they must be summed again after this change, or the checksum would be wrong as
             // well.
             PutU32(b, kCountAt - kVersionsSize, 8);
             return Resummed(b);
         }(),
         "the event count says 8, but the file holds 9 events"},
        {"a byte more before the checksum",
         Sampled([](std::string& b) { b.insert(b.size() - 8, 1, '\0'); }),
         "the event count says 9, but the file holds 10 events"},
        {"unknown code", WithEvents({kTimerEvent, 0x13, kTimerEvent}),
         "event 2 has the unknown code 0x13"},
        {"timer code with a stray bit", WithEvents({0x04}), "event 1 has the unknown code 0x04"},
        {"START with a button", WithEvents({0x31, kTimerEvent}), "unknown code 0x31"},
        {"round ending on a press", WithEvents({kTimerEvent, kPressButton}),
         "the last event is not a game-timer event"},
        {"more ticks than a round", WithEvents(tooManyTicks), "more than 8000 ticks"},
        {"more STARTs than a recording keeps", WithEvents(tooManyStarts),
         "press START more than 100 times"},
        {"negative score", Sampled([](std::string& b) { PutU32(b, b.size() - 32, 0xFFFFFFFF); }),
         "the final score is -1, below 0"},
        {"trailing byte", good + '\0', "goes on past the end of the replay (1 more bytes)"},
        {"flipped event",
         [&] {
             std::string b = good;
             // Turns the timer code 0x03 into 0x01, which the reader accepts. The checksum is left
             // as it was on purpose, being the only thing that can give this change away.
             b[kEventsAt + 1] ^= kTimerSecondBit; // still a valid code
             return b;
         }(),
         "checksum does not match"},
    };
    for (const Damage& c : cases) {
        // Caught by hand because the wording is under test, not just the throw. ADD_FAILURE notes
        // a file that was wrongly accepted and lets the remaining cases run.
        try {
            ParseReplay(c.bytes);
            ADD_FAILURE() << c.what << ": read without complaint";
        } catch (const ReplayError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
}

// A file of the first format names no versions: every one of them was recorded with the
// first rules, and with pictures it does not name. It is written again in the present
// format, saying just that.
TEST(ReplayFile, TheFirstFormatStillReads) {
    const std::string old = InFormat1(Sample());
    const Replay read = ParseReplay(old);
    EXPECT_EQ(read.rulesVersion, 1);
    EXPECT_EQ(read.pictureVersion, kPictureVersionNotStated);
    // Only the two versions may differ from the sample. Comparing the rest shows that the reader
    // finds the later fields 4 bytes earlier in a format-1 file.
    Replay expected = Sample();
    expected.rulesVersion = read.rulesVersion;
    expected.pictureVersion = read.pictureVersion;
    EXPECT_EQ(read, expected) << "the rest reads as it was";

    const std::string again = FormatReplay(read);
    // Six bytes hold three little-endian numbers: format 2, rules version 1 and picture version 0,
    // the value that stands for not stated.
    EXPECT_EQ(again.substr(kVersionAt, 6), std::string("\x02\x00\x01\x00\x00\x00", 6));
    EXPECT_EQ(ParseReplay(again), read);
}

// Versions this program does not know are read as they are: what it can check of such a
// round is the check's to say.
TEST(ReplayFile, AnyRulesAndPictureVersionReadBack) {
    for (const std::uint16_t version : {std::uint16_t(1), std::uint16_t(7), std::uint16_t(65535)}) {
        Replay r = Sample();
        r.rulesVersion = version;
        // Gives 0, 6 and 65534, so the two versions always differ and a swap would show. The
        // picture version may be 0, while a rules version of 0 is refused, which is why the rules
        // start at 1.
        r.pictureVersion = std::uint16_t(version - 1);
        EXPECT_EQ(ParseReplay(FormatReplay(r)), r) << version;
    }
}

TEST(ReplayFile, AnyCutOrAnyFlippedByteIsRefused) {
    const std::string good = FormatReplay(Sample());
    // Every proper beginning of the file, from no bytes up to all but the last.
    for (std::size_t n = 0; n < good.size(); ++n)
        EXPECT_THROW(ParseReplay(good.substr(0, n)), ReplayError) << "cut at " << n;
    // 91 bytes of 8 bits make 728 files. A flip that leaves each field valid still meets the
    // checksum, and it cannot slip through by chance: every FNV-1a step is reversible, so two
    // texts of one length that differ in a single byte never share a sum.
    for (std::size_t i = 0; i < good.size(); ++i)
        for (int bit = 0; bit < 8; ++bit) {
            std::string b = good;
            b[i] = char(b[i] ^ (1 << bit));
            EXPECT_THROW(ParseReplay(b), ReplayError) << "byte " << i << " bit " << bit;
        }
}

TEST(ReplayFile, FilesThatAreNoReplayAreRefusedNamingTheFile) {
    TempFolder dir;
    const std::string missing = dir / "best.rep";
    const std::string fifo = dir / "fifo.rep";
    // Opening a pipe for reading normally waits until someone opens it for writing, and nobody
    // does here. A reader that did so would hang the test, so the kind of file has to be found out
    // first.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const std::string huge = dir / "huge.rep";
    // Write takes a name relative to the folder, so the folder's path and the slash are cut off.
    // The one-byte file is then stretched to 1000000 + 4096 bytes, which saves building that much
    // content in memory.
    std::filesystem::resize_file(dir.Write(huge.substr(dir.path().size() + 1), std::string("x")),
                                 kMostReplayEvents + 4096);
    // Seven bytes, one short of the 8-byte mark.
    const std::string damaged = dir.Write("damaged.rep", std::string("DRBRPLY"));
    struct Case {
        std::string path;
        const char* message;
    } cases[] = {{missing, "No such file"},
                 {fifo, "named pipe"},
                 {huge, "bytes long, more than the"},
                 {damaged, "not a replay file"},
                 {dir.path(), "it is a folder, not a file"}};
    for (const Case& c : cases) {
        try {
            ReadReplayFile(c.path);
            ADD_FAILURE() << c.path << ": read without complaint";
        } catch (const ReplayError& e) {
            const std::string text = e.what();
            // ParseReplay sees only bytes and cannot know the path, so ReadReplayFile has to add
            // it even when the fault lies in the content, as with damaged.rep.
            EXPECT_NE(text.find(c.path), std::string::npos) << text;
            EXPECT_NE(text.find(c.message), std::string::npos) << text;
        }
    }
}

} // namespace
} // namespace dorobera
