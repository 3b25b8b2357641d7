#pragma once
// Angle and offset arithmetic of the floating effects. Angles are whole degrees turned
// into radians with 3.1415 rather than pi, and offsets are cut toward zero: the spray
// patterns depend on both, so they are kept exactly.

#include <cmath>

namespace dorobera {

struct Offset {
    int dx;
    int dy;
};

inline double EffectRadians(int degrees) {
    return degrees * 3.1415 / 180.0;
}

// y points down, so a positive sine lies below the anchor.
inline Offset EffectOffset(int degrees, int radius) {
    const double rad = EffectRadians(degrees);
    return {static_cast<int>(std::cos(rad) * radius), static_cast<int>(std::sin(rad) * radius)};
}

} // namespace dorobera
