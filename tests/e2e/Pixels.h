#pragma once
// Reading a screenshot the way a player's eye would: kinds of color in a region.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

namespace e2e {

using ColorTest = bool (*)(QRgb);

bool IsBlack(QRgb c);
bool IsLight(QRgb c);     // head-up texts in either blink phase
bool IsWhite(QRgb c);     // the round-end texts
bool IsColorful(QRgb c);  // strongly saturated, as every color of the charge gauge is
bool IsBrown(QRgb c);     // a dropping
bool IsYellowish(QRgb c); // a gas cloud

// The rectangle is cut to the image.
int CountPixels(const QImage& image, const QRect& area, ColorTest test);
// Centre of the matching pixels, when there are at least minCount of them.
std::optional<QPoint> CentreOf(const QImage& image, const QRect& area, ColorTest test,
                               int minCount);
// Bounding box of the matching pixels (empty when none match).
QRect BoundsOf(const QImage& image, const QRect& area, ColorTest test);
// How far along row y, from x0 rightwards, the matching pixels run without a break.
int RunLength(const QImage& image, int x0, int y, ColorTest test);
// Share of the reference's pixels that the image shows, nearly unchanged, with the
// reference's top-left corner at `at` (parts outside the image count as misses).
double ShareMatching(const QImage& image, const QPoint& at, const QImage& reference);
// True when the images agree on every pixel of the area.
bool SameInside(const QImage& a, const QImage& b, const QRect& area);

} // namespace e2e
