#include "records/FileBytes.h"

#include "base/RegularFile.h"
#include "records/IoError.h"

#include <cerrno>
#include <climits>
#include <cstdio>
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

// mkostemp makes its file private; a file new to the folder gets what creating it
// plainly would have given. The save runs on the window's thread while no other
// thread creates files, so reading the umask by setting it back is safe here.
mode_t PlainCreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file takes the old one's permission bits, as it would have kept them had it
// been rewritten in place.
void KeepMode(int fd, const std::string& path) {
    struct stat st {};
    const bool old = ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
    ::fchmod(fd, old ? st.st_mode & 07777 : PlainCreationMode());
}

bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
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

// A finished temporary file beside `path`, whose name no other writer can be using:
// two copies of the game closing at once each write their own. Returns its name; on
// failure nothing is left behind and the error names `path`.
std::string WriteTemporaryBeside(const std::string& path, std::string_view bytes,
                                 const std::string& modeFrom) {
    std::string temp = path + ".XXXXXX";
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    if (fd.get() < 0) throw FileError("write", path, errno);
    KeepMode(fd.get(), modeFrom);

    auto abandon = [&] {
        const int code = errno;
        fd.Close();
        ::unlink(temp.c_str());
        return FileError("write", path, code);
    };
    if (!WriteAll(fd.get(), bytes)) throw abandon();
    if (::fsync(fd.get()) != 0) throw abandon();
    if (!fd.Close()) throw abandon();
    return temp;
}

// Gives the finished file `from` the name `to` unless something already has it.
// Returns 0, or the errno (EEXIST when the name is taken).
int MoveWithoutReplacing(const std::string& from, const std::string& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS) return errno;
    // A file system without the no-replace rename: a hard link refuses a taken name too.
    if (::link(from.c_str(), to.c_str()) != 0) return errno;
    ::unlink(from.c_str());
    return 0;
}

std::string NumberedName(const std::string& base, int n) {
    return n == 0 ? base : base + "." + std::to_string(n);
}

} // namespace

std::string ReadFileBytes(const std::string& path) {
    try {
        return RegularFile(path).ReadAll();
    } catch (const FileRefusal& refusal) {
        if (refusal.Code() != 0) throw FileError(refusal.Action(), path, refusal.Code());
        throw IoError(kNotRegularFileCode, "Cannot read " + path + ": " + refusal.Reason());
    }
}

void ReplaceFileBytes(const std::string& requested, std::string_view bytes) {
    const std::string path = ResolveLink(requested);
    if (const int refusal = RefusalToReplace(path)) throw FileError("write", path, refusal);

    const std::string temp = WriteTemporaryBeside(path, bytes, path);
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        const int code = errno;
        ::unlink(temp.c_str());
        throw FileError("replace", path, code);
    }
    SyncFolderOf(path);
}

std::string FirstFreeName(const std::string& base) {
    int n = 0;
    while (Exists(NumberedName(base, n)))
        ++n;
    return NumberedName(base, n);
}

std::string KeepFileBytes(const std::string& base, std::string_view bytes,
                          const std::string& modeFrom) {
    const std::string temp = WriteTemporaryBeside(base, bytes, modeFrom);
    for (int n = 0;; ++n) {
        const std::string name = NumberedName(base, n);
        const int code = MoveWithoutReplacing(temp, name);
        if (code == 0) {
            SyncFolderOf(name);
            return name;
        }
        if (code != EEXIST) {
            ::unlink(temp.c_str());
            throw FileError("write", name, code);
        }
    }
}

} // namespace dorobera
