/*
 * Turns a Replay into the bytes of a replay file and back, refusing with a ReplayError what does
 * not fit. The Visit functions walk the fields in file order, and the same walk writes through a
 * Writer or reads through a Reader. The order is mark, format number, rules and picture versions
 * (from format 2), mode and day (from format 3), START figures, event count, events, end figures,
 * checksum. No field carries a tag, so a field's place depends on those before it.
 */
#include "replay/ReplayFile.h"

#include "base/FileBytes.h"
#include "base/GameRules.h"
#include "base/GameState.h"
#include "base/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

namespace dorobera {

namespace {

// Spelled as single characters so that no closing null is added and sizeof gives exactly the 8
// bytes of the mark.
constexpr char kMark[8] = {'D', 'R', 'B', 'R', 'P', 'L', 'Y', '\x1A'};
// As an upper bound this lets every 32-bit value through, and Reader::I32 also takes it as the
// sign to leave the upper bound out of its message.
constexpr std::int32_t kNoLimit = std::numeric_limits<std::int32_t>::max();
// The bytes after the events: the four figures of the end, the frame hash and the checksum.
constexpr std::size_t kEndBytes = 4 * 4 + 8 + 8;
// The bytes of a file of `format` besides its events.
constexpr std::size_t FixedBytes(int format) {
    // Mark, format number, versions, mode and day, seed, seven START figures, event count, end.
    // Format 1 comes to 8 + 2 + 4 + 28 + 4 + 32 = 78 bytes, format 2 to 82 and format 3 to 87. A
    // field added to a Visit function must be added here too.
    return sizeof kMark + 2 + (format >= 2 ? 2 + 2 : 0) + (format >= 3 ? 1 + 4 : 0) + 4 + 7 * 4 +
           4 + kEndBytes;
}
// Format 1 files were all recorded with the first rules.
constexpr std::uint16_t kRulesOfFormat1 = 1;
// ReadReplayFile reads no more than kMostReplayBytes, so the fullest replay of the newest format
// has to fit in that.
static_assert(FixedBytes(kReplayVersion) + kMostReplayEvents <= kMostReplayBytes);
enum : std::uint8_t { kOrdinaryMode = 0, kDailyMode = 1 };
constexpr const char* kCannotReadReplay = QT_TRANSLATE_NOOP("Message", "Cannot read the replay %1");

// The one list of the fields around the events, in file order, shared by the reader
// and the writer so the two can never disagree.
template <class Kept, class Visitor> void VisitVersions(Kept& r, Visitor& v) {
    // The last argument is the lowest value the reader accepts: a rules version of 0 is refused,
    // while the picture version may be anything.
    v.U16(r.rulesVersion, QT_TRANSLATE_NOOP("Message", "the rules version"), 1);
    v.U16(r.pictureVersion, QT_TRANSLATE_NOOP("Message", "the picture version"), 0);
}

// ReplayDrive copies these figures into the game as they are, so the ranges given here are what
// keeps a cursor from a file inside its pool or ring.
template <class Start, class Visitor> void VisitStart(Start& s, Visitor& v) {
    v.U32(s.seed, QT_TRANSLATE_NOOP("Message", "the seed"));
    v.I32(s.frameCount, QT_TRANSLATE_NOOP("Message", "the frame count at START"), 0,
          kLastFrameCount);
    v.I32(s.carCursor, QT_TRANSLATE_NOOP("Message", "the car cursor at START"), 0, kPoolSize - 1);
    v.I32(s.dropCursor, QT_TRANSLATE_NOOP("Message", "the dropping cursor at START"), 0,
          kPoolSize - 1);
    v.I32(s.effCursor, QT_TRANSLATE_NOOP("Message", "the effect cursor at START"), 0,
          kEffectRing - 1);
    v.I32(s.hiScore, QT_TRANSLATE_NOOP("Message", "the hi-score at START"), 0, kNoLimit);
    v.I32(s.maxPierce, QT_TRANSLATE_NOOP("Message", "the best pierce chain at START"), 0, kNoLimit);
    v.I32(s.maxCombo, QT_TRANSLATE_NOOP("Message", "the best combo at START"), 0, kNoLimit);
}

template <class End, class Visitor> void VisitEnd(End& e, Visitor& v) {
    v.I32(e.score, QT_TRANSLATE_NOOP("Message", "the final score"), 0, kNoLimit);
    v.I32(e.hiScore, QT_TRANSLATE_NOOP("Message", "the final hi-score"), 0, kNoLimit);
    v.I32(e.maxPierce, QT_TRANSLATE_NOOP("Message", "the final best pierce chain"), 0, kNoLimit);
    v.I32(e.maxCombo, QT_TRANSLATE_NOOP("Message", "the final best combo"), 0, kNoLimit);
    v.U64(e.frameHash, QT_TRANSLATE_NOOP("Message", "the frame hash"));
}

// Has the method shapes the Visit functions call, but ignores the field names and limits: ranges
// are checked on reading, not on writing.
class Writer {
  public:
    explicit Writer(std::string& out) : out_(out) {}
    void U8(std::uint8_t v) { Put(v, 1); }
    void U16(std::uint16_t v, const char*, std::uint16_t) { Put(v, 2); }
    void U32(std::uint32_t v, const char*) { Put(v, 4); }
    void I32(std::int32_t v, const char*, std::int32_t, std::int32_t) {
        Put(static_cast<std::uint32_t>(v), 4);
    }
    void U64(std::uint64_t v, const char*) { Put(v, 8); }

