// The three sprites of a round: the car, the boy at his pipe and the dropping.
// Each is painted large with antialiasing and shrunk, which gives soft edges at
// sprite size; the ground stays pure black because black is the transparent
// color and the color that adds nothing when a sprite is OR-copied.
#include "assetgen.h"
#include "assetgen_paint.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <algorithm>

namespace assetgen {

namespace {

void PaintWheel(QPainter& p, QPointF centre, const QColor& body) {
    p.setPen(Qt::NoPen);
    p.setBrush(Shade(body, 45));
    p.drawEllipse(centre, 5.3, 5.3); // the wheel arch
    // Tyres are very dark grey, never black: black would be transparent.
    p.setBrush(QColor(0x2b, 0x2b, 0x31));
    p.drawEllipse(centre, 4.4, 4.4);
    QRadialGradient rim(centre - QPointF(0.6, 0.6), 2.6);
    rim.setColorAt(0, QColor(0xf2, 0xf4, 0xf8));
    rim.setColorAt(1, QColor(0x8c, 0x92, 0x9c));
    p.setBrush(rim);
    p.drawEllipse(centre, 2.3, 2.3);
    p.setBrush(QColor(0x55, 0x5a, 0x64));
    p.drawEllipse(centre, 0.8, 0.8);
}

} // namespace

void PaintCar(QPainter& p, const QColor& body) {
    p.save();
    const QPolygonF shell({{2.0, 24.5},
                           {1.4, 17.5},
                           {2.8, 14.6},
                           {8.0, 13.4},
                           {11.6, 6.9},
                           {20.2, 6.9},
                           {24.8, 12.9},
                           {29.2, 14.0},
                           {31.0, 16.6},
                           {31.0, 23.6},
                           {29.4, 24.8}});
    QLinearGradient paint(0, 7, 0, 25);
    paint.setColorAt(0.0, Shade(body, 135));
    paint.setColorAt(0.45, body);
    paint.setColorAt(1.0, Shade(body, 60));
    p.setPen(QPen(Shade(body, 40), 0.9, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(paint);
    p.drawPolygon(shell);

    QLinearGradient glass(0, 7.5, 0, 13.5);
    glass.setColorAt(0, QColor(0xe8, 0xfa, 0xff));
    glass.setColorAt(1, QColor(0x6c, 0xb8, 0xe0));
    p.setPen(QPen(Shade(body, 45), 0.6));
    p.setBrush(glass);
    p.drawPolygon(QPolygonF({{9.4, 13.4}, {12.4, 8.3}, {15.4, 8.3}, {15.4, 13.4}}));
    p.drawPolygon(QPolygonF({{16.9, 13.4}, {16.9, 8.3}, {19.6, 8.3}, {23.4, 13.4}}));

    // A light stripe along the flank and the door seam sell the bodywork.
    p.setPen(QPen(Shade(body, 160), 0.9, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(3.6, 16.4), QPointF(28.8, 16.4));
    p.setPen(QPen(Shade(body, 55), 0.6));
    p.drawLine(QPointF(16.2, 14.0), QPointF(16.2, 21.8));
    p.drawLine(QPointF(18.0, 17.6), QPointF(19.6, 17.6));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc9, 0xcd, 0xd4)); // bumpers
    p.drawRoundedRect(QRectF(1.2, 21.2, 3.0, 2.2), 0.8, 0.8);
    p.drawRoundedRect(QRectF(28.4, 21.2, 3.0, 2.2), 0.8, 0.8);
    p.setBrush(QColor(0xff, 0xf0, 0x8a)); // headlight
    p.drawEllipse(QRectF(29.4, 16.8, 1.8, 2.4));
    p.setBrush(QColor(0xff, 0x6a, 0x2a)); // tail light
    p.drawRect(QRectF(1.5, 16.6, 1.4, 2.6));

    PaintWheel(p, {8.2, 24.2}, body);
    PaintWheel(p, {24.6, 24.2}, body);
    p.restore();
}

void PaintBoy(QPainter& p) {
    p.save();
    const QColor metalDark(0x3c, 0x5a, 0x66);
    auto metal = [&](double x0, double x1) {
        QLinearGradient g(x0, 0, x1, 0);
        g.setColorAt(0.0, metalDark);
        g.setColorAt(0.3, QColor(0xc8, 0xe6, 0xee));
        g.setColorAt(0.55, QColor(0x7c, 0xa8, 0xb6));
        g.setColorAt(1.0, metalDark);
        return g;
    };
    const QPen rimPen(QColor(0x24, 0x36, 0x40), 0.7);

    // The pipe he sits on; its mouth is where every dropping starts its fall.
    p.setPen(rimPen);
    p.setBrush(metal(10.5, 21.5));
    p.drawRect(QRectF(10.5, 24.0, 11.0, 16.5));
    p.setBrush(metal(8.4, 23.6));
    p.drawRoundedRect(QRectF(8.4, 34.2, 15.2, 4.2), 1.2, 1.2);
    p.setBrush(metal(5.6, 26.4));
    p.drawRoundedRect(QRectF(5.6, 21.4, 20.8, 4.0), 2.0, 2.0);

    // Shirt: red and white stripes under the arms.
    QPainterPath torso;
    torso.addRoundedRect(QRectF(8.6, 14.6, 14.8, 8.6), 3.6, 3.6);
    p.setPen(QPen(QColor(0x7a, 0x12, 0x18), 0.7));
    p.setBrush(QColor(0xf0, 0x34, 0x3c));
    p.drawPath(torso);
    p.save();
    p.setClipPath(torso);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0xf4, 0xe8));
    for (double y = 16.4; y < 23.0; y += 2.8)
        p.drawRect(QRectF(8.0, y, 16.0, 1.2));
    p.restore();

