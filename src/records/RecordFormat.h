#pragma once
// The save-data format: 525 lines of Shift-JIS text, one value per line, each line
// ending CR LF. Pure functions over bytes, so every quirk of the format is testable
// without touching a disk.

#include "base/GameState.h"
#include "base/Message.h"

#include <optional>
#include <string>
#include <string_view>

namespace dorobera {

constexpr int kRecordLines = 525;

// Reads the persisted fields of `my` from the bytes in file order, storing each value
// as soon as it is read. A file that ends early is no error: the fields past its end
// are set to 0 or empty. An integer line that does not convert raises IoError
// (IoError::Kind::InvalidNumber, naming the line); the fields read before it keep what was read,
// and that field and all after it keep what they held before the call. Returns whether
// the bytes reached every field: false when they ended before the last line's value.
bool ParseRecord(std::string_view bytes, tmy& my);

// What writing `my` back would lose of the file `bytes` it was read from without error,
// or nothing when the written form keeps everything the file held. The loss names the
// first line that would not come back: a note after a number, a spare byte out of
// range, lines past the last, or a blank line where a number belongs when the file
// then runs out before the last field (a blanked number: every later line was read one
// field early). A number spelled differently ("007", "+5", " 42 ") is no loss, nor are
// the line ends, lines missing at the end, blank lines after the last, or a blank line
// added above a number while every field still finds its own line.
std::optional<Message> WriteBackLoss(std::string_view bytes, const tmy& my);

// The written form of the persisted fields: 525 lines, each followed by CR LF.
std::string FormatRecord(const tmy& my);

} // namespace dorobera