  private:
    // Lowest byte first, whatever the machine's own order: 0x0102 in two bytes goes out as 02 01.
    void Put(std::uint64_t v, int bytes) {
        for (int i = 0; i < bytes; ++i)
            out_ += static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string& out_;
};

// The lowest `digits` hex digits, highest first and padded with zeros: Hex(10, 2) gives "0x0A".
std::string Hex(unsigned value, int digits) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out = "0x";
    for (int i = digits - 1; i >= 0; --i)
        out += kHex[(value >> (4 * i)) & 0xF];
    return out;
}

// Walks forward over bytes it does not own, which must outlive it. `what` names the field being
// read, for the message if the file ends inside it or its value is out of range.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}

    void U8(std::uint8_t& v, const char* what) { v = std::uint8_t(Take(1, what)); }
    void U16(std::uint16_t& v, const char* what) { v = std::uint16_t(Take(2, what)); }
    void U16(std::uint16_t& v, const char* what, std::uint16_t low) {
        U16(v, what);
        if (v < low)
            throw ReplayError(QT_TRANSLATE_NOOP("Message", "%1 is %2, below %3"), Message(what), v,
                              low);
    }
    void U32(std::uint32_t& v, const char* what) { v = std::uint32_t(Take(4, what)); }
    void U64(std::uint64_t& v, const char* what) { v = Take(8, what); }
    void I32(std::int32_t& v, const char* what, std::int32_t low, std::int32_t high) {
        // A stored value with the top bit set comes out negative (FF FF FF FF is -1), so a lower
        // bound of 0 refuses it.
        v = static_cast<std::int32_t>(std::uint32_t(Take(4, what)));
        if (v >= low && v <= high) return;
        // With no upper limit the value can only have failed the lower one.
        if (high == kNoLimit)
            throw ReplayError(QT_TRANSLATE_NOOP("Message", "%1 is %2, below %3"), Message(what), v,
                              low);
        throw ReplayError(QT_TRANSLATE_NOOP("Message", "%1 is %2, outside %3..%4"), Message(what),
                          v, low, high);
    }

    std::string_view Bytes(std::size_t n, const char* what) {
        Need(n, what);
        const std::string_view out = bytes_.substr(pos_, n);
        pos_ += n;
        return out;
    }
    std::size_t Position() const { return pos_; }
    std::size_t Left() const { return bytes_.size() - pos_; }

  private:
    // Compares with what is left instead of adding n to the position, so a huge n cannot wrap
    // round and pass.
    void Need(std::size_t n, const char* what) const {
        if (Left() < n)
            throw ReplayError(
                QT_TRANSLATE_NOOP("Message", "the file ends inside %1 (it holds %2 bytes)"),
                Message(what), bytes_.size());
    }
    // Undoes Writer::Put by starting from the last byte: 02 01 gives 0x01 first, then 0x0102.
    std::uint64_t Take(int n, const char* what) {
        const std::string_view b = Bytes(std::size_t(n), what);
        std::uint64_t v = 0;
        for (int i = n - 1; i >= 0; --i)
            v = v << 8 | static_cast<unsigned char>(b[std::size_t(i)]);
        return v;
    }

