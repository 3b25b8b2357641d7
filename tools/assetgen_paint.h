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
QImage Supersampled(QSize size, QSizeF units, Paint paint, int factor = kSupersample) {
    QImage big(size * factor, QImage::Format_RGB32);
    big.fill(Qt::black);
    {
        QPainter p(&big);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(big.width() / units.width(), big.height() / units.height());
        paint(p);
    }
    return big.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A color made lighter (percent above 100) or darker (below 100).
inline QColor Shade(const QColor& c, int percent) {
    return percent >= 100 ? c.lighter(percent) : c.darker(10000 / percent);
}

} // namespace assetgen
