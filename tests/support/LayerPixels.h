#pragma once
// Probes of a layer's pixels: how many are lit or of a color, the box and the colors of
// what is lit, and whether a picture or a text drawn apart shows on the layer as it should.

#include "drawing/Canvas.h"
#include "drawing/Color.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>

namespace dorobera::test {

constexpr std::uint32_t kBlack = 0x000000;

// Paints the whole layer black, as the frame's clear does.
inline void ClearBlack(Canvas& layer) {
    layer.SetBrushColor(kBlack);
    layer.SetBrushStyle(BrushStyle::Solid);
    layer.Rectangle(-1, -1, layer.Width() + 1, layer.Height() + 1);
}

inline int CountPixels(const Canvas& layer, std::uint32_t color) {
    int n = 0;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            n += layer.Pixel(x, y) == color;
    return n;
}

// The pixels that are not black; with a `step`, only those of every step-th row and
// column, for a quick look.
inline int CountLit(const Canvas& layer, int step = 1) {
    int lit = 0;
    for (int y = 0; y < layer.Height(); y += step)
        for (int x = 0; x < layer.Width(); x += step)
            lit += layer.Pixel(x, y) != kBlack;
    return lit;
}

// The smallest box around what is lit, its edges included; nothing lit gives an empty one.
struct Box {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    bool operator==(const Box&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Box& b) {
    return os << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

inline Box LitBox(const Canvas& layer) {
    Box b;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.Pixel(x, y) != kBlack) {
                b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
            }
    return b;
}

inline std::set<std::uint32_t> LitColors(const Canvas& layer) {
    std::set<std::uint32_t> colors;
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.Pixel(x, y) != kBlack) colors.insert(layer.Pixel(x, y));
    return colors;
}

// True when the layer holds every pixel of `picture` with its top-left corner at `at`.
inline bool ShowsPicture(const Canvas& layer, const QImage& picture, QPoint at) {
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            if (layer.Pixel(at.x() + x, at.y() + y) != FromQRgb(picture.pixel(x, y))) return false;
    return true;
}

// Ink of one color compared over an area: how many of its pixels the expected layer has
// there, and at how many pixels the two layers disagree on whether the ink is there.
struct Ink {
    int expected = 0;
    int differing = 0;
};

inline Ink CompareInk(const Canvas& expected, const Canvas& actual, std::uint32_t color,
                      const QRect& area) {
    Ink ink;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const bool want = expected.Pixel(x, y) == color;
            ink.expected += want;
            ink.differing += want != (actual.Pixel(x, y) == color);
        }
    return ink;
}

} // namespace dorobera::test
