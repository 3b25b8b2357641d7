/*
 * Pays for destroyed cars and keeps the combo alive between them through the shared ComboTimer.
 */
#include "gameplay/Scoring.h"

#include "base/EffectTable.h"
#include "drawing/Game.h"

#include <algorithm>
#include <string>

namespace dorobera {

constexpr int kComboWindow = 50;

void AwardPoints(Game& g, int x, int y, int points) {
    // Uses the combo before it is raised: 2 points at combo 3 pay 6, then the combo is 4.
    const int total = points * g.my.Combo;
    AddEffect(g, x - 30 + g.Random(60), y - 10, kPoints, std::to_string(total) + "Pt.");
    g.my.Score += total;
    if (++g.my.Combo > g.my.MaxCombo) g.my.MaxCombo = g.my.Combo;
    g.Tally.bestCombo = std::max(g.Tally.bestCombo, g.my.Combo);
    g.ComboTimer = kComboWindow;
}

void ComboCountdown(GameState& g) {
    if (--g.ComboTimer <= 0) {
        g.my.Combo = 1;
        g.ComboTimer = 0;
    }
}

} // namespace dorobera
