#pragma once
// The charge machine: the mouse handlers only record what the player did; the steps
// run once per tick and turn it into shouts, cues and droppings.

#include "base/MouseButton.h"

namespace dorobera {

struct Game;

// Both act in every state of the game, round or not.
void cgMouseDown(Game& g, MouseButton button);
void cgMouseUp(Game& g, MouseButton button);

void ChargingStep(Game& g); // while charging: the charge grows, with a groan now and then
void ReleaseStep(Game& g);  // the tick after the release: shout, cue, dropping
void CoolingStep(Game& g);  // the gauge drains
void SpawnDrop(Game& g);

} // namespace dorobera
