#pragma once
// Everything one running game owns: the state, the drawing layers, the sprites and
// the way out to the host. The window builds one; tests build their own.

#include "records/RecordFile.h"
#include "render/Bitmap.h"
#include "render/Canvas.h"
#include "render/Unit2.h"
#include "shell/GameState.h"
#include "shell/Host.h"

#include <array>
#include <string>

namespace dorobera {

struct Game : GameState {
    explicit Game(Host& h) : host(h) {}

    Host& host;
    std::string ProgramDir;     // the folder of the program, UTF-8, no trailing slash
    RecordFileState RecordFile; // what start-up learned about the save file, for the save

    Canvas cg;      // the visible play field
    Canvas bak;     // glowing layer: bursts, splashes, combo bar
    Canvas bak2;    // glowing layer: gas clouds
    Bitmap moji_cg; // the title lettering picture loaded last
    std::array<Bitmap, kSpriteCount> Sprites;
    TForm2 Form2; // carries the effect renderer

    int Random(int n) { return host.rng.Random(n); }
    void PlaySound(int channel, std::string_view name) { host.sound.PlaySound(channel, name); }
};

// The one writer of the effect table: a ring over slots 0..49 that overwrites the
// next slot whether or not it is still live.
void AddEffect(GameState& g, int x, int y, int kind, std::string_view text);

} // namespace dorobera
