/*
 * Finds an ellipse's run of pixels in a row by solving its equation at the row's centre, and
 * tabulates half-widths for circles through that same function.
 */
#include "drawing/EllipseRows.h"

#include <algorithm>
#include <cmath>

namespace dorobera {

// The box must not be empty, as its half-height divides.
bool EllipseRow(const SolidEllipse& e, int y, int width, int& left, int& right) {
    const double cx = (e.x1 + e.x2) / 2.0, cy = (e.y1 + e.y2) / 2.0;
    const double rx = (e.x2 - e.x1) / 2.0, ry = (e.y2 - e.y1) / 2.0;
    const double dy = (y + 0.5 - cy) / ry;
    const double span = 1.0 - dy * dy;
    if (span < 0) return false;
    const double half = rx * std::sqrt(span);
    left = std::max(0, int(std::ceil(cx - half - 0.5)));
    right = std::min(width - 1, int(std::floor(cx + half - 0.5)));
    return left <= right;
}

CircleRows::CircleRows() {
    // Radius r takes r entries, so radius 3 starts at 3, after 1 + 2.
    for (int r = 1, at = 0; r <= kMostTabledRadius; at += r, ++r) {
        first_[r] = at;
        for (int k = 0; k < r; ++k) {
            const SolidEllipse e{0, 0, 2 * r, 2 * r, 0};
            int left = 0, right = -1;
            EllipseRow(e, k, 2 * r, left, right);
            // Radius 2, row 0: columns 1 to 2, half-width 1.
            halfWidth_[std::size_t(at + k)] = std::int16_t(right - left + 1) / 2;
        }
    }
}

const CircleRows& CircleRows::Table() {
    static const CircleRows table;
    return table;
}

} // namespace dorobera
