/*
 * Sorts pixels by fixed channel thresholds and scans regions of a screenshot with those tests.
 * Counting, centring and bounding share one scan, which cuts the area to the image and hands each
 * match to a small callback. The run measure and the two image comparisons walk the pixels
 * themselves. Nothing is kept between calls.
 */
#include "Pixels.h"

#include <algorithm>
#include <cstdlib>

namespace e2e {

namespace {

// Spread between the strongest and weakest channel: 0 for a grey, 110 for (200, 120, 90).
int Saturation(QRgb c) {
    const int hi = std::max({qRed(c), qGreen(c), qBlue(c)});
    const int lo = std::min({qRed(c), qGreen(c), qBlue(c)});
    return hi - lo;
}

bool NearlyEqual(QRgb a, QRgb b) {
    // One channel off by 24 still passes, as do all three off by 8.
    constexpr int kTolerance = 24; // summed over the three channels
    return std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
               std::abs(qBlue(a) - qBlue(b)) <=
           kTolerance;
}

template <typename Visit>
void ForEachMatching(const QImage& image, const QRect& area, ColorTest test, Visit visit) {
    // With no overlap the rectangle is empty, its bottom above its top, so the loops visit
    // nothing.
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(image.pixel(x, y))) visit(x, y);
}

} // namespace

bool IsBlack(QRgb c) {
    return qRed(c) < 16 && qGreen(c) < 16 && qBlue(c) < 16;
}
bool IsLight(QRgb c) {
    return qRed(c) >= 190 && qGreen(c) >= 190 && qBlue(c) >= 190;
}
bool IsWhite(QRgb c) {
    return qRed(c) >= 245 && qGreen(c) >= 245 && qBlue(c) >= 245;
}
bool IsColorful(QRgb c) {
    return Saturation(c) >= 90;
}

// The two gaps force red above green above blue, which rules out greys; (120, 80, 40) passes.
bool IsBrown(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return r >= 60 && r <= 230 && g >= 30 && g <= 160 && b <= 100 && r - g >= 25 && g - b >= 15;
}

// The blue limit keeps out white and grey, the red-green limit pure red; (220, 200, 120) passes.
bool IsYellowish(QRgb c) {
    const int r = qRed(c), g = qGreen(c), b = qBlue(c);
    return r >= 180 && g >= 140 && b <= r - 50 && std::abs(r - g) <= 60;
}

int CountPixels(const QImage& image, const QRect& area, ColorTest test) {
    int count = 0;
    ForEachMatching(image, area, test, [&](int, int) { ++count; });
    return count;
}

std::optional<QPoint> CentreOf(const QImage& image, const QRect& area, ColorTest test,
                               int minCount) {
    long long sumX = 0, sumY = 0;
    int count = 0;
    ForEachMatching(image, area, test, [&](int x, int y) {
        sumX += x;
        sumY += y;
        ++count;
    });
    // The zero check guards the divisions below when minCount is 0 or less.
    if (count < minCount || count == 0) return std::nullopt;
    return QPoint(static_cast<int>(sumX / count), static_cast<int>(sumY / count));
}

QRect BoundsOf(const QImage& image, const QRect& area, ColorTest test) {
    QRect bounds;
    // Uniting with the initial null rectangle gives just the first pixel's square.
    ForEachMatching(image, area, test, [&](int x, int y) { bounds |= QRect(x, y, 1, 1); });
    return bounds;
}

int RunLength(const QImage& image, int x0, int y, ColorTest test) {
    int x = x0;
    // Only the right edge is checked, so x0 and y must start inside the image.
    while (x < image.width() && test(image.pixel(x, y)))
        ++x;
    return x - x0;
}

double ShareMatching(const QImage& image, const QPoint& at, const QImage& reference) {
    if (reference.isNull() || reference.width() * reference.height() == 0) return 0.0;
    long long matching = 0;
    for (int y = 0; y < reference.height(); ++y)
        for (int x = 0; x < reference.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (image.rect().contains(p) && NearlyEqual(image.pixel(p), reference.pixel(x, y)))
                ++matching;
        }
    return static_cast<double>(matching) / (reference.width() * reference.height());
}

bool SameInside(const QImage& a, const QImage& b, const QRect& area) {
    const QRect r = area & a.rect() & b.rect();
    // An area reaching outside either image counts as different, not as a smaller comparison.
    if (r != area) return false;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y)) return false;
    return true;
}

} // namespace e2e
