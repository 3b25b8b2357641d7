#pragma once
// A round kept to be watched and checked again: the state START found, every event of
// the round in order, and what the round-end screen showed. The format is little-endian
// binary, version 2:
//
//   8 bytes  "DRBRPLY" and 0x1A            the mark of a replay file
//   u16      format version                2
//   u16      rules version (>= 1)          kRulesVersion of the program that recorded it
//   u16      picture version               kPictureVersion of that program; 0: not stated
//   u8       mode                          0 an ordinary round, 1 the daily round
//   u32      day                           the daily round's date as YYYYMMDD; 0 when
//                                          ordinary. The traffic is drawn again from it.
//   u32      seed                          the random generator's state at START
//   i32 × 7  frame count (0..999), car cursor (0..99), dropping cursor (0..99),
//            effect cursor (0..49), hi-score, best pierce chain, best combo (each >= 0):
//            the state START does not reset, as it found it
//   u32      event count                   1 .. kMostReplayEvents, and all the bytes the
//                                          file has between the count and the score
//   u8 × n   the events, one code each (ReplayCode)
//   i32 × 4  score, hi-score, best pierce chain, best combo at the round's end (>= 0)
//   u64      frame hash                    FrameHash of the round-end screen
//   u64      checksum                      FNV-1a 64 of every byte before it
//
// Format version 2 is the same without the mode and the day: an ordinary round, and an
// ordinary round is still written so, byte for byte as before. Format version 1, the
// first, is version 2 without the two versions. Every file of it was
// recorded with rules version 1, and with picture version 1 or 2, which it does not say:
// it reads with its picture version not stated, and is written again so.
//
// A round's last event is a game-timer event, and it holds at most kMostReplayTicks ticks
// and kMostReplayStarts STARTs.

#include "base/DayDate.h"
#include "base/Errors.h"
#include "base/Versions.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera {

enum ReplayCode : std::uint8_t {
    // A game-timer event: bit 0 set when it ran a tick, bit 1 when it counted a second.
    kTimerEvent = 0x00,
    kTimerTickBit = 0x01,
    kTimerSecondBit = 0x02,
    // The mouse on the field, plus the button: 0 left, 1 right, 2 middle.
    kPressButton = 0x10,
    kReleaseButton = 0x20,
    kStartPressed = 0x30,
};

// The newest format, written for a daily round; every format from 1 up to it reads.
constexpr int kReplayVersion = 3;
// The format an ordinary round is written in.
constexpr int kOrdinaryReplayVersion = 2;
// The picture version of a round kept before replays named it (format version 1).
constexpr std::uint16_t kPictureVersionNotStated = 0;
// A round runs one tick per 50 ms at most and ends after 61 seconds: about 1 300 ticks.
// A few restarts in one file stay well inside this, and it keeps a check short.
constexpr std::size_t kMostReplayTicks = 8000;
// Events cost nothing to run, but each is a byte in memory: a million is a round with
// thousands of clicks a second.
constexpr std::size_t kMostReplayEvents = 1'000'000;
// Each START sets the whole round up again, a few microseconds of work: a file of a
// million of them would hold the window for seconds between two of its timer events.
// A recording that keeps several rounds in one file needs a handful.
constexpr std::size_t kMostReplayStarts = 100;
// The longest file a replay can be: its most events and well under a hundred bytes
// around them. A reader stops there, whatever lies in the file's place.
constexpr std::size_t kMostReplayBytes = kMostReplayEvents + 128;

// What START finds and does not reset, so the round can start again as it did.
struct ReplayStart {
    std::uint32_t seed = 0;
    std::int32_t frameCount = 0;
    std::int32_t carCursor = 0;
    std::int32_t dropCursor = 0;
    std::int32_t effCursor = 0;
    std::int32_t hiScore = 0;
    std::int32_t maxPierce = 0;
    std::int32_t maxCombo = 0;
    bool operator==(const ReplayStart&) const = default;
};

// What the round left: the score and the records as the round-end screen found them.
struct ReplayEnd {
    std::int32_t score = 0;
    std::int32_t hiScore = 0;
    std::int32_t maxPierce = 0;
    std::int32_t maxCombo = 0;
    std::uint64_t frameHash = 0;
    bool operator==(const ReplayEnd&) const = default;
};

struct Replay {
    // The versions of the rules and the pictures the round was recorded with.
    std::uint16_t rulesVersion = kRulesVersion;
    std::uint16_t pictureVersion = kPictureVersion;
    // The day of a daily round, whose traffic came from its date; none for an ordinary one.
    std::optional<DayDate> day;
    ReplayStart start;
    std::vector<std::uint8_t> events; // ReplayCode values
    ReplayEnd end;
    bool operator==(const Replay&) const = default;
};

// A file that is not a replay this game reads, with what is wrong in the message.
class ReplayError : public GameError {
  public:
    using GameError::GameError;
};

std::string FormatReplay(const Replay& replay);
// Checks every size and value; throws ReplayError naming the first thing wrong.
Replay ParseReplay(std::string_view bytes);

// The file at `path`, read without waiting on a pipe or a device and never past the
// largest size a replay can have; throws ReplayError naming the file.
Replay ReadReplayFile(const std::string& path);
// Replaces the file atomically: the old one stays whole until the new one is complete.
// Throws IoError.
void WriteReplayFile(const std::string& path, const Replay& replay);

bool IsTimerEvent(std::uint8_t code);
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash = 0xcbf29ce484222325ull);

} // namespace dorobera