    std::string_view bytes_;
    std::size_t pos_ = 0;
};

// ApplyCode would run a stray byte as START, so START must match exactly here, buttons stop at 2,
// and a timer code may not exceed its two flag bits together.
bool IsKnownCode(std::uint8_t code) {
    const int button = code & 0x0F;
    switch (code & 0xF0) {
    case kTimerEvent:
        return code <= (kTimerTickBit | kTimerSecondBit);
    case kPressButton:
    case kReleaseButton:
        return button <= 2;
    default:
        return code == kStartPressed;
    }
}

void WriteTerms(const Replay& replay, Writer& w) {
    w.U8(replay.day ? kDailyMode : kOrdinaryMode);
    w.U32(replay.day ? PackDayDate(*replay.day) : 0, "");
}

// The mode and the day: an ordinary round names no day, a daily one a real day.
std::optional<DayDate> ReadTerms(Reader& in) {
    std::uint8_t mode = 0;
    in.U8(mode, QT_TRANSLATE_NOOP("Message", "the mode"));
    std::uint32_t packed = 0;
    in.U32(packed, QT_TRANSLATE_NOOP("Message", "the day"));
    if (mode == kOrdinaryMode && packed == 0) return std::nullopt;
    if (mode != kDailyMode)
        throw ReplayError(QT_TRANSLATE_NOOP("Message", "the mode is %1, not a mode of this game"),
                          int(mode));
    // A daily round's day is unpacked and checked here, so a number that is no date never reaches
    // Replay::day.
    const std::optional<DayDate> day = UnpackDayDate(packed);
    if (!day)
        throw ReplayError(QT_TRANSLATE_NOOP("Message", "the day %1 is no day of the calendar"),
                          packed);
    return day;
}

// Every code known, ticks and STARTs within their limits, and a game-timer event last.
void CheckEvents(const std::vector<std::uint8_t>& events) {
    std::size_t ticks = 0;
    std::size_t starts = 0;
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::uint8_t code = events[i];
        // Events are counted from 1 in the message, so the first byte is event 1.
        if (!IsKnownCode(code))
            throw ReplayError(QT_TRANSLATE_NOOP("Message", "event %1 has the unknown code %2"),
                              i + 1, Hex(code, 2));
        // The count goes up only when the two tests before it hold, and exactly kMostReplayTicks
        // ticks still pass.
        if (IsTimerEvent(code) && (code & kTimerTickBit) && ++ticks > kMostReplayTicks)
            throw ReplayError(
                QT_TRANSLATE_NOOP("Message",
                                  "the events run more than %1 ticks, more than any round"),
                kMostReplayTicks);
        if (code == kStartPressed && ++starts > kMostReplayStarts)
            throw ReplayError(
                QT_TRANSLATE_NOOP("Message", "the events press START more than %1 times"),
                kMostReplayStarts);
    }
    // back() needs at least one event; ReadEvents has refused a count of 0 before calling this.
    if (!IsTimerEvent(events.back()))
        throw ReplayError(QT_TRANSLATE_NOOP(
            "Message", "the last event is not a game-timer event, though a round ends in one"));
}

// `whole`: the file ends in the checksum of everything before it, so its length is the
// one it was written with, and a count that disagrees with it is the count's fault. A file
// cut short or run on is told by the field it ends inside or by what follows its end.
std::vector<std::uint8_t> ReadEvents(Reader& in, bool whole) {
    std::uint32_t count = 0;
    in.U32(count, QT_TRANSLATE_NOOP("Message", "the event count"));
    if (count == 0) throw ReplayError(QT_TRANSLATE_NOOP("Message", "the file holds no event"));
    if (count > kMostReplayEvents)
        throw ReplayError(
            QT_TRANSLATE_NOOP(
                "Message", "the file says it holds %1 events, more than the %2 a replay may hold"),
            count, kMostReplayEvents);
    // With 40 bytes left after the count, 40 - 32 = 8 events are there, so a count of 9 is refused
    // here. The size test comes first because the unsigned subtraction would wrap on a shorter
    // rest.
    if (whole && in.Left() >= kEndBytes && in.Left() - kEndBytes != count)
        throw ReplayError(
            QT_TRANSLATE_NOOP("Message", "the event count says %1, but the file holds %2 events"),
            count, in.Left() - kEndBytes);
    // The count is believed only as far as the bytes are there, before anything is made.
    const std::string_view codes = in.Bytes(count, QT_TRANSLATE_NOOP("Message", "the events"));
    std::vector<std::uint8_t> events(codes.begin(), codes.end());
    CheckEvents(events);
    return events;
}

// The last eight bytes are the checksum of all the others.
bool EndsInItsChecksum(std::string_view bytes) {
    // Without this the subtractions below would wrap on a file shorter than a checksum.
    if (bytes.size() < 8) return false;
    Reader tail(bytes.substr(bytes.size() - 8));
    std::uint64_t checksum = 0;
    tail.U64(checksum, "");
    return checksum == Fnv1a64(bytes.substr(0, bytes.size() - 8));
}

} // namespace

bool IsTimerEvent(std::uint8_t code) {
    return (code & 0xF0) == kTimerEvent;
}

