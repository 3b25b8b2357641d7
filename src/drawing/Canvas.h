#pragma once
// A 400x300 drawing layer with a state of its own: it keeps its pen, brush and font
// between calls and from frame to frame, and every call changes only what it names, so
// a routine draws with whatever the last one left unless it sets it. Rectangles and ellipses
// exclude their right and bottom edges; drawing outside the layer is clipped.

#include "base/GameRules.h"
#include "drawing/Bitmap.h"
#include "drawing/EllipseRows.h"
#include "drawing/GameFont.h"
#include "drawing/Ground.h"
#include "drawing/TextCache.h"

#include <QImage>
#include <QPainter>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

namespace dorobera {

enum class BrushStyle { Solid, Clear };

class Canvas {
  public:
    // A layer that shapes every text it draws anew.
    Canvas(int width = kFieldWidth, int height = kFieldHeight);
    // A layer that keeps the texts it draws, and its fonts, in `texts`, which must outlive it.
    explicit Canvas(TextCache& texts, int width = kFieldWidth, int height = kFieldHeight);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Pen, brush and font state; colors are 0x00BBGGRR.
    void SetPenColor(std::uint32_t bgr) { penColor_ = bgr; }
    void SetPenWidth(int width) { penWidth_ = width; }
    void SetBrushColor(std::uint32_t bgr) { brushColor_ = bgr; }
    void SetBrushStyle(BrushStyle style) { brushStyle_ = style; }
    void SetFontSize(int points);
    void SetFontBold(bool bold);
    void SetFontColor(std::uint32_t bgr) { fontColor_ = bgr; }

    std::uint32_t PenColor() const { return penColor_; }
    int PenWidth() const { return penWidth_; }
    std::uint32_t BrushColor() const { return brushColor_; }
    BrushStyle Brush() const { return brushStyle_; }
    int FontSize() const { return fontPoints_; }
    bool FontBold() const { return fontBold_; }
    std::uint32_t FontColor() const { return fontColor_; }

    void Rectangle(int x1, int y1, int x2, int y2);
    void Ellipse(int x1, int y1, int x2, int y2);
    // Solid ellipses outlined in their own color, each over the ones before it: the same
    // pixels as one Ellipse call each with a solid brush and a one-pixel pen of that color.
    // Pen and brush are left as they are.
    using SolidEllipse = dorobera::SolidEllipse;
    void FillEllipses(std::span<const SolidEllipse> ellipses);

    // Text is UTF-8; (x, y) is the top-left corner of the text cell. Bold text is bold at
    // every size (BoldText).
    void TextOut(int x, int y, std::string_view text);
    int TextWidth(std::string_view text) const;
    int TextHeight(std::string_view text) const;
    // The frame's shortcuts: texts shaped once and kept (in the TextCache the layer was
    // given), clears and ORs that reach only as far as what was drawn (Ground), puffs
    // painted together (PaintPuffs). Off, every call does its whole work the plain way,
    // which is what the shortcuts are checked against.
    void SetShortcuts(bool on);

    // Draws at the bitmap's own size; a transparent bitmap leaves out its transparent color.
    void Draw(int x, int y, const Bitmap& bitmap);
    // Stretches into the rectangle from (x1, y1) to (x2, y2), right and bottom exclusive.
    void StretchDraw(int x1, int y1, int x2, int y2, const Bitmap& bitmap);
    // destination := destination OR source, at the bitmap's own size, transparency ignored.
    void OrCopy(int x, int y, const Bitmap& bitmap);
    // The whole of another layer ORed onto this one at (0, 0).
    void OrCopy(const Canvas& source);
    // Replaces the layer's pixels with a picture, as loading a picture into an image does.
    void Assign(const Bitmap& picture);

    int Width() const { return image_.width(); }
    int Height() const { return image_.height(); }
    // Pixel color as 0x00BBGGRR; (x, y) must lie inside.
    std::uint32_t Pixel(int x, int y) const;
    // The pixels; copy with QImage::copy() before keeping them, the layer goes on drawing.
    const QImage& Image() const { return image_; }

    // Point size to pixel height at 96 dots per inch.
    static int PixelHeight(int points);

  private:
    void ApplyFont() const;
    const LaidOutText* KeptText(std::string_view text) const;
    // ORs src at (x, y), only where it meets `part` of this layer.
    void OrBlock(const QImage& src, int x, int y, const QRect& part);
    void FillEllipseSpans(const SolidEllipse& e);
    void FillRect(const QRect& rect, QRgb color);
    void OutlinedSquare(const QRect& box);
    void FillBlock(const QRect& block, QRgb color); // inside the layer

    QImage image_;
    std::unique_ptr<QPainter> painter_;
    TextCache* texts_ = nullptr; // none: every text is shaped anew
    std::uint32_t penColor_ = 0x000000;
    int penWidth_ = 1;
    std::uint32_t brushColor_ = 0xFFFFFF;
    BrushStyle brushStyle_ = BrushStyle::Solid;
    int fontPoints_ = 8;
    bool fontBold_ = false;
    std::uint32_t fontColor_ = 0x000000;
    mutable bool fontDirty_ = true;
    bool shortcuts_ = true;
    Ground ground_; // known only while the shortcuts are on
};

} // namespace dorobera
