// The title lettering, typed in over five stages: "ド", "ドロ", "ドロベ", "ドロベラ"
// and at last the game's name "ドロベラ とぽてむ". The title draws each stage opaque,
// so every stage starts from the title picture's own pixels at that place and
// only the letters (and the typing cursor) differ from it.
#include "assetgen.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>

#include <stdexcept>

namespace assetgen {

namespace {

struct Glyph {
    QPainterPath shape; // in box coordinates, already placed and tilted
    bool big = false;
};

QFont LetteringFont(int pixels) {
    static const QStringList wanted{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};
    const QStringList have = QFontDatabase::families();
    for (const QString& family : wanted) {
        if (!have.contains(family)) continue;
        QFont f(family);
        f.setPixelSize(pixels);
        f.setHintingPreference(QFont::PreferNoHinting);
        return f;
    }
    throw std::runtime_error("the title lettering needs the font IPAPGothic "
                             "(Debian package fonts-ipafont-gothic)");
}

// One character as an outline, made heavier than the face's single weight so it
// carries a thick rim, tilted about its own centre and set on the baseline.
QPainterPath GlyphShape(const QString& ch, const QFont& font, QPointF origin, double tilt,
                        double weight) {
    QPainterPath path;
    path.addText(0, 0, font, ch);
    QPainterPathStroker stroker;
    stroker.setWidth(weight);
    stroker.setJoinStyle(Qt::RoundJoin);
    path = path.united(stroker.createStroke(path)).simplified();
    const QPointF centre = path.boundingRect().center();
    QTransform t;
    t.translate(origin.x() + centre.x(), origin.y() + centre.y());
    t.rotate(tilt);
    t.translate(-centre.x(), -centre.y());
    return t.map(path);
}

std::vector<Glyph> LayOutName() {
    const QString big = QStringLiteral("ドロベラ");
    const QString small = QStringLiteral("とぽてむ");
    const QFont bigFont = LetteringFont(46);
    const QFont smallFont = LetteringFont(23);
    const QFontMetricsF bigMetrics(bigFont);
    const QFontMetricsF smallMetrics(smallFont);
    for (const QChar c : big + small)
        if (!bigMetrics.inFontUcs4(c.unicode()))
            throw std::runtime_error("the lettering font lacks a character of the title");

    // Each big letter hops a little and leans its own way, like rubber stamps.
    constexpr double tilts[] = {-7, 4, -3, 6};
    constexpr double hops[] = {1, -2, 2, -1};
    constexpr double kerning = -3.0;
    constexpr double gap = 8.0;
    double width = 0;
    for (const QChar c : big)
        width += bigMetrics.horizontalAdvance(c) + kerning;
    width += gap;
    for (const QChar c : small)
        width += smallMetrics.horizontalAdvance(c);

    std::vector<Glyph> glyphs;
    double x = (kLetteringWidth - width) / 2;
    const double baseline = 46;
    for (int i = 0; i < big.size(); ++i) {
        glyphs.push_back(
            {GlyphShape(big[i], bigFont, {x, baseline + hops[i]}, tilts[i], 2.0), true});
        x += bigMetrics.horizontalAdvance(big[i]) + kerning;
    }
    x += gap;
    for (const QChar c : small) {
        glyphs.push_back({GlyphShape(c, smallFont, {x, baseline + 2}, 0, 1.2), false});
        x += smallMetrics.horizontalAdvance(c);
    }
    return glyphs;
}

QBrush Fill(const Glyph& g) {
    const QRectF r = g.shape.boundingRect();
    QLinearGradient grad(0, r.top(), 0, r.bottom());
    if (g.big) {
        grad.setColorAt(0.0, QColor(0xff, 0xf8, 0x8c));
        grad.setColorAt(0.45, QColor(0xff, 0xc2, 0x2c));
        grad.setColorAt(1.0, QColor(0xf0, 0x5a, 0x14));
    } else {
        grad.setColorAt(0.0, QColor(0xff, 0xff, 0xff));
        grad.setColorAt(1.0, QColor(0xff, 0xb4, 0xd8));
    }
    return grad;
}

QColor Rim(const Glyph& g) {
    return g.big ? QColor(0x46, 0x1a, 0x06) : QColor(0x8c, 0x1c, 0x50);
}
double RimWidth(const Glyph& g) {
    return g.big ? 6.5 : 4.5;
}

// Shadows first, then every rim, then every face, so a neighbour's rim never
// cuts into a letter.
void PaintGlyphs(QPainter& p, const std::vector<Glyph>& glyphs) {
    for (const Glyph& g : glyphs) {
        p.setPen(QPen(QColor(0x18, 0x10, 0x20, 130), RimWidth(g), Qt::SolidLine, Qt::RoundCap,
                      Qt::RoundJoin));
        p.setBrush(QColor(0x18, 0x10, 0x20, 130));
        p.drawPath(g.shape.translated(2.5, 3.0));
    }
    for (const Glyph& g : glyphs) {
        p.setPen(QPen(Rim(g), RimWidth(g), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(Rim(g));
        p.drawPath(g.shape);
    }
    for (const Glyph& g : glyphs) {
        p.setPen(Qt::NoPen);
        p.setBrush(Fill(g));
        p.drawPath(g.shape);
        // A glossy top half.
        const QRectF r = g.shape.boundingRect();
        p.save();
        p.setClipPath(g.shape);
        p.setBrush(QColor(0xff, 0xff, 0xff, g.big ? 80 : 60));
        p.drawRect(QRectF(r.left(), r.top(), r.width(), r.height() * 0.42));
        p.restore();
    }
}

// The typing cursor after the last letter typed so far.
void PaintCursor(QPainter& p, const Glyph& last) {
    const QRectF r = last.shape.boundingRect();
    const QRectF bar(r.right() + 5, 53, 14, 4);
    p.setPen(QPen(QColor(0x46, 0x1a, 0x06), 2.5, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    p.setBrush(QColor(0xff, 0xf0, 0x8c));
    p.drawRect(bar);
}

} // namespace

std::vector<QImage> MakeLetteringStages(const QImage& title) {
    const QRect box(kLetteringAt, QSize(kLetteringWidth, kLetteringHeight));
    if (!title.rect().contains(box))
        throw std::runtime_error("the lettering does not fit on the title picture");
    const QImage behind = title.copy(box).convertToFormat(QImage::Format_RGB32);
    const std::vector<Glyph> name = LayOutName();
    constexpr int kBigLetters = 4;

    std::vector<QImage> stages;
    for (int shown = 1; shown <= kBigLetters + 1; ++shown) {
        const bool whole = shown > kBigLetters;
        const std::vector<Glyph> typed(name.begin(), whole ? name.end() : name.begin() + shown);
        QImage stage = behind;
        QPainter p(&stage);
        p.setRenderHint(QPainter::Antialiasing);
        PaintGlyphs(p, typed);
        if (!whole) PaintCursor(p, typed.back());
        p.end();
        stages.push_back(stage);
    }
    return stages;
}

} // namespace assetgen
