#pragma once
// Painting helpers shared by the picture makers.

#include <QColor>
#include <QImage>
#include <QPainter>

namespace assetgen {

// Pictures are painted this many times larger with antialiasing and shrunk by
// area averaging, so edges fade instead of stepping.
inline constexpr int kSupersample = 8;

template <typename Paint>
QImage SupersampledOn(QImage::Format format, Qt::GlobalColor ground, QSize size, QSizeF units,
                      Paint paint, int factor = kSupersample) {
    QImage big(size * factor, format);
    big.fill(ground);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(big.width() / units.width(), big.height() / units.height());
        paint(p);
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// On black, the game's transparent color.
template <typename Paint>
QImage Supersampled(QSize size, QSizeF units, Paint paint, int factor = kSupersample) {
    return SupersampledOn(QImage::Format_RGB32, Qt::black, size, units, paint, factor);
}

// On real transparency, for pictures the desktop lays over its own background.
template <typename Paint>
QImage SupersampledClear(QSize size, QSizeF units, Paint paint, int factor = kSupersample) {
    return SupersampledOn(QImage::Format_ARGB32_Premultiplied, Qt::transparent, size, units, paint,
                          factor)
        .convertToFormat(QImage::Format_ARGB32);
}

// A color made lighter (percent above 100) or darker (below 100).
inline QColor Shade(const QColor& c, int percent) {
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / percent);
}

} // namespace assetgen
