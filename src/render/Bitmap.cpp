/*
 * Reads a BMP into an opaque picture and can add a second, masked copy beside it for drawing with
 * see-through parts.
 */
#include "render/Bitmap.h"

#include "shell/Errors.h"

#include <QFileInfo>
#include <QImageReader>

namespace dorobera {

Bitmap Bitmap::Load(const QString& path) {
    QImageReader reader(path, "BMP");
    QImage image = reader.read();
    if (image.isNull()) {
        const QString why =
            QFileInfo::exists(path) ? reader.errorString() : QStringLiteral("file not found");
        throw GameError(QStringLiteral("Cannot load picture %1: %2").arg(path, why).toStdString());
    }
    return FromImage(image);
}

Bitmap Bitmap::FromImage(const QImage& image) {
    Bitmap b;
    b.opaque_ = image.convertToFormat(QImage::Format_RGB32);
    return b;
}

void Bitmap::MakeTransparent() {
    transparent_ = true;
    if (Empty()) return;
    // The bottom-left pixel names the see-through colour. RGB32 pixels read back with alpha 0xFF,
    // and so do the converted ones, so whole 32-bit values can be compared; a match becomes 0,
    // fully transparent in premultiplied form.
    const QRgb key = opaque_.pixel(0, opaque_.height() - 1);
    masked_ = opaque_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < masked_.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
}

} // namespace dorobera
