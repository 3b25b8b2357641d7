#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace dorobera {

namespace {

std::string ReasonFor(int code, mode_t mode) {
    if (code != 0) return std::system_category().message(code);
    return std::string("it is ") + KindOfSpecialFile(mode) + ", not a regular file";
}

} // namespace

FileRefusal::FileRefusal(const char* action, int code, mode_t mode)
    : GameError(ReasonFor(code, mode)), action_(action), code_(code), mode_(mode) {}

const char* KindOfSpecialFile(mode_t mode) {
    if (S_ISFIFO(mode)) return "a named pipe (FIFO)";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    return "a special file";
}

RegularFile::RegularFile(const std::string& path) {
    fd_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd_ < 0) throw FileRefusal("open", errno);
    int refusal = 0;
    if (::fstat(fd_, &status_) != 0)
        refusal = errno;
    else if (S_ISDIR(status_.st_mode))
        refusal = EISDIR;
    if (refusal != 0 || !S_ISREG(status_.st_mode)) {
        ::close(fd_);
        throw FileRefusal("read", refusal, status_.st_mode);
    }
    // A regular file never blocks, but some file systems still answer EAGAIN to a
    // non-blocking read: plain reads from here on.
    const int flags = ::fcntl(fd_, F_GETFL);
    if (flags >= 0) ::fcntl(fd_, F_SETFL, flags & ~O_NONBLOCK);
}

RegularFile::~RegularFile() {
    ::close(fd_);
}

std::string RegularFile::ReadAll(std::size_t limit) const {
    std::string bytes;
    // Sized once from the file's own length: a picture read in growing pieces was copied
    // into ever larger buffers, each page of them new memory to fault in.
    if (status_.st_size > 0) bytes.reserve(std::min(std::size_t(status_.st_size), limit) + 1);
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::pread(fd_, buffer, sizeof buffer, off_t(bytes.size()));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileRefusal("read", errno);
        if (n == 0) return bytes;
        bytes.append(buffer, std::size_t(n));
        // The file may grow while it is read.
        if (bytes.size() > limit) throw FileRefusal("read", EFBIG);
    }
}

} // namespace dorobera
