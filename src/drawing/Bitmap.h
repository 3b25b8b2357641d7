#pragma once
// A picture loaded once and drawn many times. A transparent bitmap leaves out the
// color of its bottom-left pixel; the mask for that is prepared once, at load.

#include <QImage>
#include <QString>

namespace dorobera {

class Bitmap {
  public:
    Bitmap() = default;

    // Loads a picture file; throws GameError naming the file and the cause.
    static Bitmap Load(const QString& path);
    static Bitmap FromImage(const QImage& image);

    bool Empty() const { return opaque_.isNull(); }
    int Width() const { return opaque_.width(); }
    int Height() const { return opaque_.height(); }

    // Turns on transparency with the automatic color (the bottom-left pixel).
    void MakeTransparent();
    bool Transparent() const { return transparent_; }

    // 32-bit RGB pixels as loaded (0xffRRGGBB).
    const QImage& Opaque() const { return opaque_; }
    // The same with alpha 0 on the transparent color (premultiplied), or the opaque image.
    const QImage& Masked() const { return transparent_ ? masked_ : opaque_; }

  private:
    QImage opaque_;
    QImage masked_;
    bool transparent_ = false;
};

} // namespace dorobera
