#pragma once
// The one writer of the effect table.

#include "base/GameState.h"

#include <string_view>

namespace dorobera {

// A ring over slots 0..49 that overwrites the next slot whether or not it is still live.
void AddEffect(GameState& g, int x, int y, int kind, std::string_view text);

} // namespace dorobera