    // Arms bracing on the collar of the pipe.
    const QColor skin(0xff, 0xd0, 0xa4);
    const QColor skinEdge(0xb8, 0x7a, 0x52);
    p.setPen(QPen(QColor(0xf0, 0x34, 0x3c), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(9.6, 16.6), QPointF(7.4, 20.2));
    p.drawLine(QPointF(22.4, 16.6), QPointF(24.6, 20.2));
    p.setPen(QPen(skinEdge, 0.6));
    p.setBrush(skin);
    p.drawEllipse(QPointF(7.0, 21.6), 2.1, 1.8);
    p.drawEllipse(QPointF(25.0, 21.6), 2.1, 1.8);

    // Head, straining.
    p.setPen(QPen(skinEdge, 0.7));
    p.setBrush(skin);
    p.drawEllipse(QPointF(16.0, 9.4), 8.0, 7.4);
    p.drawEllipse(QPointF(8.0, 10.2), 1.5, 2.0); // ears
    p.drawEllipse(QPointF(24.0, 10.2), 1.5, 2.0);
    QPainterPath hair;
    hair.moveTo(8.2, 9.0);
    hair.cubicTo(7.6, 2.6, 12.0, 1.0, 16.0, 1.4);
    hair.cubicTo(20.0, 1.0, 24.4, 2.6, 23.8, 9.0);
    hair.lineTo(22.2, 6.4);
    hair.lineTo(20.0, 7.6);
    hair.lineTo(18.0, 5.6);
    hair.lineTo(15.6, 7.2);
    hair.lineTo(13.2, 5.6);
    hair.lineTo(11.0, 7.6);
    hair.lineTo(9.6, 6.2);
    hair.closeSubpath();
    p.setPen(QPen(QColor(0x2e, 0x18, 0x0c), 0.6));
    p.setBrush(QColor(0x6a, 0x3c, 0x1c));
    p.drawPath(hair);
    // A tuft sticking up, so he reads as a boy even at sprite size.
    p.drawPolygon(QPolygonF({{14.6, 2.0}, {16.4, -0.2}, {17.4, 2.0}}));

    // The face sits on whole pixels so it stays crisp at sprite size.
    const QPen eyePen(QColor(0x30, 0x1c, 0x14), 1.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(eyePen);
    p.setBrush(Qt::NoBrush);
    p.drawPolyline(QPolygonF({{10.5, 7.5}, {12.5, 9.5}, {10.5, 11.5}})); // > <
    p.drawPolyline(QPolygonF({{21.5, 7.5}, {19.5, 9.5}, {21.5, 11.5}}));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xff, 0x80, 0x90, 150));
    p.drawRect(QRectF(9.0, 12.0, 3.0, 1.0));
    p.drawRect(QRectF(20.0, 12.0, 3.0, 1.0));
    p.setBrush(QColor(0x8a, 0x20, 0x24)); // clenched mouth, teeth showing
    p.drawRect(QRectF(13.0, 12.0, 6.0, 4.0));
    p.setBrush(QColor(0xff, 0xff, 0xf4));
    p.drawRect(QRectF(14.0, 13.0, 4.0, 2.0));
    p.setBrush(QColor(0xc8, 0xb8, 0xb0));
    p.drawRect(QRectF(16.0, 13.0, 0.5, 2.0));

