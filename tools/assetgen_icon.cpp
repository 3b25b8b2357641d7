// The game's icon: a dropping on its way down onto a red car, the moment every
// round is about. From 32 pixels up it is the sprites' own painters, larger;
// below that their details would melt into mud, so a plainer drawing with thick
// outlines and few colors takes over.
#include "assetgen.h"
#include "assetgen_paint.h"

#include <QPolygonF>

namespace assetgen {

namespace {

const QColor kCarRed(0xe8, 0x3a, 0x30);

// The large icon in 256 units.
void PaintDetailedIcon(QPainter& p) {
    // Speed streaks above the dropping, so it reads as falling, not parked.
    p.setPen(QPen(QColor(0x9c, 0xb4, 0xcc, 220), 7, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(70, 6), QPointF(70, 44));
    p.drawLine(QPointF(186, 4), QPointF(186, 52));
    p.drawLine(QPointF(204, 30), QPointF(204, 66));

    // A little gap between the dropping and the roof: the icon is the moment
    // before the hit.
    p.save();
    p.translate(128 - 32 * 1.5, 2);
    p.scale(1.5, 1.5);
    PaintDropping(p);
    p.restore();

    p.save();
    p.translate(128 - 16.2 * 6.6, 255 - 29.6 * 6.6);
    p.scale(6.6, 6.6);
    PaintCar(p, kCarRed);
    p.restore();
}

// The small icon in 16 units: two shapes, each one solid color inside a dark rim.
void PaintPlainIcon(QPainter& p) {
    const QColor rimBrown(0x3e, 0x1e, 0x0a);
    const QColor brown(0xa8, 0x66, 0x2e);
    p.setPen(QPen(rimBrown, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(brown);
    // Tip first, bottom coil last, so each coil's rim marks it off from the one above.
    p.drawPolygon(QPolygonF({{6.6, 3.0}, {9.8, 0.5}, {9.8, 3.0}}));
    p.drawRoundedRect(QRectF(5.0, 2.6, 6.0, 3.0), 1.3, 1.3);
    p.drawRoundedRect(QRectF(3.4, 5.0, 9.2, 3.2), 1.4, 1.4);

    const QColor rimRed(0x6a, 0x10, 0x0c);
    p.setPen(QPen(rimRed, 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(kCarRed);
    p.drawPolygon(QPolygonF({{0.9, 14.0},
                             {0.9, 11.6},
                             {4.2, 11.0},
                             {5.6, 9.2},
                             {10.2, 9.2},
                             {11.8, 11.0},
                             {15.1, 11.6},
                             {15.1, 14.0}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xf0, 0xff));
    p.drawRect(QRectF(6.0, 10.0, 4.0, 1.2));
    p.setBrush(QColor(0x2b, 0x2b, 0x31));
    p.drawEllipse(QPointF(4.4, 14.2), 1.6, 1.6);
    p.drawEllipse(QPointF(11.6, 14.2), 1.6, 1.6);
    // A light hub keeps the wheels from vanishing on a dark panel.
    p.setBrush(QColor(0xb8, 0xbe, 0xc8));
    p.drawEllipse(QPointF(4.4, 14.2), 0.6, 0.6);
    p.drawEllipse(QPointF(11.6, 14.2), 0.6, 0.6);
}

} // namespace

QImage MakeIcon(int size) {
    if (size < kDetailedIconSize) return SupersampledClear({size, size}, {16, 16}, PaintPlainIcon);
    return SupersampledClear({size, size}, {256, 256}, PaintDetailedIcon);
}

} // namespace assetgen
