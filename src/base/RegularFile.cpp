/*
 * Opens a path without waiting, refuses what is not a regular file, and reads the rest through one
 * descriptor held until destruction. The constructor records the file's status, which ReadAll
 * later checks against its limit. Both reads pass their own offset to pread, so neither moves a
 * shared file position and they can be called in any order, repeatedly. Each failure leaves as a
 * FileRefusal built by one of the four factories.
 */
#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace dorobera {

FileRefusal::FileRefusal(Kind kind, Message reason) : GameError(std::move(reason)), kind_(kind) {}

FileRefusal FileRefusal::System(const char* action, int code) {
    FileRefusal r(Kind::System, Message::Verbatim(std::system_category().message(code)));
    r.action_ = action;
    r.code_ = code;
    return r;
}

FileRefusal FileRefusal::Folder() {
    FileRefusal r(Kind::Folder,
                  Message(QT_TRANSLATE_NOOP("Message", "it is a folder, not a file")));
    r.code_ = EISDIR;
    return r;
}

FileRefusal FileRefusal::NotRegular(mode_t mode) {
    // The kind is passed as a Message, not as plain text, so it is translated along with the
    // sentence around it.
    FileRefusal r(Kind::NotRegular,
                  Message(QT_TRANSLATE_NOOP("Message", "it is %1, not a regular file"),
                          Message(KindOfSpecialFile(mode))));
    r.mode_ = mode;
    return r;
}

FileRefusal FileRefusal::TooLong(std::uint64_t size, std::uint64_t limit) {
    FileRefusal r(
        Kind::TooLong,
        Message(QT_TRANSLATE_NOOP("Message", "it is %1 bytes long, more than the %2 it may hold"),
                size, limit));
    r.size_ = size;
    r.limit_ = limit;
    return r;
}

const char* KindOfSpecialFile(mode_t mode) {
    if (S_ISFIFO(mode)) return QT_TRANSLATE_NOOP("Message", "a named pipe (FIFO)");
    if (S_ISCHR(mode)) return QT_TRANSLATE_NOOP("Message", "a character device");
    if (S_ISBLK(mode)) return QT_TRANSLATE_NOOP("Message", "a block device");
    if (S_ISSOCK(mode)) return QT_TRANSLATE_NOOP("Message", "a socket");
    return QT_TRANSLATE_NOOP("Message", "a special file");
}

RegularFile::RegularFile(const std::string& path) {
    // With O_NONBLOCK, opening a named pipe for reading returns at once even with no writer, so
    // the type check below gets its turn. O_NOCTTY keeps a terminal at this path from becoming the
    // controlling one.
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw FileRefusal::System(kCannotOpen, errno);
    if (::fstat(fd_, &status_) != 0) {
        // Saved first, since close may overwrite errno. The descriptor is closed by hand here and
        // below because the destructor does not run for an object whose constructor throws.
        const int code = errno;
        ::close(fd_);
        throw FileRefusal::System(kCannotRead, code);
    }
    if (!S_ISREG(status_.st_mode)) {
        ::close(fd_);
        if (S_ISDIR(status_.st_mode)) throw FileRefusal::Folder();
        throw FileRefusal::NotRegular(status_.st_mode);
    }
    // A regular file never blocks, but some file systems still answer EAGAIN to a
    // non-blocking read: plain reads from here on.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

RegularFile::~RegularFile() {
    ::close(fd_);
}

std::string RegularFile::ReadStart(std::size_t count) const {
    std::string bytes(count, '\0');
    std::size_t got = 0;
    while (got < count) {
        // pread may return fewer bytes than asked for, so each pass continues at offset got until
        // count is reached or the file ends.
        const ssize_t n = ::pread(fd_, bytes.data() + got, count - got, off_t(got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileRefusal::System(kCannotRead, errno);
        if (n == 0) break;
        got += std::size_t(n);
    }
    // Cuts off the unread zero fill: a 10-byte file asked for 64 gives 10 bytes.
    bytes.resize(got);
    return bytes;
}

std::string RegularFile::ReadAll(std::size_t limit) const {
    const auto length = std::uint64_t(std::max<off_t>(status_.st_size, 0));
    // A file of exactly limit bytes passes. This length dates from the open, so the loop below
    // checks again as the bytes arrive.
    if (length > limit) throw FileRefusal::TooLong(length, limit);
    std::string bytes;
    // Sized once from the file's own length: read in growing pieces, a picture would be
    // copied into ever larger buffers, each page of them new memory to fault in.
    if (length > 0) bytes.reserve(std::size_t(length) + 1);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, off_t(bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileRefusal::System(kCannotRead, errno);
        // Only a read of 0 bytes ends the loop, not the recorded length, so a file that has shrunk
        // or grown since the open is returned as it reads now.
        if (n == 0) return bytes;
        bytes.append(buffer, std::size_t(n));
        // The file may grow while it is read.
        if (bytes.size() > limit) throw FileRefusal::TooLong(bytes.size(), limit);
    }
}

} // namespace dorobera