    QPainterPath sweat;
    sweat.moveTo(27.4, 3.0);
    sweat.cubicTo(26.0, 5.6, 25.8, 6.8, 27.4, 7.0);
    sweat.cubicTo(29.0, 6.8, 28.8, 5.6, 27.4, 3.0);
    p.setPen(QPen(QColor(0x2a, 0x6e, 0xc0), 0.5));
    p.setBrush(QColor(0x9c, 0xdc, 0xff));
    p.drawPath(sweat);
    p.restore();
}

void PaintDropping(QPainter& p) {
    p.save();
    const QPen outline(QColor(0x3e, 0x1e, 0x0a), 2.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    auto tier = [&](const QRectF& r, double radius) {
        QLinearGradient g(0, r.top(), 0, r.bottom());
        g.setColorAt(0.0, QColor(0xc0, 0x80, 0x44));
        g.setColorAt(0.5, QColor(0x9a, 0x5c, 0x2a));
        g.setColorAt(1.0, QColor(0x6c, 0x3a, 0x16));
        p.setPen(outline);
        p.setBrush(g);
        p.drawRoundedRect(r, radius, radius);
        // A wet shine on the upper left of each coil.
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xf0, 0xc8, 0x96, 200));
        p.drawEllipse(QRectF(r.left() + r.width() * 0.14, r.top() + r.height() * 0.18,
                             r.width() * 0.22, r.height() * 0.24));
    };
    tier(QRectF(3.0, 41.0, 58.0, 20.5), 10.0);
    // Each coil sits a little off the one below, as if squeezed out by hand.
    tier(QRectF(9.0, 28.0, 44.0, 16.5), 8.2);
    tier(QRectF(17.8, 16.5, 30.0, 14.0), 7.0);

    // The curl on top, leaning over like a soft-serve tip.
    QPainterPath tip;
    tip.moveTo(23.6, 19.0);
    tip.cubicTo(23.0, 12.0, 30.0, 10.6, 33.0, 6.2);
    tip.cubicTo(34.4, 4.0, 36.0, 2.4, 39.2, 1.6);
    tip.cubicTo(38.0, 4.4, 38.6, 7.0, 40.6, 10.0);
    tip.cubicTo(42.4, 13.0, 42.2, 16.4, 41.0, 19.0);
    tip.closeSubpath();
    QLinearGradient g(0, 2, 0, 19);
    g.setColorAt(0.0, QColor(0xc8, 0x88, 0x4a));
    g.setColorAt(1.0, QColor(0x94, 0x56, 0x26));
    p.setPen(outline);
    p.setBrush(g);
    p.drawPath(tip);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf0, 0xc8, 0x96, 200));
    p.drawEllipse(QRectF(28.6, 10.0, 3.4, 5.0));
    p.restore();
}

QImage MakeCarSprite() {
    return Supersampled({32, 32}, {32, 32},
                        [](QPainter& p) { PaintCar(p, QColor(0xe8, 0x3a, 0x30)); });
}

QImage MakeBoySprite() {
    return Supersampled({32, 40}, {32, 40}, [](QPainter& p) { PaintBoy(p); });
}

QImage MakeDroppingSprite() {
    // Stretched from 8 to 300 pixels with no smoothing: a larger master keeps
    // the biggest droppings from turning blocky.
    return Supersampled({128, 128}, {64, 64}, [](QPainter& p) { PaintDropping(p); });
}

} // namespace assetgen
