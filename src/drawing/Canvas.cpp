#include "drawing/Canvas.h"

#include "drawing/Color.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>

namespace dorobera {

namespace {

struct FontEntry {
    int pixels = 0;
    bool bold = false;
    QFont font;
};

// The handful of sizes the game uses, built once so that a frame sets fonts
// without building new ones.
const QFont& CachedFont(int pixels, bool bold) {
    static std::array<FontEntry, 32> cache;
    static int used = 0;
    for (int i = 0; i < used; ++i)
        if (cache[i].pixels == pixels && cache[i].bold == bold) return cache[i].font;
    FontEntry& slot = cache[used < int(cache.size()) ? used++ : int(cache.size()) - 1];
    slot = FontEntry{pixels, bold, GameFont(pixels, bold)};
    return slot.font;
}

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

QFont GameFont(int pixelHeight, bool bold) {
    QFont f;
    f.setFamilies({QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic"),
                   QStringLiteral("Noto Sans CJK JP"), QStringLiteral("VL PGothic"),
                   QStringLiteral("Takao PGothic"), QStringLiteral("Droid Sans Fallback")});
    f.setStyleHint(QFont::SansSerif);
    f.setPixelSize(std::max(1, pixelHeight));
    f.setBold(bold);
    // Crisp pixels: the field is a 400x300 bitmap and the layers are ORed together.
    f.setStyleStrategy(QFont::NoAntialias);
    f.setHintingPreference(QFont::PreferFullHinting);
    return f;
}

int Canvas::PixelHeight(int points) {
    return int(std::lround(points * 96.0 / 72.0));
}

Canvas::Canvas(int width, int height) : image_(width, height, QImage::Format_RGB32) {
    image_.fill(Qt::white);
    plain_ = image_.pixel(0, 0);
    image_.setDevicePixelRatio(1.0);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

Canvas::~Canvas() {
    painter_->end();
}

void Canvas::SetFontSize(int points) {
    fontPoints_ = points;
    fontDirty_ = true;
}

void Canvas::SetFontBold(bool bold) {
    fontBold_ = bold;
    fontDirty_ = true;
}

void Canvas::ApplyFont() const {
    if (!fontDirty_) return;
    painter_->setFont(CachedFont(PixelHeight(fontPoints_), fontBold_));
    fontDirty_ = false;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    const QRect inside = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    const int w = std::min(penWidth_, std::min(inside.width(), inside.height()));
    if (brushStyle_ == BrushStyle::Solid)
        FillRect(inside.adjusted(w, w, -w, -w), ToQRgb(brushColor_));
    if (w <= 0) return;
    const QRgb pen = ToQRgb(penColor_);
    FillRect(QRect(inside.left(), inside.top(), inside.width(), w), pen);
    FillRect(QRect(inside.left(), inside.bottom() - w + 1, inside.width(), w), pen);
    FillRect(QRect(inside.left(), inside.top(), w, inside.height()), pen);
    FillRect(QRect(inside.right() - w + 1, inside.top(), w, inside.height()), pen);
}

// Bursts and splashes are hundreds of small squares a frame: written straight into the
// rows they cover, each costs a few stores instead of a trip through the painter.
void Canvas::FillRect(const QRect& rect, QRgb color) {
    if (!rect.isValid()) {
        // The painter turns a rectangle of negative size around and fills it (the fill
        // of a one-pixel square, under its outline); leave that to the painter.
        painter_->fillRect(rect, QColor::fromRgb(color));
        plain_.reset();
        return;
    }
    const QRect cut = rect & image_.rect();
    if (cut.isEmpty() || plain_ == color) return;
    plain_ = cut == image_.rect() ? std::optional<QRgb>(color) : std::nullopt;
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = cut.top(); y <= cut.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + cut.left(), cut.width(), color);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    // A solid puff outlined in its own color (every gas cloud puff) is one span fill:
    // no painter state to change, nothing allocated, and half the cost of fill plus outline.
    if (brushStyle_ == BrushStyle::Solid && penWidth_ == 1 && penColor_ == brushColor_)
        return FillEllipseSpans(x1, y1, x2, y2, ToQRgb(brushColor_));
    if (brushStyle_ == BrushStyle::Solid)
        painter_->setBrush(QColor::fromRgb(ToQRgb(brushColor_)));
    else
        painter_->setBrush(Qt::NoBrush);
    if (penWidth_ > 0)
        painter_->setPen(QPen(QColor::fromRgb(ToQRgb(penColor_)), penWidth_ == 1 ? 0 : penWidth_));
    else
        painter_->setPen(Qt::NoPen);
    painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    plain_.reset();
}

void Canvas::FillEllipseSpans(int x1, int y1, int x2, int y2, QRgb color) {
    // A late cloud ring keeps the black of the frame's clear: on a layer still all black
    // it changes nothing, however many puffs it has.
    if (plain_ == color) return;
    // A pixel belongs to the ellipse when its centre lies inside the box's inscribed ellipse.
    const double cx = (x1 + x2) / 2.0, cy = (y1 + y2) / 2.0;
    const double rx = (x2 - x1) / 2.0, ry = (y2 - y1) / 2.0;
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    const int width = Width(), height = Height();
    for (int y = std::max(y1, 0); y < std::min(y2, height); ++y) {
        const double dy = (y + 0.5 - cy) / ry;
        const double span = 1.0 - dy * dy;
        if (span < 0) continue;
        const double half = rx * std::sqrt(span);
        const int left = std::max(0, int(std::ceil(cx - half - 0.5)));
        const int right = std::min(width - 1, int(std::floor(cx + half - 0.5)));
        if (left > right) continue;
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + left, right - left + 1, color);
        plain_.reset();
    }
}

const LaidOutText* Canvas::KeptText(std::string_view text) const {
    if (!textCache_) return nullptr;
    const int pixels = PixelHeight(fontPoints_);
    return GameTextCache().Find(text, pixels, fontBold_, CachedFont(pixels, fontBold_));
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    if (const LaidOutText* kept = KeptText(text)) {
        if (brushStyle_ == BrushStyle::Solid)
            FillRect(QRect(x, y, kept->Advance(), kept->Height()), ToQRgb(brushColor_));
        plain_.reset();
        // The painter owns the pixels; write through the same buffer it draws on.
        kept->Stamp(const_cast<uchar*>(image_.constBits()), image_.bytesPerLine(), image_.size(), x,
                    y, ToQRgb(fontColor_));
        return;
    }
    plain_.reset();
    ApplyFont();
    const QString s = ToQString(text);
    const QFontMetrics& fm = painter_->fontMetrics();
    if (brushStyle_ == BrushStyle::Solid)
        painter_->fillRect(QRect(x, y, fm.horizontalAdvance(s), fm.height()),
                           QColor::fromRgb(ToQRgb(brushColor_)));
    painter_->setPen(QColor::fromRgb(ToQRgb(fontColor_)));
    painter_->drawText(x, y + fm.ascent(), s);
}

int Canvas::TextWidth(std::string_view text) const {
    if (const LaidOutText* kept = KeptText(text)) return kept->Advance();
    ApplyFont();
    return painter_->fontMetrics().horizontalAdvance(ToQString(text));
}

int Canvas::TextHeight(std::string_view text) const {
    if (const LaidOutText* kept = KeptText(text)) return kept->Height();
    ApplyFont();
    return painter_->fontMetrics().height();
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
    if (bitmap.Empty()) return;
    painter_->drawImage(x, y, bitmap.Masked());
    plain_.reset();
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bitmap) {
    if (bitmap.Empty() || x2 <= x1 || y2 <= y1) return;
    painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), bitmap.Masked());
    plain_.reset();
}