// `hash` is the value to go on from, so a text can be hashed in pieces. The product wraps modulo
// 2^64 as the algorithm expects, and the cast keeps bytes from 0x80 up from being sign-extended
// where char is signed, which would change the result.
std::uint64_t Fnv1a64(std::string_view bytes, std::uint64_t hash) {
    for (const char c : bytes) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 0x100000001b3ull;
    }
    return hash;
}

std::string FormatReplay(const Replay& replay) {
    // The day alone picks the format, so an ordinary round keeps to kOrdinaryReplayVersion.
    const int format = replay.day ? kReplayVersion : kOrdinaryReplayVersion;
    std::string out;
    out.reserve(FixedBytes(format) + replay.events.size());
    out.append(kMark, sizeof kMark);
    Writer w(out);
    w.U16(std::uint16_t(format), "", 0);
    VisitVersions(replay, w);
    if (format >= 3) WriteTerms(replay, w);
    VisitStart(replay.start, w);
    w.U32(std::uint32_t(replay.events.size()), "");
    out.append(replay.events.begin(), replay.events.end());
    VisitEnd(replay.end, w);
    // The hash is worked out before U64 appends to `out`, so it covers everything up to the
    // checksum and not the checksum itself.
    w.U64(Fnv1a64(out), "");
    return out;
}

Replay ParseReplay(std::string_view bytes) {
    // The length is tested first, so memcmp never reads past the end of a short file.
    if (bytes.size() < sizeof kMark || std::memcmp(bytes.data(), kMark, sizeof kMark) != 0)
        throw ReplayError(QT_TRANSLATE_NOOP(
            "Message", "it is not a replay file (it does not begin with the replay mark)"));
    Reader in(bytes);
    in.Bytes(sizeof kMark, QT_TRANSLATE_NOOP("Message", "the replay mark"));
    std::uint16_t version = 0;
    in.U16(version, QT_TRANSLATE_NOOP("Message", "the version"));
    if (version < 1 || version > kReplayVersion)
        throw ReplayError(
            QT_TRANSLATE_NOOP("Message",
                              "it is a replay of version %1, and this game reads versions 1 to %2"),
            version, kReplayVersion);
    Replay replay;
    if (version >= 2) {
        VisitVersions(replay, in);
    } else {
        // Format 1 has no version fields; these are filled in so that callers find both set
        // whatever the format.
        replay.rulesVersion = kRulesOfFormat1;
        replay.pictureVersion = kPictureVersionNotStated;
    }
    if (version >= 3) replay.day = ReadTerms(in);
    VisitStart(replay.start, in);
    // The checksum is tried ahead of its turn just to choose the better message for a wrong count;
    // a mismatch is not refused until the end.
    replay.events = ReadEvents(in, EndsInItsChecksum(bytes));
    VisitEnd(replay.end, in);
    // Taken before the checksum is read, so the hash below runs over exactly the bytes in front of
    // it.
    const std::size_t checked = in.Position();
    std::uint64_t checksum = 0;
    in.U64(checksum, QT_TRANSLATE_NOOP("Message", "the checksum"));
    // Comes before the checksum test, so a file with bytes added is reported as too long and not
    // as damaged.
    if (in.Left() != 0)
        throw ReplayError(
            QT_TRANSLATE_NOOP("Message",
                              "the file goes on past the end of the replay (%1 more bytes)"),
            in.Left());
    if (checksum != Fnv1a64(bytes.substr(0, checked)))
        throw ReplayError(QT_TRANSLATE_NOOP(
            "Message", "its checksum does not match its content: the file is damaged"));
    return replay;
}

Replay ReadReplayFile(const std::string& path) {
    std::string bytes;
    // ParseReplay knows no path, so both steps rewrap their reason with the file's name, and a
    // caller sees one ReplayError whether the file could not be read or made no sense.
    try {
        bytes = RegularFile(path).ReadAll(kMostReplayBytes);
    } catch (const FileRefusal& refusal) {
        throw ReplayError(Because(Message(kCannotReadReplay, path), refusal.Reason()));
    }
    try {
        return ParseReplay(bytes);
    } catch (const ReplayError& e) {
        throw ReplayError(Because(Message(kCannotReadReplay, path), e.message()));
    }
}

// The replay is written without being checked. To be read back it must keep to the reader's
// limits: 1 to kMostReplayEvents events, a timer event last, and figures within their ranges.
void WriteReplayFile(const std::string& path, const Replay& replay) {
    ReplaceFileBytes(path, FormatReplay(replay));
}

} // namespace dorobera
