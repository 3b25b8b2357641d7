#pragma once
// The 32-bit rows of a layer's pixels, for the drawing that writes them directly. The
// layer's painter owns the pixels, so they are written through the very buffer it draws
// on: asking the image for writable bits could hand back a copy.

#include <QImage>
#include <QRgb>
#include <algorithm>

namespace dorobera {

class PixelRows {
  public:
    explicit PixelRows(QImage& image)
        : bits_(const_cast<uchar*>(image.constBits())), stride_(image.bytesPerLine()),
          width_(image.width()), height_(image.height()) {}

    int Width() const { return width_; }
    int Height() const { return height_; }
    QRgb* Line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * stride_); }

  private:
    uchar* bits_;
    qsizetype stride_;
    int width_, height_;
};

// Columns left to right of a row, both included.
inline void FillRun(QRgb* line, int left, int right, QRgb color) {
    std::fill_n(line + left, right - left + 1, color);
}

} // namespace dorobera
