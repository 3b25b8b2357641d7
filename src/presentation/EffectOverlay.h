#pragma once
// The effect overlay: shouts, straining texts, points, pierce captions and bursts, hit
// splashes and gas clouds, drawn over the actors of a frame.

namespace dorobera {

struct Game;

// Ages every live effect slot by one frame, draws it on the layers of the game and
// frees it once its life is over. Runs once per frame, after the droppings pass.
void DrawEffects(Game& g);

} // namespace dorobera
