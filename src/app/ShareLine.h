#pragma once
// The line a player shares after a counted daily round, and its check:
//
//   dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1b
//
// the day, the score, the round's own best combo and best pierce chain, and the tag of
// the replay: the first 8 hex digits of FNV-1a 64 of the replay file's bytes. The line is
// the same in every language, so that anyone can check it: `dorobera --check-share LINE
// FILE` plays FILE headless, as --verify-replay does, and says whether it is a verified
// daily replay of that day, score, combo and pierce chain with that tag.

#include "base/DayDate.h"
#include "base/Message.h"

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

namespace dorobera {

struct ShareLine {
    DayDate day;
    std::int32_t score = 0;
    std::int32_t combo = 0;
    std::int32_t pierce = 0;
    std::string tag; // 8 lowercase hex digits
    bool operator==(const ShareLine&) const = default;
};

// The tag of a replay file's bytes.
std::string ReplayTag(std::string_view fileBytes);

std::string FormatShareLine(const ShareLine& line);
// The line as FormatShareLine writes it; blanks around it and between its words are let
// be, and the tag's hex digits may be capitals. Nothing for anything else.
std::optional<ShareLine> ParseShareLine(std::string_view text);

// Empty when the replay file at `path` is a daily round that verifies and matches `line`
// in every part; else why not. Needs a QGuiApplication for the fonts, as CheckReplay.
Message CheckShareLine(std::string_view line, const std::string& path, const std::string& dataDir);

// `dorobera --check-share LINE FILE`: prints the verdict to `out`; 0 when it matches, 1
// when not.
int CheckShareCommand(std::string_view line, const std::string& path, const std::string& dataDir,
                      std::FILE* out);

} // namespace dorobera
