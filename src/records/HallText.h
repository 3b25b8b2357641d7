#pragma once
// What the hall of fame's two text files share: a mark line naming the file, then one
// line a record of tab-separated fields, every line ending in LF; counts as plain
// decimal digits, instants as ISO-8601 UTC to the second. Reading is strict: a file
// reads only when it is exactly what the writer makes, so reading and writing a file
// gives back its bytes.

#include "base/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera {

// A hall of fame or history file that is not as the game writes it. The message names
// the line (from 1, the mark line included) and what is wrong with it.
class HallFormatError : public GameError {
  public:
    using GameError::GameError;
};

// The first and last instants the four-digit years of the written form can hold.
constexpr std::int64_t kEarliestTime = 0;            // 1970-01-01T00:00:00Z
constexpr std::int64_t kLatestTime = 253402300799LL; // 9999-12-31T23:59:59Z

// "2026-12-16T14:05:01Z" for seconds since the epoch. An instant outside
// kEarliestTime..kLatestTime (a clock far off) is written as the nearer of the two.
std::string IsoTime(std::int64_t when);

// "20261216-140501", the same instant as IsoTime for a file name.
std::string CompactTime(std::int64_t when);

// One body line's fields, as the reader takes them apart.
class HallLine {
  public:
    HallLine(std::string_view text, std::size_t number) : text_(text), number_(number) {}

    std::size_t Number() const { return number_; }
    // The line split at every tab; exactly `count` fields or a HallFormatError.
    std::vector<std::string_view> Fields(std::size_t count) const;
    // A count "0" to "2147483647", without sign or leading zeros; `what` names it, a
    // template marked with QT_TRANSLATE_NOOP("Message", ...).
    std::int32_t Count(std::string_view field, const char* what) const;
    // An instant written by IsoTime.
    std::int64_t Time(std::string_view field) const;
    [[noreturn]] void Fail(Message what) const;

  private:
    std::string_view text_;
    std::size_t number_;
};

// The body lines of a file that starts with the line `mark`; throws HallFormatError
// when the mark is missing, a line does not end in LF, or the file has more than
// `mostLines` body lines.
std::vector<HallLine> BodyLines(std::string_view bytes, std::string_view mark,
                                std::size_t mostLines);

} // namespace dorobera
