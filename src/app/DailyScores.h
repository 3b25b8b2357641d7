#pragma once
// The daily table for scripts: dorobera --scores --daily.

#include <cstdio>
#include <string>

namespace dorobera {

// The table read without the lock and without writing anything. Prints one line a round
// under the header "day, kind, score, combo, pierce, replay file" (the replay's path as
// EscapedField gives it, empty for a practice round), oldest day first. Says on `err` why
// a table that is there cannot be read. Returns the exit status.
int PrintDailyScores(const std::string& recordsDir, std::FILE* out, std::FILE* err);

} // namespace dorobera
