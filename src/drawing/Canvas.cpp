#include "drawing/Canvas.h"

#include "drawing/Color.h"

#include <QFontMetrics>
#include <algorithm>
#include <cmath>
#include <cstring>

namespace dorobera {

namespace {

void FillRun(QRgb* line, int left, int right, QRgb color) {
    std::fill_n(line + left, right - left + 1, color);
}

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
    ground_ = image_.pixel(0, 0);
    image_.setDevicePixelRatio(1.0);
    painter_ = std::make_unique<QPainter>(&image_);
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setRenderHint(QPainter::TextAntialiasing, false);
    painter_->setRenderHint(QPainter::SmoothPixmapTransform, false);
}

Canvas::~Canvas() {
    painter_->end();
}

void Canvas::SetShortcuts(bool on) {
    shortcuts_ = on;
    ground_.reset();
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
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = box.top(); y <= box.bottom(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(bits + y * stride);
        if (!hollow || y == box.top() || y == box.bottom()) {
            FillRun(line, box.left(), box.right(), pen);
            continue;
        }
        line[box.left()] = pen;
        line[box.right()] = pen;
        if (filled) FillRun(line, box.left() + 1, box.right() - 1, brush);
    }
    Touch(box);
}

// Bursts and splashes are hundreds of small squares a frame: written straight into the
// rows they cover, each costs a few stores instead of a trip through the painter.
void Canvas::FillRect(const QRect& rect, QRgb color) {
    if (!rect.isValid()) {
        // The painter turns a rectangle of negative size around and fills it (the fill
        // of a one-pixel square, under its outline); leave that to the painter.
        painter_->fillRect(rect, QColor::fromRgb(color));
        TouchAll();
        return;
    }
    const QRect cut = rect & image_.rect();
    if (cut.isEmpty()) return;
    const bool whole = cut == image_.rect();
    if (ground_ == color) {
        // Only what was drawn since can differ from the ground: a clear of a layer that
        // holds little costs little.
        FillBlock(cut & touched_, color);
        if (whole) touched_ = QRect();
        return;
    }
    FillBlock(cut, color);
    if (whole && shortcuts_)
        ground_ = color, touched_ = QRect();
    else
        Touch(cut);
}

void Canvas::FillBlock(const QRect& block, QRgb color) {
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = block.top(); y <= block.bottom(); ++y)
        std::fill_n(reinterpret_cast<QRgb*>(bits + y * stride) + block.left(), block.width(),
                    color);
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
    TouchAll(); // a wide pen reaches past the box
}

namespace {

// The columns of row y that lie in the ellipse of the box, cut to [0, width): a pixel
// belongs to the ellipse when its centre lies inside the box's inscribed ellipse.
bool EllipseRow(const Canvas::SolidEllipse& e, int y, int width, int& left, int& right) {
    const double cx = (e.x1 + e.x2) / 2.0, cy = (e.y1 + e.y2) / 2.0;
    const double rx = (e.x2 - e.x1) / 2.0, ry = (e.y2 - e.y1) / 2.0;
    const double dy = (y + 0.5 - cy) / ry;
    const double span = 1.0 - dy * dy;
    if (span < 0) return false;
    const double half = rx * std::sqrt(span);
    left = std::max(0, int(std::ceil(cx - half - 0.5)));
    right = std::min(width - 1, int(std::floor(cx + half - 0.5)));
    return left <= right;
}

// A circle in a box of even side has its centre on a pixel corner, and then no pixel
// centre ever lies on its edge or within a thousandth of a pixel of it. So each row of
// such a circle is a run of the same half-width wherever the circle stands, as
// EllipseRow would find it: worked out once per radius, not per row and puff.
constexpr int kMostTabledRadius = 160;

class CircleRows {
  public:
    CircleRows() {
        for (int r = 1, at = 0; r <= kMostTabledRadius; at += r, ++r) {
            first_[r] = at;
            for (int k = 0; k < r; ++k) {
                const Canvas::SolidEllipse e{0, 0, 2 * r, 2 * r, 0};
                int left = 0, right = -1;
                EllipseRow(e, k, 2 * r, left, right);
                halfWidth_[std::size_t(at + k)] = std::int16_t(right - left + 1) / 2;
            }
        }
    }

    static bool Holds(const Canvas::SolidEllipse& e) {
        const int side = e.x2 - e.x1;
        return side == e.y2 - e.y1 && side % 2 == 0 && side / 2 <= kMostTabledRadius;
    }

    // The half-widths of the top half's rows of a circle of radius r, top row first.
    const std::int16_t* HalfWidths(int r) const { return &halfWidth_[std::size_t(first_[r])]; }

