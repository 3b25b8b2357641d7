/*
 * Hands out effect slots in turn.
 */
#include "base/EffectTable.h"

namespace dorobera {

void AddEffect(GameState& g, int x, int y, int kind, std::string_view text) {
    // Advanced before the write, so the cursor rests on the newest effect.
    if (++g.EffCursor > kEffectRing - 1) g.EffCursor = 0;
    const int slot = g.EffCursor;
    g.EffAge[slot] = 1;
    g.EffX[slot] = x;
    g.EffY[slot] = y;
    g.EffKind[slot] = kind;
    g.EffText[slot].assign(text);
}

} // namespace dorobera
