#pragma once
// What a hall of fame verdict rests on, sealed into the table beside it: the verdict
// counts only while the entry's figures, the version that gave it and the replay file
// are still what they were, so a score edited by hand or a replay replaced or deleted
// is checked again.

#include "records/HallTable.h"

#include <string>
#include <string_view>

namespace dorobera {

// The replay file as a check found it: "sha256:" and the SHA-256 of its bytes in
// lowercase hexadecimal; kReplayNotThere when nothing was at its place; kReplayUnread
// when something was there that could not be read.
std::string ReplayContentState(std::string_view bytes);
inline constexpr std::string_view kReplayNotThere = "not there";
inline constexpr std::string_view kReplayUnread = "unreadable";

// The SHA-256, in kSealDigits lowercase hexadecimal digits, of one text naming the
// entry's verdict, the version that gave it, its score, combo and pierce chain, its
// replay's name and `replayState`.
std::string VerdictSeal(const HallEntry& entry, std::string_view replayState);

// The entry was given its verdict by `version`, for its figures as they are now and for
// the replay in `replayState`.
bool VerdictStands(const HallEntry& entry, std::string_view replayState, std::string_view version);

} // namespace dorobera
