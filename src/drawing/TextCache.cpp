#include "drawing/TextCache.h"

#include "drawing/BoldText.h"
#include "drawing/GameFont.h"

#include <QPainter>
#include <QString>
#include <algorithm>
#include <bit>
#include <cstring>

namespace dorobera {

namespace {

// Room around the cell for ink that overhangs it. Ink that reaches the scratch's edge
// may have been cut off, so such a text is not kept.
constexpr int kMarginX = 32;
constexpr int kMarginY = 24;
constexpr QRgb kPaper = 0xff000000;
constexpr QRgb kInk = 0xffffffff;

struct InkBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1; // inclusive
    bool Empty() const { return right < left; }
};

// The box of the scratch's ink, or nothing when some pixel is neither ink nor paper
// (a smoothed face, which a one-bit mask cannot hold).
bool FindInk(const QImage& scratch, InkBox& box) {
    for (int y = 0; y < scratch.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch.constScanLine(y));
        for (int x = 0; x < scratch.width(); ++x) {
            if (line[x] == kPaper) continue;
            if (line[x] != kInk) return false;
            box.left = std::min(box.left, x), box.right = std::max(box.right, x);
            box.top = std::min(box.top, y), box.bottom = std::max(box.bottom, y);
        }
    }
    return true;
}

bool TouchesEdge(const InkBox& box, const QImage& scratch) {
    return !box.Empty() && (box.left == 0 || box.top == 0 || box.right == scratch.width() - 1 ||
                            box.bottom == scratch.height() - 1);
}

} // namespace

bool LaidOutText::Holds(std::string_view text, int pixels, bool bold) const {
    return length_ == int(text.size()) && pixels_ == pixels && bold_ == bold &&
           std::memcmp(bytes_.data(), text.data(), text.size()) == 0;
}

void LaidOutText::Stamp(const PixelRows& rows, int x, int y, QRgb color) const {
    const int left = x + inkLeft_, top = y + inkTop_;
    const int firstRow = std::max(0, -top), endRow = std::min(inkHeight_, rows.Height() - top);
    const int firstCol = std::max(0, -left), endCol = std::min(inkWidth_, rows.Width() - left);
    if (firstCol >= endCol) return;
    const int words = (inkWidth_ + 63) / 64;
    for (int row = firstRow; row < endRow; ++row) {
        QRgb* line = rows.Line(top + row) + left;
        const std::uint64_t* mask = &ink_[std::size_t(row) * kWordsPerRow];
        for (int w = 0; w < words; ++w)
            for (std::uint64_t m = mask[w]; m != 0; m &= m - 1) {
                const int col = 64 * w + std::countr_zero(m);
                if (col >= firstCol && col < endCol) line[col] = color;
            }
    }
}

TextCache::TextCache() = default;

TextCache::~TextCache() = default;

// The slots and the scratch are made for the first text, not with the cache: a game
// spends no memory on them before it shows a text.
void TextCache::Open() {
    slots_ = std::make_unique<std::array<LaidOutText, kSlots>>();
    scratch_ = QImage(LaidOutText::kMaxInkWidth + 2 * kMarginX,
                      LaidOutText::kMaxInkHeight + 2 * kMarginY, QImage::Format_RGB32);
    scratch_.setDevicePixelRatio(1.0);
}

const LaidOutText* TextCache::Find(std::string_view text, int pixels, bool bold) {
    if (text.size() > std::size_t(LaidOutText::kMaxBytes)) return nullptr;
    if (!slots_) Open();
    LaidOutText* kept = Lookup(text, pixels, bold);
    if (kept == nullptr) {
        kept = &SlotToReuse();
        if (!LayOut(*kept, text, pixels, bold, Font(pixels, bold))) return nullptr;
    }
    kept->lastUse_ = ++clock_;
    return kept;
}

LaidOutText* TextCache::Lookup(std::string_view text, int pixels, bool bold) {
    for (LaidOutText& slot : *slots_)
        if (slot.Holds(text, pixels, bold)) return &slot;
    return nullptr;
}

LaidOutText& TextCache::SlotToReuse() {
    return *std::min_element(
        slots_->begin(), slots_->end(),
        [](const LaidOutText& a, const LaidOutText& b) { return a.lastUse_ < b.lastUse_; });
}

// Shapes the text with the same painter settings as a layer's, and bold through BoldText
// as a layer draws it, so its ink is the ink a layer would draw; a text drawn at
// whole-pixel places only moves, it never changes shape.
bool TextCache::LayOut(LaidOutText& slot, std::string_view text, int pixels, bool bold,
                       const QFont& font) {
    ++layouts_;
    slot.length_ = -1;
    slot.lastUse_ = 0;
    const QString s = QString::fromUtf8(text.data(), qsizetype(text.size()));
    scratch_.fill(kPaper);
    QPainter painter(&scratch_);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(font);
    painter.setPen(QColor::fromRgb(kInk));
    const QFontMetrics fm = painter.fontMetrics();
    std::optional<int> advance;
    if (bold)
        advance = DrawBold(PixelRows(scratch_), kMarginX, kMarginY + fm.ascent(), s, pixels, kInk);
    if (!advance) {
        painter.drawText(kMarginX, kMarginY + fm.ascent(), s);
        advance = fm.horizontalAdvance(s);
    }
    painter.end();

    InkBox box;
    if (!FindInk(scratch_, box) || TouchesEdge(box, scratch_)) return false;
    const int width = box.Empty() ? 0 : box.right - box.left + 1;
    const int height = box.Empty() ? 0 : box.bottom - box.top + 1;
    if (width > LaidOutText::kMaxInkWidth || height > LaidOutText::kMaxInkHeight) return false;

    slot.ink_.fill(0);
    for (int row = 0; row < height; ++row) {
        const auto* line = reinterpret_cast<const QRgb*>(scratch_.constScanLine(box.top + row));
        std::uint64_t* mask = &slot.ink_[std::size_t(row) * LaidOutText::kWordsPerRow];
        for (int col = 0; col < width; ++col)
            if (line[box.left + col] == kInk) mask[col / 64] |= std::uint64_t{1} << (col % 64);
    }
    std::memcpy(slot.bytes_.data(), text.data(), text.size());
    slot.length_ = int(text.size());
    slot.pixels_ = pixels;
    slot.bold_ = bold;
    slot.advance_ = *advance;
    slot.height_ = fm.height();
    slot.inkLeft_ = box.Empty() ? 0 : box.left - kMarginX;
    slot.inkTop_ = box.Empty() ? 0 : box.top - kMarginY;
    slot.inkWidth_ = width;
    slot.inkHeight_ = height;
    return true;
}

const QFont& TextCache::Font(int pixels, bool bold) {
    for (int i = 0; i < fontsUsed_; ++i)
        if (fonts_[i].pixels == pixels && fonts_[i].bold == bold) return fonts_[i].font;
    KeptFont& slot = fonts_[fontsUsed_ < kFonts ? fontsUsed_++ : kFonts - 1];
    slot = KeptFont{pixels, bold, GameFont(pixels, bold)};
    return slot.font;
}

} // namespace dorobera
