#pragma once
// A fingerprint of the picture on the field, so a replay can tell that the round ended on
// the very screen it was recorded with.

#include <cstdint>

namespace dorobera {

class Canvas;

// FNV-1a 64 over the layer's pixels, row by row from the top left, each pixel as its
// red, green and blue bytes.
std::uint64_t FrameHash(const Canvas& layer);

} // namespace dorobera
