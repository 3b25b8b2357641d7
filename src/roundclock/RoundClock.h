#pragma once
// The round: START, the game timer paced by the wall clock, the tick and the end.

namespace dorobera {

struct Game;

void Timer3Timer(Game& g); // every event of the game timer
void GameTick(Game& g);
void Button1Click(Game& g); // START, at any time

} // namespace dorobera
