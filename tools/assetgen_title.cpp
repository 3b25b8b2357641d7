// The title picture: a bright sky, the boy on his pipe at the top centre with a
// dropping on its way down, a town on the horizon and a busy road below. The
// band around the lettering is kept calm (sky and low roofs) so the name reads.
#include "assetgen.h"
#include "assetgen_paint.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>

#include <array>
#include <cstdint>

namespace assetgen {

namespace {

// Heights in the 400 by 300 picture, y growing downwards. The lane middle is halfway between the
// road's top and the picture's bottom: (206 + 300) / 2 = 253.
constexpr double kHorizon = 196.0;
constexpr double kRoadTop = 206.0;
constexpr double kLaneMiddle = 253.0;

// Cheap fixed hash, so the town's lit windows are the same on every build.
std::uint32_t Hash(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x7feb352dU;
    x ^= x >> 15;
    x *= 0x846ca68bU;
    x ^= x >> 16;
    return x;
}

void PaintSky(QPainter& p) {
    QLinearGradient sky(0, 0, 0, kHorizon);
    sky.setColorAt(0.0, QColor(0x2c, 0x6c, 0xd8));
    sky.setColorAt(0.55, QColor(0x78, 0xb8, 0xf0));
    sky.setColorAt(1.0, QColor(0xd8, 0xf0, 0xfa));
    p.fillRect(QRectF(0, 0, 400, kHorizon + 1), sky);

    // The glow's alpha reaches 0 at radius 60, the radius of the ellipse it fills, so no rim shows
    // against the sky.
    QRadialGradient glow(QPointF(346, 46), 60);
    glow.setColorAt(0.0, QColor(0xff, 0xff, 0xe0, 230));
    glow.setColorAt(0.35, QColor(0xff, 0xf4, 0xb0, 120));
    glow.setColorAt(1.0, QColor(0xff, 0xf4, 0xb0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(346, 46), 60, 60);
    p.setBrush(QColor(0xff, 0xf6, 0xc8));
    p.drawEllipse(QPointF(346, 46), 17, 17);
}

void PaintCloud(QPainter& p, QPointF at, double size) {
    struct Puff {
        double dx, dy, r;
    };
    // Offsets and radii are multiples of the cloud's size. At size 15 the puffs reach from 33.75
    // left of the centre to 35.25 right of it.
    static constexpr std::array<Puff, 6> puffs{{{-1.5, 0.35, 0.75},
                                                {-0.6, -0.2, 1.0},
                                                {0.5, -0.45, 1.15},
                                                {1.5, 0.0, 0.85},
                                                {0.4, 0.45, 0.9},
                                                {-0.7, 0.55, 0.8}}};
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xb4, 0xcc, 0xe8)); // shade underneath
    // All shade puffs go down before any white one. Shading puff by puff would lay blue over white
    // neighbours instead of leaving just a lower rim, 3.3 units deep at size 15.
    for (const Puff& puff : puffs)
        p.drawEllipse(at + QPointF(puff.dx * size, puff.dy * size + size * 0.22), puff.r * size,
                      puff.r * size * 0.8);
    p.setBrush(QColor(0xff, 0xff, 0xff));
    for (const Puff& puff : puffs)
        p.drawEllipse(at + QPointF(puff.dx * size, puff.dy * size), puff.r * size,
                      puff.r * size * 0.8);
}

void PaintTown(QPainter& p) {
    // Far row: pale, no windows.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa6, 0xc2, 0xdc));
    double x = -4;
    // The index only feeds the hash; x ends the loop. Each house takes its own keys, one for width
    // (14 to 29) and one for height (14 to 35), and overlaps the next by one unit so no sky shows
    // between them.
    for (int i = 0; x < 404; ++i) {
        const double w = 14 + Hash(i * 3 + 1) % 16;
        const double h = 14 + Hash(i * 3 + 2) % 22;
        p.drawRect(QRectF(x, kHorizon - h, w, h + 1));
        x += w - 1;
    }
    // Near row: darker blocks with rows of windows, some lit.
    x = -6;
    for (int i = 0; x < 406; ++i) {
        const double w = 18 + Hash(i * 5 + 101) % 20;
        const double h = 8 + Hash(i * 5 + 102) % 16;
        const QColor wall = QColor::fromHsv(205 + int(Hash(i * 5 + 103) % 30), 70,
                                            150 + int(Hash(i * 5 + 104) % 40));
        p.setBrush(wall);
        p.drawRect(QRectF(x, kHorizon - h, w, h + 1));
        p.setBrush(Shade(wall, 120));
        p.drawRect(QRectF(x, kHorizon - h, w, 1.2)); // roof edge
        // Even the lowest house, 8 high, gets one row: it starts at 196 - 8 + 3 = 191, under the
        // limit of 193. The tallest, 23 high, gets four, at 176, 181, 186 and 191.
        for (double wy = kHorizon - h + 3; wy < kHorizon - 3; wy += 5)
            for (double wx = x + 3; wx < x + w - 4; wx += 5) {
                // About one window in three is lit, chosen by its position. The wy term keeps the
                // sum positive for windows left of the picture, where wx can be -3; a negative
                // double must not be converted to unsigned.
                const bool lit = Hash(std::uint32_t(wx * 7 + wy * 131)) % 3 == 0;
                p.setBrush(lit ? QColor(0xff, 0xee, 0xa0) : Shade(wall, 70));
                p.drawRect(QRectF(wx, wy, 2.2, 2.4));
            }
        x += w + Hash(i * 5 + 105) % 4;
    }
}

void PaintRoad(QPainter& p) {
    // Pavement with tiles, then the kerb, then the asphalt.
    p.fillRect(QRectF(0, kHorizon, 400, kRoadTop - kHorizon), QColor(0xc8, 0xc0, 0xb4));
    p.setPen(QPen(QColor(0xa8, 0xa0, 0x94), 0.6));
    for (double x = 4; x < 400; x += 12)
        p.drawLine(QPointF(x, kHorizon), QPointF(x - 3, kRoadTop));
    // Drawn after the tile joints, so the kerb covers their lower ends.
    p.fillRect(QRectF(0, kRoadTop - 2.5, 400, 2.5), QColor(0x8a, 0x86, 0x80));

    QLinearGradient asphalt(0, kRoadTop, 0, 300);
    asphalt.setColorAt(0, QColor(0x4c, 0x50, 0x58));
    asphalt.setColorAt(1, QColor(0x3a, 0x3e, 0x46));
    p.fillRect(QRectF(0, kRoadTop, 400, 300 - kRoadTop), asphalt);

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xf4, 0xc8, 0x30)); // centre line, doubled
    p.drawRect(QRectF(0, kLaneMiddle - 2.2, 400, 1.4));
    p.drawRect(QRectF(0, kLaneMiddle + 0.8, 400, 1.4));
    p.setBrush(QColor(0xe8, 0xea, 0xee)); // lane dashes
    // Dashes of 18 repeat every 34, and the lower row is shifted by half that. Each row starts at
    // the middle of its half of the road: (206 + 253) / 2 = 229.5 and (253 + 300) / 2 = 276.5.
    for (double x = -6; x < 400; x += 34) {
        p.drawRect(QRectF(x, 229.5, 18, 1.6));
        p.drawRect(QRectF(x + 17, 276.5, 18, 1.6));
    }
}

