#pragma once
// Everything one running game owns: the state, the drawing layers, the sprites and
// the way out to the host. The window builds one; tests build their own.

#include "base/GameState.h"
#include "base/Host.h"
#include "drawing/Bitmap.h"
#include "drawing/Canvas.h"
#include "drawing/TextCache.h"

#include <array>
#include <string>

namespace dorobera {

struct Game : GameState {
    explicit Game(Host& h) : host(h) {}

    Host& host;
    std::string DataDir; // the folder that holds cg/ and dat/, UTF-8, no trailing slash

    TextCache texts;    // the texts and fonts of the three layers, kept from frame to frame
    Canvas cg{texts};   // the visible play field
    Canvas bak{texts};  // glowing layer: bursts, splashes, combo bar
    Canvas bak2{texts}; // glowing layer: gas clouds
    Bitmap moji_cg;     // the title lettering picture loaded last
    std::array<Bitmap, kSpriteCount> Sprites;
    // Where the traffic (whether a car comes at a tick, its side, its height) is drawn
    // from: the game's one generator unless a round of its own terms sets another.
    RandomSource* traffic = nullptr;

    int Random(int n) { return host.rng.Random(n); }
    int TrafficRandom(int n) { return traffic ? traffic->Random(n) : host.rng.Random(n); }
    void PlaySound(SoundCue cue) { host.sound.PlaySound(cue); }
};

} // namespace dorobera
