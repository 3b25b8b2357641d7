#pragma once
// The effect renderer. It lives on a form of its own that is never shown.

namespace dorobera {

struct Game;

class TForm2 {
  public:
    // Ages every live effect slot by one frame, draws it on the layers of the game and
    // frees it once its life is over. Runs once per frame, after the droppings pass.
    void DrawEffects(Game& g);
};

} // namespace dorobera
