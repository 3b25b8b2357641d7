#pragma once
// Points, the combo multiplier and its window.

namespace dorobera {

struct Game;
struct GameState;

// Pays points × the current combo for a destroyed car at (x, y) and raises the combo.
void AwardPoints(Game& g, int x, int y, int points);

// Once per tick, after the frame: the combo falls back to 1 when its window closes.
void ComboCountdown(GameState& g);

} // namespace dorobera
