#pragma once
// Solid ellipses painted together. A gas cloud is a hundred and more large puffs piled on
// one another; drawn one by one, most of their pixels are painted several times over.
// Painted row by row from the last ellipse back to the first, every pixel is written once,
// to its final color.

#include "drawing/EllipseRows.h"
#include "drawing/Ground.h"
#include "drawing/PixelRows.h"

#include <span>

namespace dorobera {

// Paints the ellipses, each over the ones before it, and records in `ground` where they
// reached: the same pixels as filling the EllipseRow runs of one ellipse after another.
void PaintPuffs(const PixelRows& rows, Ground& ground, std::span<const SolidEllipse> ellipses);

} // namespace dorobera
