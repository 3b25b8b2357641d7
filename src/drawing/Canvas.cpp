#include "drawing/Canvas.h"

#include "drawing/BoldText.h"
#include "drawing/Color.h"
#include "drawing/PixelRows.h"
#include "drawing/PuffPainter.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorobera {

namespace {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

int Canvas::PixelHeight(int points) {
    return int(std::lround(points * 96.0 / 72.0));
}

Canvas::Canvas(int width, int height)
    : image_(width, height, QImage::Format_RGB32), ground_(image_.rect()) {
    image_.fill(Qt::white);
    ground_.Fill(image_.pixel(0, 0));
    image_.setDevicePixelRatio(1.0);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

Canvas::Canvas(TextCache& texts, int width, int height) : Canvas(width, height) {
    texts_ = &texts;
}

Canvas::~Canvas() {
    painter_->end();
}

void Canvas::SetShortcuts(bool on) {
    shortcuts_ = on;
    ground_.Forget();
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
    const int pixels = PixelHeight(fontPoints_);
    painter_->setFont(texts_ ? texts_->Font(pixels, fontBold_) : GameFont(pixels, fontBold_));
    fontDirty_ = false;
}

void Canvas::Rectangle(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    const QRect inside = QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
    if (shortcuts_ && penWidth_ == 1 && image_.rect().contains(inside))
        return OutlinedSquare(inside);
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

// A burst or splash square: one pass down its rows. A box of two pixels or less across
// is all outline, whatever its fill would have been.
void Canvas::OutlinedSquare(const QRect& box) {
    const QRgb pen = ToQRgb(penColor_), brush = ToQRgb(brushColor_);
    const bool filled = brushStyle_ == BrushStyle::Solid && box.width() > 2 && box.height() > 2;
    const bool hollow = box.width() > 2 && box.height() > 2;
    const PixelRows rows(image_);
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* line = rows.Line(y);
        if (!hollow || y == box.top() || y == box.bottom()) {
            FillRun(line, box.left(), box.right(), pen);
            continue;
        }
        line[box.left()] = pen;
        line[box.right()] = pen;
        if (filled) FillRun(line, box.left() + 1, box.right() - 1, brush);
    }
    ground_.Touch(box);
}

// Bursts and splashes are hundreds of small squares a frame: written straight into the
// rows they cover, each costs a few stores instead of a trip through the painter.
void Canvas::FillRect(const QRect& rect, QRgb color) {
    if (!rect.isValid()) {
        // The painter turns a rectangle of negative size around and fills it (the fill
        // of a one-pixel square, under its outline); leave that to the painter.
        painter_->fillRect(rect, QColor::fromRgb(color));
        ground_.TouchAll();
        return;
    }
    const QRect cut = rect & image_.rect();
    if (cut.isEmpty()) return;
    const bool whole = cut == image_.rect();
    if (ground_.Is(color)) {
        // Only what was drawn since can differ from the ground: a clear of a layer that
        // holds little costs little.
        FillBlock(cut & ground_.Touched(), color);
        if (whole) ground_.Fill(color);
        return;
    }
    FillBlock(cut, color);
    if (whole && shortcuts_)
        ground_.Fill(color);
    else
        ground_.Touch(cut);
}

void Canvas::FillBlock(const QRect& block, QRgb color) {
    const PixelRows rows(image_);
    for (int y = block.top(); y <= block.bottom(); ++y)
        FillRun(rows.Line(y), block.left(), block.right(), color);
}

void Canvas::Ellipse(int x1, int y1, int x2, int y2) {
    if (x2 <= x1 || y2 <= y1) return;
    // A solid puff outlined in its own color (every gas cloud puff) is one span fill:
    // no painter state to change, nothing allocated, and half the cost of fill plus outline.
    if (brushStyle_ == BrushStyle::Solid && penWidth_ == 1 && penColor_ == brushColor_)
        return FillEllipseSpans(SolidEllipse{x1, y1, x2, y2, brushColor_});
    if (brushStyle_ == BrushStyle::Solid)
        painter_->setBrush(QColor::fromRgb(ToQRgb(brushColor_)));
    else
        painter_->setBrush(Qt::NoBrush);
    if (penWidth_ > 0)
        painter_->setPen(QPen(QColor::fromRgb(ToQRgb(penColor_)), penWidth_ == 1 ? 0 : penWidth_));
    else
        painter_->setPen(Qt::NoPen);
    painter_->drawEllipse(QRect(x1, y1, x2 - x1 - 1, y2 - y1 - 1));
    ground_.TouchAll(); // a wide pen reaches past the box
}

void Canvas::FillEllipseSpans(const SolidEllipse& e) {
    // A late cloud ring keeps the black of the frame's clear: where the layer is still
    // all black it changes nothing, however many puffs it has.
    const QRgb color = ToQRgb(e.bgr);
    if (ground_.Unchanged(e.Box(), color)) return;
    if (!ground_.Is(color)) ground_.Touch(e.Box());
    const PixelRows rows(image_);
    for (int y = std::max(e.y1, 0); y < std::min(e.y2, rows.Height()); ++y) {
        int left, right;
        if (EllipseRow(e, y, rows.Width(), left, right)) FillRun(rows.Line(y), left, right, color);
    }
}

void Canvas::FillEllipses(std::span<const SolidEllipse> ellipses) {
    if (shortcuts_) return PaintPuffs(PixelRows(image_), ground_, ellipses);
    for (const SolidEllipse& e : ellipses)
        if (!e.Empty()) FillEllipseSpans(e);
}

const LaidOutText* Canvas::KeptText(std::string_view text) const {
    if (!shortcuts_ || texts_ == nullptr) return nullptr;
    return texts_->Find(text, PixelHeight(fontPoints_), fontBold_);
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    if (const LaidOutText* kept = KeptText(text)) {
        if (brushStyle_ == BrushStyle::Solid)
            FillRect(QRect(x, y, kept->Advance(), kept->Height()), ToQRgb(brushColor_));
        ground_.Touch(kept->Ink(x, y));
        kept->Stamp(PixelRows(image_), x, y, ToQRgb(fontColor_));
        return;
    }
    ground_.TouchAll(); // a glyph may reach past its cell
    ApplyFont();
    const QString s = ToQString(text);
    const QFontMetrics& fm = painter_->fontMetrics();
    const int pixels = PixelHeight(fontPoints_);
    const std::optional<int> bold = fontBold_ ? BoldAdvance(s, pixels) : std::nullopt;
    if (brushStyle_ == BrushStyle::Solid)
        painter_->fillRect(QRect(x, y, bold.value_or(fm.horizontalAdvance(s)), fm.height()),
                           QColor::fromRgb(ToQRgb(brushColor_)));
    if (bold) {
        DrawBold(PixelRows(image_), x, y + fm.ascent(), s, pixels, ToQRgb(fontColor_));
        return;
    }
    painter_->setPen(QColor::fromRgb(ToQRgb(fontColor_)));
    painter_->drawText(x, y + fm.ascent(), s);
}

int Canvas::TextWidth(std::string_view text) const {
    if (const LaidOutText* kept = KeptText(text)) return kept->Advance();
    ApplyFont();
    const QString s = ToQString(text);
    if (fontBold_)
        if (const std::optional<int> bold = BoldAdvance(s, PixelHeight(fontPoints_))) return *bold;
    return painter_->fontMetrics().horizontalAdvance(s);
}

int Canvas::TextHeight(std::string_view text) const {
    if (const LaidOutText* kept = KeptText(text)) return kept->Height();
    ApplyFont();
    return painter_->fontMetrics().height();
}

void Canvas::Draw(int x, int y, const Bitmap& bitmap) {
    if (bitmap.Empty()) return;
    painter_->drawImage(x, y, bitmap.Masked());
    ground_.Touch(QRect(x, y, bitmap.Width(), bitmap.Height()));
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bitmap) {
    if (bitmap.Empty() || x2 <= x1 || y2 <= y1) return;
    painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), bitmap.Masked());
    ground_.Touch(QRect(x1, y1, x2 - x1, y2 - y1));
}

