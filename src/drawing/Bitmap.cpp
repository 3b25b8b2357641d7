#include "drawing/Bitmap.h"

#include "base/Errors.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dorobera {

namespace {

[[noreturn]] void Refuse(const QString& path, const QString& why) {
    throw GameError(QStringLiteral("Cannot load picture %1: %2").arg(path, why).toStdString());
}

[[noreturn]] void RefuseFor(const QString& path, int code) {
    Refuse(path, QString::fromStdString(std::system_category().message(code)));
}

// Closes the picture file on every way out.
struct FileCloser {
    int fd;
    ~FileCloser() { ::close(fd); }
};

QString KindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return QStringLiteral("a named pipe (FIFO)");
    if (S_ISCHR(mode)) return QStringLiteral("a character device");
    if (S_ISBLK(mode)) return QStringLiteral("a block device");
    if (S_ISSOCK(mode)) return QStringLiteral("a socket");
    return QStringLiteral("a special file");
}

void RequireRegularFile(int fd, const QString& path) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) RefuseFor(path, errno);
    if (S_ISDIR(st.st_mode)) RefuseFor(path, EISDIR);
    if (!S_ISREG(st.st_mode))
        Refuse(path, QStringLiteral("it is %1, not a regular file").arg(KindOf(st.st_mode)));
}

// A named pipe or a device in place of a picture must not hold the game before its
// window appears: the open does not wait, and only a regular file is read. The records
// read their save file the same way (records/FileBytes.cpp); the drawing layer does
// not reach the records, so it keeps this short copy of its own.
QByteArray ReadRegularFile(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) RefuseFor(path, errno);
    const FileCloser closer{fd};
    RequireRegularFile(fd, path);
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    QByteArray bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) RefuseFor(path, errno);
        if (n == 0) return bytes;
        bytes.append(buffer, n);
    }
}

} // namespace

Bitmap Bitmap::Load(const QString& path) {
    QByteArray bytes = ReadRegularFile(path);
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "BMP");
    const QImage image = reader.read();
    if (image.isNull()) Refuse(path, reader.errorString());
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
