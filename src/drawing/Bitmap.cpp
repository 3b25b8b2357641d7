#include "drawing/Bitmap.h"

#include "base/Errors.h"
#include "base/RegularFile.h"

#include <QBuffer>
#include <QByteArray>
#include <QImageReader>
#include <string>

namespace dorobera {

namespace {

[[noreturn]] void Refuse(const std::string& path, Message why) {
    throw GameError(Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot load picture %1"), path),
                            std::move(why)));
}

} // namespace

Bitmap Bitmap::Load(const std::string& path) {
    std::string read;
    try {
        read = RegularFile(path).ReadAll(kPictureFileLimit);
    } catch (const FileRefusal& refusal) {
        Refuse(path, refusal.Reason());
    }
    // Decoded where it was read, not from a copy.
    QByteArray bytes = QByteArray::fromRawData(read.data(), qsizetype(read.size()));
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "BMP");
    // Bitmaps only: left to guess, Qt loads every image plug-in it has (and their codec
    // libraries) to look at the contents first, milliseconds the title would wait for.
    reader.setAutoDetectImageFormat(false);
    const QImage image = reader.read();
    // Qt's own words, in the player's language where Qt has them.
    if (image.isNull()) Refuse(path, Message::Verbatim(reader.errorString().toStdString()));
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
    const QRgb key = opaque_.pixel(0, opaque_.height() - 1);
    masked_ = opaque_.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < masked_.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(masked_.scanLine(y));
        for (int x = 0; x < masked_.width(); ++x)
            if (line[x] == key) line[x] = 0;
    }
}

} // namespace dorobera