void PaintSpeedLines(QPainter& p, double tailX, double y, bool toTheLeft) {
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 110), 1.0, Qt::SolidLine, Qt::RoundCap));
    // The lines trail behind the car, so they run right from the tail of one heading left.
    const double dir = toTheLeft ? 1 : -1;
    for (int i = 0; i < 3; ++i) {
        const double len = 14 - i * 3;
        const double ly = y + i * 5;
        p.drawLine(QPointF(tailX + dir * 3, ly), QPointF(tailX + dir * (3 + len), ly));
    }
}

// A car of the road, 1.5 times sprite size; `y` is where its tyres touch.
void PaintRoadCar(QPainter& p, double x, double y, const QColor& body, bool toTheLeft) {
    constexpr double scale = 1.5;
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x20, 0x22, 0x28, 110)); // shadow on the asphalt
    p.drawEllipse(QRectF(x + 3, y - 3, 32 * scale - 6, 6));
    // In PaintCar the wheels are centred at 24.2 with radius 4.4, so the tyres end at 28.6;
    // scaled, that lands on y.
    p.translate(x, y - 28.6 * scale);
    // PaintCar faces right. Mirroring alone would put the car left of x, so the origin first moves
    // across by the car's width of 48.
    if (toTheLeft) {
        p.translate(32 * scale, 0);
        p.scale(-1, 1);
    }
    p.scale(scale, scale);
    PaintCar(p, body);
    p.restore();
    // Called after the restore, because these coordinates are in picture units and must be neither
    // scaled nor mirrored.
    PaintSpeedLines(p, toTheLeft ? x + 32 * scale : x, y - 30, toTheLeft);
}

