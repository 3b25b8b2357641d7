#pragma once
// What start-up loads before the first event, and what shutdown lets go.

#include <string>

namespace dorobera {

struct Game;
struct RecordFileState;

// The title picture into the three layers, the records, the sprite table, then
// Stopped := true. A step that fails is reported in the error box and start-up goes on
// with the next, so the title and every round always find their sprite table (an
// unloadable sprite stays an empty bitmap that draws nothing) and the game never
// leaves Stopped false before START.
// The records come from the folder `recordsDir` (its save file).
void LoadStartUpFiles(Game& g, const std::string& recordsDir, RecordFileState& recordFile);

// The sprite table alone, each failure reported in the error box: what a round draws with.
void LoadSprites(Game& g);

void FreeSprites(Game& g);

} // namespace dorobera