void Canvas::OrBlock(const QImage& src, int x, int y, const QRect& part) {
    const QRect block = QRect(x, y, src.width(), src.height()) & part & image_.rect();
    if (block.isEmpty()) return;
    ground_.Touch(block);
    const int x0 = block.left(), y0 = block.top();
    const int x1 = block.right() + 1, y1 = block.bottom() + 1;
    const PixelRows rows(image_);
    for (int row = y0; row < y1; ++row) {
        QRgb* d = rows.Line(row);
        const auto* s = reinterpret_cast<const QRgb*>(src.constScanLine(row - y));
        for (int col = x0; col < x1; ++col)
            d[col] |= s[col - x];
    }
}

void Canvas::OrCopy(int x, int y, const Bitmap& bitmap) {
    if (!bitmap.Empty()) OrBlock(bitmap.Opaque(), x, y, image_.rect());
}

void Canvas::OrCopy(const Canvas& source) {
    // A glowing layer is mostly black, and black adds nothing: only what was drawn on it
    // since its clear is added.
    const Ground& ground = source.ground_;
    OrBlock(source.image_, 0, 0, ground.IsBlack() ? ground.Touched() : source.image_.rect());
}

void Canvas::Assign(const Bitmap& picture) {
    const QImage& opaque = picture.Opaque();
    // The title picture fills the layer: its rows are copied as they are, which at
    // start-up spares the painter its first fill and draw of three whole layers.
    if (opaque.size() == image_.size() && opaque.format() == image_.format()) {
        const PixelRows rows(image_);
        const std::size_t rowBytes = std::size_t(image_.width()) * sizeof(QRgb);
        for (int y = 0; y < image_.height(); ++y)
            std::memcpy(rows.Line(y), opaque.constScanLine(y), rowBytes);
    } else {
        painter_->fillRect(image_.rect(), Qt::black);
        if (!picture.Empty()) painter_->drawImage(0, 0, opaque);
    }
    if (shortcuts_) ground_.Fill(qRgb(0, 0, 0));
    ground_.TouchAll();
}

std::uint32_t Canvas::Pixel(int x, int y) const {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    return FromQRgb(line[x]);
}

} // namespace dorobera
