#pragma once
// Cars crossing the field and droppings falling through them.

#include "base/GameState.h"

namespace dorobera {

struct Game;

// First free slot from cursor + 1 onwards, wrapping 99 to 0; -1 when every slot is live
// (the cursor then stands where it stood).
int FindFreeSlot(ActorPool& pool, std::int32_t& cursor);

// Forgets where an actor was and how it moved; its counters stay as they were.
void ForgetPlace(TActor& a);

void CarSpawnChance(Game& g);
void SpawnCar(Game& g, int x, int y, int sprite);

void CarPass(Game& g);
void DropPass(Game& g);

// A dropping's full box against the car's box shrunk by 3 pixels, strict comparisons.
bool HitTest(const TActor& drop, const TActor& car);

} // namespace dorobera
