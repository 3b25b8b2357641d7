#pragma once
// The hall of fame: the ten best rounds, each with its replay, as a table with its
// rules and its text file. Pure functions over values and bytes; the files are
// records/HallFiles.h.
//
// The file, UTF-8, every line ending in LF: the mark line "dorobera hall of fame 2",
// then one line an entry, best first, of tab-separated fields: score, combo, pierce,
// the round's end as "2026-12-16T14:05:01Z" (UTC), the verdict word, the version that
// gave it, the seal of what the verdict rests on (VerdictSeal in records/VerdictSeal.h,
// 64 lowercase hexadecimal digits), the replay's file name, and the player's name last.
// The first form, "dorobera hall of fame 1", had no seal; its entries read as unchecked.

#include "records/HallText.h"
#include "records/PlayerName.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dorobera {

// What playing the kept replay again said of the entry's score.
enum class Verdict {
    Unchecked,     // not played again yet
    Verified,      // the replay gives the same score
    Mismatch,      // the replay plays, but not to the entry's figures or its own
    ReplayMissing, // no replay file is there
    ReplayDamaged, // a file is there, but it does not read as a replay
};

// The word a verdict is stored and shown as: "unchecked", "verified", "mismatch",
// "missing", "damaged".
const char* VerdictWord(Verdict verdict);

struct HallEntry {
    std::int32_t score = 0, combo = 0, pierce = 0; // the round's own best combo and pierce chain
    std::int64_t when = 0;                         // the round's end, seconds since the epoch
    std::string name;                              // cleaned by CleanPlayerName
    std::string replay; // the replay's name in kHallReplayFolder, as NewReplayName made it
    Verdict verdict = Verdict::Unchecked;
    std::string checkedBy; // the game version that gave the verdict ("1.1"); empty when unchecked
    std::string seal;      // what the verdict rests on (VerdictSeal); empty when unchecked
    bool operator==(const HallEntry&) const = default;
};

constexpr std::size_t kHallSize = 10;

// The longest version a verdict names, and the bytes a version may hold.
constexpr std::size_t kMostVersionBytes = 32;
bool IsVersionName(std::string_view version);

// Puts the round in its place: score high to low, and among equal scores the older
// round (by `when`) first, so a round tying a kept one goes after it and a round tying
// the tenth stays out. The round's name is cleaned. Returns the round's index, or
// nothing when it does not make the table; the entries it pushes out of the ten are
// added to `dropped`, whose replays the caller then removes.
std::optional<std::size_t> OfferRound(std::vector<HallEntry>& table, HallEntry round,
                                      std::vector<HallEntry>& dropped);

// The seal's length: a SHA-256 in hexadecimal.
constexpr std::size_t kSealDigits = 64;

// The file's bytes, in the present form. Entries are expected as OfferRound keeps them;
// the written form of a table ParseHallTable gave back from the present form is the
// bytes it read.
std::string FormatHallTable(const std::vector<HallEntry>& table);

// The table of a file's bytes, in either form. Throws HallFormatError, naming the line
// and what is wrong, for anything the game does not write: another mark, a field count
// other than nine (eight in the first form), a count outside 0..2147483647 or not in
// plain digits, an impossible date, an unknown verdict or one whose version or seal is
// missing (or present while unchecked), a name that cleaning would change, a replay
// name IsHallReplayName refuses or that two entries share, entries out of order, more
// than kHallSize entries. An entry of the first form comes back unchecked, and its name
// cleaned (that form let bidirectional controls through).
std::vector<HallEntry> ParseHallTable(std::string_view bytes);

// The most rounds ending in one second that each get a replay name of their own.
constexpr int kMostReplaysASecond = 9999;

// The replay name of the `number`-th round (from 1) ending in the second `when`:
// "20261216-140501.rep" for the first (UTC), "20261216-140501-2.rep" for the second,
// and so on up to kMostReplaysASecond.
std::string HallReplayName(std::int64_t when, int number);

// The replay names the table makes (HallReplayName), whatever their date. Every other
// name is refused: the name comes from a file and becomes part of a path, so nothing
// with '/', "..", a leading '.' or anything else may pass.
bool IsHallReplayName(std::string_view name);

} // namespace dorobera