void Canvas::OrBlock(const QImage& src, int x, int y) {
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(Width(), x + src.width()), y1 = std::min(Height(), y + src.height());
    if (x0 >= x1 || y0 >= y1) return;
    plain_.reset();
    // The painter owns the pixels; write through the same buffer it draws on.
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int row = y0; row < y1; ++row) {
        auto* d = reinterpret_cast<QRgb*>(bits + row * stride);
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(row - y));
        for (int col = x0; col < x1; ++col)
            d[col] |= s[col - x];
    }
}

void Canvas::OrCopy(int x, int y, const Bitmap& bitmap) {
    if (!bitmap.Empty()) OrBlock(bitmap.Opaque(), x, y);
}

void Canvas::OrCopy(const Canvas& source) {
    // A glowing layer with nothing on it is all black, and black adds nothing.
    if (source.plain_ && (*source.plain_ & 0x00ffffff) == 0) return;
    OrBlock(source.image_, 0, 0);
}

void Canvas::Assign(const Bitmap& picture) {
    painter_->fillRect(image_.rect(), Qt::black);
    if (!picture.Empty()) painter_->drawImage(0, 0, picture.Opaque());
    plain_.reset();
}

std::uint32_t Canvas::Pixel(int x, int y) const {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    return FromQRgb(line[x]);
}

} // namespace dorobera
