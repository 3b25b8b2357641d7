#pragma once
// Enter on the main window offers to reset the records.

#include "base/GameState.h"
#include "base/Host.h"

namespace dorobera {

constexpr int kEnterKey = 13;

// Runs on every key-down that reaches the main window; only Enter does anything. A
// confirmed reset clears the hi-score, the play count and the best combo, while the best
// pierce chain and the reserved fields stay. The file changes at the next save only.
void FormKeyDown(int key, tmy& my, CueSink& sound, Dialogs& dialogs);

} // namespace dorobera
