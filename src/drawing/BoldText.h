#pragma once
// Bold in the game's face at every size. The face has no bold of its own, so bold is made
// from its regular outlines the way FreeType's synthetic bold makes it: each hinted glyph
// outline grows by a 24th of the em to the right and upwards, its advance with it, and is
// drawn in one-bit ink. Qt makes the very same bold, but only for the glyphs it keeps as
// bitmaps, up to 63 pixels; larger texts it fills from plain outlines, which leaves them
// regular. Every bold text of the game is drawn here instead, so it is bold at every size
// and has exactly the pixels of Qt's own bold wherever Qt makes one.
//
// Glyphs are laid out one after another at whole pixels, as Qt lays out a text of this
// face. The face is the file Qt draws the game's regular texts from, opened once for the
// process and used under a lock.

#include "drawing/PixelRows.h"

#include <QRgb>
#include <QStringView>
#include <optional>

namespace dorobera {

// The advance of the text in bold at this pixel height; nothing when the face cannot be
// opened, and the painter's own bold is then all there is.
std::optional<int> BoldAdvance(QStringView text, int pixels);

// Draws the text in bold with the left end of its baseline at (x, baseline), clipped to
// the rows, and gives its advance; nothing, with nothing drawn, when the face cannot be
// opened.
std::optional<int> DrawBold(const PixelRows& rows, int x, int baseline, QStringView text,
                            int pixels, QRgb color);

} // namespace dorobera
