/*
 * Fills the picture layers, the records and the sprite table from disk. Each load runs inside
 * Reported, which turns a std::exception into an error box, so a failure ends that step alone.
 */
#include "app/StartUp.h"

#include "base/Assets.h"
#include "base/Errors.h"
#include "drawing/Game.h"
#include "records/RecordFile.h"

#include <exception>

namespace dorobera {

namespace {

std::string PathOf(const Game& g, const char* relative) {
    return g.DataDir + relative;
}

template <typename Step> void Reported(Game& g, Step step) {
    try {
        step();
    } catch (const std::exception& e) {
        g.host.dialogs.ShowError(MessageOf(e));
    }
}

void LoadTitlePicture(Game& g) {
    // Loaded before any layer is assigned, so a picture that fails to load leaves all three as
    // they were.
    const Bitmap picture = Bitmap::Load(PathOf(g, kTitlePicture));
    g.cg.Assign(picture);
    g.bak.Assign(picture);
    g.bak2.Assign(picture);
}

void LoadSprite(Game& g, int i) {
    // Emptied first, so a failed load leaves no earlier picture behind; slots past kSpritePictures
    // stay empty.
    g.Sprites[i] = Bitmap();
    if (i < int(std::size(kSpritePictures)))
        Reported(g, [&] { g.Sprites[i] = Bitmap::Load(PathOf(g, kSpritePictures[i])); });
    g.Sprites[i].MakeTransparent();
}

} // namespace

void LoadStartUpFiles(Game& g, const std::string& recordsDir, RecordFileState& recordFile) {
    Reported(g, [&] { LoadTitlePicture(g); });
    Reported(g, [&] { LoadRecord(recordsDir, g.my, recordFile); });
    LoadSprites(g);
    g.Stopped = true;
}

void LoadSprites(Game& g) {
    for (int i = 0; i < kSpriteCount; ++i)
        LoadSprite(g, i);
}

void FreeSprites(Game& g) {
    for (Bitmap& b : g.Sprites)
        b = Bitmap();
}

} // namespace dorobera
