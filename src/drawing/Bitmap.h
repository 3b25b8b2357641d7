#pragma once
// A picture loaded once and drawn many times. A transparent bitmap leaves out the
// color of its bottom-left pixel; the mask for that is prepared once, at load.

#include <QImage>

#include <cstddef>
#include <string>

namespace dorobera {

// The most bytes a picture file may hold. The game's pictures are 400 x 300 and smaller,
// under half a megabyte even at 32 bits a pixel; a file far beyond that is no picture
// of the game's and is refused before it is read.
inline constexpr std::size_t kPictureFileLimit = std::size_t(32) << 20;

class Bitmap {
  public:
    Bitmap() = default;

    // Loads a picture file (`path` in the file system's bytes); throws GameError naming
    // the file and the cause.
    static Bitmap Load(const std::string& path);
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
