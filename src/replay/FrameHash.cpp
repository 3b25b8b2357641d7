/*
 * Hashes a layer's colours into one number, leaving out the fourth byte of each pixel.
 */
#include "replay/FrameHash.h"

#include "drawing/Canvas.h"
#include "replay/ReplayFile.h"

namespace dorobera {

std::uint64_t FrameHash(const Canvas& layer) {
    const QImage& image = layer.Image();
    // Hashing no bytes returns the starting value, which the pixels' hashes then carry on from.
    std::uint64_t hash = Fnv1a64({});
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const char rgb[3] = {char(qRed(row[x])), char(qGreen(row[x])), char(qBlue(row[x]))};
            hash = Fnv1a64({rgb, 3}, hash);
        }
    }
    return hash;
}

} // namespace dorobera