void PaintTraffic(QPainter& p) {
    struct Car {
        double x, y;
        QColor body;
        bool toTheLeft;
    };
    // Cars heading left have their tyres at 244 to 248, above the centre line that starts at
    // 250.8; those heading right use the lower half.
    const std::array<Car, 6> cars{{{22, 247, QColor(0xf6, 0xc6, 0x1e), true},
                                   {162, 244, QColor(0x36, 0x7c, 0xe8), true},
                                   {318, 248, QColor(0xf0, 0xf2, 0xf4), true},
                                   {-18, 297, QColor(0x3c, 0xb4, 0x5a), false},
                                   {118, 294, QColor(0xe8, 0x3a, 0x30), false},
                                   {262, 298, QColor(0x9a, 0x5a, 0xd8), false}}};
    for (const Car& car : cars)
        PaintRoadCar(p, car.x, car.y, car.body, car.toTheLeft);
}

void PaintBoyAndDrop(QPainter& p) {
    constexpr double scale = 1.6;
    p.save();
    // Half the 32-unit figure, scaled, is 25.6, so the boy spans 174.4 to 225.6, centred on 200.
    p.translate(200 - 16 * scale, 0);
    p.scale(scale, scale);
    PaintBoy(p);
    p.restore();

    // A dropping on its way down, with the air rushing past it.
    p.setPen(QPen(QColor(0xff, 0xff, 0xff, 170), 1.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(190, 78), QPointF(190, 94));
    p.drawLine(QPointF(210, 76), QPointF(210, 96));
    p.drawLine(QPointF(200, 74), QPointF(200, 84));
    p.save();
    // PaintDropping works in a 64-unit square, shrunk here to 24, so it spans 188 to 212, under
    // the pipe. It comes after the streaks to cover their lower ends.
    p.translate(188, 90);
    p.scale(24.0 / 64, 24.0 / 64);
    PaintDropping(p);
    p.restore();
}

} // namespace

QImage MakeTitlePicture() {
    return Supersampled(
        {400, 300}, {400, 300},
        [](QPainter& p) {
            // Painted back to front, each layer covering the one before. Sky, pavement and road
            // together fill the whole picture, so none of the black ground is left.
            PaintSky(p);
            PaintCloud(p, {62, 46}, 15);
            PaintCloud(p, {286, 104}, 11);
            PaintCloud(p, {112, 112}, 8);
            PaintCloud(p, {372, 148}, 7);
            PaintTown(p);
            PaintRoad(p);
            PaintTraffic(p);
            PaintBoyAndDrop(p);
        },
        3);
}

} // namespace assetgen
