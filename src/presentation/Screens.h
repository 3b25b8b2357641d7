#pragma once
// The two still screens drawn straight onto the field: the title lettering typing
// itself in, and the round-end texts over the round's last frame.

namespace dorobera {

struct Game;

// One title step per event of the title timer. A lettering picture that cannot be
// loaded throws GameError after the counter has moved on, so later steps stay on time.
void Timer1Timer(Game& g);

// False once the last lettering step has come and gone: the title then only waits.
bool TitleStillTyping(const Game& g);

// Ends the round, then draws TIME UP, the score and the hi-score.
void ShowTimeUp(Game& g);

} // namespace dorobera
