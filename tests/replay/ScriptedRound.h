#pragma once
// A round played as the window plays it, with nobody at the window: a clock stepped by
// the game timer's interval, the game's own random generator, the recorder listening,
// and the player's input from a script. What the golden replays are recorded with.

#include "replay/ReplayFile.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>

namespace dorobera {
struct Game;
}

namespace dorobera::test {

struct RoundScript {
    std::uint32_t seed = 1;
    std::optional<DayDate> day;  // the daily round of that day; an ordinary round without
    int frameCountAtStart = 601; // where the title parks the frame counter
    // Input codes (ReplayCode) by the game-timer event they come before, from 0.
    std::multimap<int, std::uint8_t> inputs;
    // Milliseconds before each event; by default the timer's 60 ms with a late and an
    // early event now and then, so some events miss their tick.
    std::function<double(int event)> interval;
};

// Presses the button at `at` and lets go `hold` events later.
void Drop(RoundScript& script, int at, int hold, int button = 0);

struct PlayedRound {
    Replay replay;
    int droppings = 0;     // droppings that fell in the round
    int mostLiveDrops = 0; // the most droppings on the field at once
};

// Plays the round to its end (START in the script keeps recording, where the window
// would start a new recording), with the sprites of `dataDir`.
PlayedRound PlayScriptedRound(const RoundScript& script, const std::string& dataDir);

// The rounds kept under tests/replay/data/, by name: quiet, pierce, gas, restart, busy.
RoundScript GoldenScript(const std::string& name);

} // namespace dorobera::test
