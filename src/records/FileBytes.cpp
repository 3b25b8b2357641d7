#include "records/FileBytes.h"

#include "records/IoError.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {

namespace {

// Closes on every way out; Close() reports the result for the writes that need it.
class Fd {
  public:
    explicit Fd(int fd) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int get() const { return fd_; }
    bool Close() {
        const int fd = fd_;
        fd_ = -1;
        return fd < 0 || ::close(fd) == 0;
    }

  private:
    int fd_;
};

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A player who links my.dat elsewhere expects the save to land in the linked file, as
// it did when the file was simply rewritten in place, not to have the link replaced.
std::string ResolveLink(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return path;
    char real[PATH_MAX];
    if (::realpath(path.c_str(), real) == nullptr) return path;
    return real;
}

// A file the player made read-only stays protected, as it was when it was rewritten in
// place. Returns 0 when a missing or writable file may be replaced, else the errno.
int RefusalToReplace(const std::string& path) {
    if (::access(path.c_str(), F_OK) != 0) return 0;
    return ::access(path.c_str(), W_OK) == 0 ? 0 : errno;
}

// The new file takes the old one's permission bits, as it would have kept them had it
// been rewritten in place.
void KeepMode(int fd, const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) ::fchmod(fd, st.st_mode & 07777);
}

// After the rename the new file is complete and in place; flushing the folder only
// hastens the rename to the disk, and some file systems refuse it, so its outcome is
// not a failure of the save.
void SyncFolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : path.substr(0, slash + 1);
    Fd dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

} // namespace

std::string ReadFileBytes(const std::string& path) {
    Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) throw FileError("open", path, errno);
    std::string bytes;
    char buffer[8192];
    for (;;) {
        const ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) throw FileError("read", path, errno);
        if (n == 0) break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    if (!fd.Close()) throw FileError("close", path, errno);
    return bytes;
}

void ReplaceFileBytes(const std::string& requested, std::string_view bytes) {
    const std::string path = ResolveLink(requested);
    if (const int refusal = RefusalToReplace(path)) throw FileError("write", path, refusal);

    const std::string temp = path + ".tmp";
    Fd fd(::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
    if (fd.get() < 0) throw FileError("create", temp, errno);
    KeepMode(fd.get(), path);

    // Every failure from here on drops the unfinished temporary file.
    auto abandon = [&](const char* action, const std::string& who) {
        const int code = errno;
        fd.Close();
        ::unlink(temp.c_str());
        return FileError(action, who, code);
    };
    if (!WriteAll(fd.get(), bytes)) throw abandon("write", path);
    if (::fsync(fd.get()) != 0) throw abandon("write", path);
    if (!fd.Close()) throw abandon("write", path);
    if (::rename(temp.c_str(), path.c_str()) != 0) throw abandon("replace", path);
    SyncFolderOf(path);
}

} // namespace dorobera
