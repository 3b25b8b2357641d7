#pragma once
// One frame of a round, rebuilt from nothing: clear, actors, effects, gauge, combo bar,
// the boy, the head-up display, then the glowing layers ORed onto the field.

namespace dorobera {

struct Game;

void StepFrame(Game& g);

void ClearLayers(Game& g);
void DrawChargeGauge(Game& g);
void DrawComboBar(Game& g);
void DrawBoy(Game& g);
void DrawHeadUpDisplay(Game& g); // also raises HiScore to Score
void ComposeLayers(Game& g);

// The gauge's fill color for a charge in the given blink phase.
unsigned GaugeFill(int charge, bool oddFrame);

} // namespace dorobera