  private:
    std::array<int, kMostTabledRadius + 1> first_{};
    std::array<std::int16_t, kMostTabledRadius*(kMostTabledRadius + 1) / 2> halfWidth_{};
};

const CircleRows& Circles() {
    static const CircleRows circles;
    return circles;
}

// The runs of one row that later ellipses have already painted, sorted, apart from one
// another. Painting a row from the last ellipse back to the first, each one only fills
// what no later one covers: every pixel is written once, to its final color.
class RowCover {
  public:
    // Fills the parts of [left, right] not yet covered; false when the row has more runs
    // than are tracked, and the row must be painted front to back instead.
    bool PaintUnder(QRgb* line, int left, int right, QRgb color) {
        int from = left, first = -1, last = -1, insertAt = count_;
        for (int i = 0; i < count_; ++i) {
            const auto [a, b] = runs_[i];
            if (b < left - 1) continue;
            if (a > right + 1) {
                insertAt = i;
                break;
            }
            if (first < 0) first = i;
            last = i;
            if (a > from) FillRun(line, from, std::min(a - 1, right), color);
            from = std::max(from, b + 1);
        }
        if (from <= right) FillRun(line, from, right, color);
        if (first >= 0) return Merge(first, last, left, right), true;
        if (count_ == int(runs_.size())) return false;
        std::copy_backward(runs_.begin() + insertAt, runs_.begin() + count_,
                           runs_.begin() + count_ + 1);
        runs_[insertAt] = {left, right};
        ++count_;
        return true;
    }

    bool Covers(int width) const { return count_ == 1 && runs_[0] == Run{0, width - 1}; }

  private:
    using Run = std::pair<int, int>;

    void Merge(int first, int last, int left, int right) {
        runs_[first] = {std::min(left, runs_[first].first), std::max(right, runs_[last].second)};
        std::copy(runs_.begin() + last + 1, runs_.begin() + count_, runs_.begin() + first + 1);
        count_ -= last - first;
    }

    std::array<Run, 16> runs_{};
    int count_ = 0;
};

// One ellipse of a batch, ready to give its run on any row it crosses.
struct Puff {
    const Canvas::SolidEllipse* ellipse;
    int top, bottom;                // the rows it crosses on the layer, bottom exclusive
    const std::int16_t* halfWidths; // a tabled circle's rows, or null
    int centre, radius;
    QRgb color;

    bool Run(int y, int width, int& left, int& right) const {
        if (y < top || y >= bottom) return false;
        if (halfWidths == nullptr) return EllipseRow(*ellipse, y, width, left, right);
        const int k = y - ellipse->y1;
        const int half = halfWidths[std::min(k, 2 * radius - 1 - k)];
        left = std::max(0, centre - half);
        right = std::min(width - 1, centre + half - 1);
        return left <= right;
    }
};

// Paints a batch of at most kMost ellipses onto 32-bit rows.
class PuffPainter {
  public:
    static constexpr std::size_t kMost = 256;

    PuffPainter(std::span<const Canvas::SolidEllipse> ellipses, int width, int height)
        : width_(width) {
        for (const Canvas::SolidEllipse& e : ellipses) {
            if (e.x2 <= e.x1 || e.y2 <= e.y1) continue;
            Puff& p = puffs_[count_++];
            p = {&e, std::max(e.y1, 0), std::min(e.y2, height), nullptr, 0, 0, ToQRgb(e.bgr)};
            if (CircleRows::Holds(e)) {
                p.radius = (e.x2 - e.x1) / 2;
                p.centre = e.x1 + p.radius;
                p.halfWidths = Circles().HalfWidths(p.radius);
            }
            top_ = std::min(top_, p.top);
            bottom_ = std::max(bottom_, p.bottom);
        }
    }

    int Top() const { return top_; }
    int Bottom() const { return bottom_; }

    void PaintRow(QRgb* line, int y) const {
        if (!PaintRowBackToFront(line, y)) PaintRowFrontToBack(line, y);
    }

  private:
    bool PaintRowBackToFront(QRgb* line, int y) const {
        RowCover cover;
        for (int i = count_ - 1; i >= 0; --i) {
            int left, right;
            if (!puffs_[i].Run(y, width_, left, right)) continue;
            if (!cover.PaintUnder(line, left, right, puffs_[i].color)) return false;
            if (cover.Covers(width_)) break;
        }
        return true;
    }

    void PaintRowFrontToBack(QRgb* line, int y) const {
        for (int i = 0; i < count_; ++i) {
            int left, right;
            if (puffs_[i].Run(y, width_, left, right)) FillRun(line, left, right, puffs_[i].color);
        }
    }

    std::array<Puff, kMost> puffs_;
    int count_ = 0;
    int width_;
    int top_ = 1 << 30, bottom_ = 0;
};

} // namespace

void Canvas::FillEllipseSpans(int x1, int y1, int x2, int y2, QRgb color) {
    // A late cloud ring keeps the black of the frame's clear: where the layer is still
    // all black it changes nothing, however many puffs it has.
    if (ground_ == color) {
        if (!QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)).intersects(touched_)) return;
    } else {
        Touch(QRect(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1)));
    }
    const SolidEllipse e{x1, y1, x2, y2, 0};
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    const int width = Width();
    for (int y = std::max(y1, 0); y < std::min(y2, Height()); ++y) {
        int left, right;
        if (!EllipseRow(e, y, width, left, right)) continue;
        FillRun(reinterpret_cast<QRgb*>(bits + y * stride), left, right, color);
    }
}

