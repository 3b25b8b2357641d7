// Writes pictures, sounds and text in the byte formats the game reads: 24-bit
// bottom-up BMP, 16-bit PCM RIFF WAVE, and plain bytes; and the icons as PNG, which
// is what the desktop and Qt read.
#include "assetgen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageWriter>

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace assetgen {

namespace {

void PutU16(std::string& out, std::uint32_t v) {
    out += char(v & 0xff);
    out += char((v >> 8) & 0xff);
}

void PutU32(std::string& out, std::uint32_t v) {
    PutU16(out, v & 0xffff);
    PutU16(out, v >> 16);
}

[[noreturn]] void Fail(const QString& path, const QString& why) {
    throw std::runtime_error(QStringLiteral("cannot write %1: %2")
                                 .arg(QDir::toNativeSeparators(path), why)
                                 .toStdString());
}

void WriteWhole(QFile& file, const std::string& bytes) {
    const qint64 written = file.write(bytes.data(), qint64(bytes.size()));
    if (written != qint64(bytes.size()) || !file.flush()) Fail(file.fileName(), file.errorString());
    file.close();
    if (file.error() != QFileDevice::NoError) Fail(file.fileName(), file.errorString());
}

// QImage's own BMP writer picks the bit depth from the image format; the game's
// loader is told 24 bits, so the header is written here where that is certain.
std::string Bitmap24Bytes(const QImage& source) {
    const QImage image = source.convertToFormat(QImage::Format_RGB32);
    const std::uint32_t w = std::uint32_t(image.width());
    const std::uint32_t h = std::uint32_t(image.height());
    const std::uint32_t stride = (w * 3 + 3) & ~3u;
    const std::uint32_t pixelBytes = stride * h;
    std::string out;
    out.reserve(54 + pixelBytes);
    out += "BM";
    PutU32(out, 54 + pixelBytes);
    PutU32(out, 0);
    PutU32(out, 54);
    PutU32(out, 40);
    PutU32(out, w);
    PutU32(out, h); // positive: rows run bottom-up
    PutU16(out, 1);
    PutU16(out, 24);
    PutU32(out, 0); // BI_RGB
    PutU32(out, pixelBytes);
    PutU32(out, 3780); // 96 dots per inch
    PutU32(out, 3780);
    PutU32(out, 0);
    PutU32(out, 0);
    for (int y = int(h) - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (std::uint32_t x = 0; x < w; ++x) {
            out += char(qBlue(line[x]));
            out += char(qGreen(line[x]));
            out += char(qRed(line[x]));
        }
        out.append(stride - w * 3, '\0');
    }
    return out;
}

std::string Wave16Bytes(const std::vector<float>& samples, int rate) {
    const std::uint32_t dataBytes = std::uint32_t(samples.size() * 2);
    std::string out;
    out.reserve(44 + dataBytes);
    out += "RIFF";
    PutU32(out, 36 + dataBytes);
    out += "WAVEfmt ";
    PutU32(out, 16);
    PutU16(out, 1); // PCM
    PutU16(out, 1); // mono
    PutU32(out, std::uint32_t(rate));
    PutU32(out, std::uint32_t(rate) * 2);
    PutU16(out, 2);
    PutU16(out, 16);
    out += "data";
    PutU32(out, dataBytes);
    for (float s : samples) {
        const long v = std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f);
        PutU16(out, std::uint32_t(std::int16_t(v)) & 0xffff);
    }
    return out;
}

} // namespace

void WriteBitmap24(const QImage& image, const QString& path) {
    WriteFile(Bitmap24Bytes(image), path);
}

void WritePng(const QImage& image, const QString& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "png");
    if (!writer.write(image)) Fail(path, writer.errorString());
    WriteFile(bytes.toStdString(), path);
}

void WriteWave16(const std::vector<float>& samples, int rate, const QString& path) {
    WriteFile(Wave16Bytes(samples, rate), path);
}

void WriteFile(const std::string& bytes, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) Fail(path, file.errorString());
    WriteWhole(file, bytes);
}

bool WriteFileIfMissing(const std::string& bytes, const QString& path) {
    QFile file(path);
    // NewOnly refuses an existing file in the same step that creates a new one, so
    // a player's records can never be truncated here.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFile::exists(path)) return false;
        Fail(path, file.errorString());
    }
    WriteWhole(file, bytes);
    return true;
}

void MakeFolder(const QString& path) {
    if (!QDir().mkpath(path)) Fail(path, QStringLiteral("the folder cannot be created"));
}

} // namespace assetgen