// A gas cloud is a hundred and more large puffs piled on one another; drawn one by one,
// most of their pixels are painted several times over.
void Canvas::FillEllipses(std::span<const SolidEllipse> ellipses) {
    if (!shortcuts_) {
        for (const SolidEllipse& e : ellipses)
            if (e.x2 > e.x1 && e.y2 > e.y1) FillEllipseSpans(e.x1, e.y1, e.x2, e.y2, ToQRgb(e.bgr));
        return;
    }
    // Leading puffs in the ground's color off what was drawn change nothing (see
    // FillEllipseSpans).
    while (!ellipses.empty() && ground_ == ToQRgb(ellipses.front().bgr) &&
           !BoxOf(ellipses.front()).intersects(touched_))
        ellipses = ellipses.subspan(1);
    // Batch after batch, in order, paints what the whole would.
    while (ellipses.size() > PuffPainter::kMost) {
        FillEllipses(ellipses.first(PuffPainter::kMost));
        ellipses = ellipses.subspan(PuffPainter::kMost);
    }
    const PuffPainter painter(ellipses, Width(), Height());
    uchar* bits = const_cast<uchar*>(image_.constBits());
    const qsizetype stride = image_.bytesPerLine();
    for (int y = painter.Top(); y < painter.Bottom(); ++y)
        painter.PaintRow(reinterpret_cast<QRgb*>(bits + y * stride), y);
    for (const SolidEllipse& e : ellipses)
        if (e.x2 > e.x1 && e.y2 > e.y1) Touch(BoxOf(e));
}

const LaidOutText* Canvas::KeptText(std::string_view text) const {
    if (!shortcuts_) return nullptr;
    const int pixels = PixelHeight(fontPoints_);
    return GameTextCache().Find(text, pixels, fontBold_, CachedFont(pixels, fontBold_));
}

void Canvas::TextOut(int x, int y, std::string_view text) {
    if (const LaidOutText* kept = KeptText(text)) {
        if (brushStyle_ == BrushStyle::Solid)
            FillRect(QRect(x, y, kept->Advance(), kept->Height()), ToQRgb(brushColor_));
        Touch(kept->Ink(x, y));
        // The painter owns the pixels; write through the same buffer it draws on.
        kept->Stamp(const_cast<uchar*>(image_.constBits()), image_.bytesPerLine(), image_.size(), x,
                    y, ToQRgb(fontColor_));
        return;
    }
    TouchAll(); // a glyph may reach past its cell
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
    Touch(QRect(x, y, bitmap.Width(), bitmap.Height()));
}

void Canvas::StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bitmap) {
    if (bitmap.Empty() || x2 <= x1 || y2 <= y1) return;
    painter_->drawImage(QRect(x1, y1, x2 - x1, y2 - y1), bitmap.Masked());
    Touch(QRect(x1, y1, x2 - x1, y2 - y1));
}

void Canvas::OrBlock(const QImage& src, int x, int y, const QRect& part) {
    const QRect block = QRect(x, y, src.width(), src.height()) & part & image_.rect();
    if (block.isEmpty()) return;
    Touch(block);
    const int x0 = block.left(), y0 = block.top();
    const int x1 = block.right() + 1, y1 = block.bottom() + 1;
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
    if (!bitmap.Empty()) OrBlock(bitmap.Opaque(), x, y, image_.rect());
}

void Canvas::OrCopy(const Canvas& source) {
    // A glowing layer is mostly black, and black adds nothing: only what was drawn on it
    // since its clear is added.
    const bool blackGround = source.ground_ && (*source.ground_ & 0x00ffffff) == 0;
    OrBlock(source.image_, 0, 0, blackGround ? source.touched_ : source.image_.rect());
}

void Canvas::Assign(const Bitmap& picture) {
    const QImage& opaque = picture.Opaque();
    // The title picture fills the layer: its rows are copied as they are, which at
    // start-up spares the painter its first fill and draw of three whole layers.
    if (opaque.size() == image_.size() && opaque.format() == image_.format()) {
        uchar* bits = const_cast<uchar*>(image_.constBits());
        const std::size_t rowBytes = std::size_t(image_.width()) * sizeof(QRgb);
        for (int y = 0; y < image_.height(); ++y)
            std::memcpy(bits + y * image_.bytesPerLine(), opaque.constScanLine(y), rowBytes);
    } else {
        painter_->fillRect(image_.rect(), Qt::black);
        if (!picture.Empty()) painter_->drawImage(0, 0, opaque);
    }
    if (shortcuts_) ground_ = qRgb(0, 0, 0);
    TouchAll();
}

std::uint32_t Canvas::Pixel(int x, int y) const {
    const auto* line = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
    return FromQRgb(line[x]);
}

} // namespace dorobera
