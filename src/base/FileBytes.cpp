#include "base/FileBytes.h"

#include "base/IoError.h"
#include "base/RegularFile.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {

namespace {

constexpr const char* kCannotWrite = QT_TRANSLATE_NOOP("Message", "Cannot write %1");
constexpr const char* kCannotFollow = QT_TRANSLATE_NOOP("Message", "Cannot follow the link %1");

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

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A player who links the save file elsewhere expects the save to land in the linked
// file, as a file rewritten in place would, not to have the link replaced.
// The links are followed one by one, so a link to a file not made yet leads to where
// that file belongs. A relative link is joined to the folder of the link itself, as the
// system reads it.
std::string ResolveLink(const std::string& path) {
    constexpr int kMostLinks = 40; // the system's own limit on links in one path
    std::string at = path;
    for (int hop = 0; hop < kMostLinks; ++hop) {
        struct stat st {};
        if (::lstat(at.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return at;
        char target[PATH_MAX];
        const ssize_t n = ::readlink(at.c_str(), target, sizeof target);
        if (n < 0) throw FileError(kCannotFollow, at, errno);
        if (std::size_t(n) == sizeof target) throw FileError(kCannotFollow, at, ENAMETOOLONG);
        const std::string next(target, std::size_t(n));
        at = next.starts_with('/') ? next : FolderOf(at) + "/" + next;
    }
    throw FileError(kCannotFollow, path, ELOOP);
}

// A file the player made read-only stays protected, as a file rewritten in place would. Returns 0
// when a missing or writable file may be replaced, else the errno. The check takes the effective
// rights (AT_EACCESS), those the writes below are made with.
int RefusalToReplace(const std::string& path) {
    if (::faccessat(AT_FDCWD, path.c_str(), F_OK, AT_EACCESS) != 0) return 0;
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0 ? 0 : errno;
}

// mkostemp makes its file private; a file new to the folder gets what creating it
// plainly would have given. The save runs on the window's thread while no other
// thread creates files, so reading the umask by setting it back is safe here.
mode_t PlainCreationMode() {
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return 0666 & ~mask;
}

// The new file takes the old one's permission bits, as a file rewritten in place keeps
// them.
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
    Fd dir(::open(FolderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0) ::fsync(dir.get());
}

// A finished temporary file beside `path`, whose name no other writer can be using:
// two copies of the game closing at once each write their own. Returns its name; on
// failure nothing is left behind and the error names `path`.
std::string WriteTemporaryBeside(const std::string& path, std::string_view bytes,
                                 const std::string& modeFrom) {
    std::string temp = path + kTemporarySuffix;
    Fd fd(::mkostemp(temp.data(), O_CLOEXEC));
    // Nothing was written yet: what failed is making a file in the folder.
    if (fd.get() < 0) {
        const int code = errno;
        throw SystemError(
            Message(QT_TRANSLATE_NOOP("Message", "Cannot write in the folder %1 (to save %2)"),
                    FolderOf(path), path),
            code);
    }
    KeepMode(fd.get(), modeFrom);

    auto abandon = [&] {
        const int code = errno;
        fd.Close();
        ::unlink(temp.c_str());
        return FileError(kCannotWrite, path, code);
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

// Six letters and digits, as mkostemp makes them, and not a lowercase word such as
// "backup" or "before": a name a player may well give a copy of the save file. A stale
// temporary file that happens to spell one is left, which costs a little room; removing
// a copy of the player's would cost the copy.
bool LooksMadeByMkostemp(std::string_view tail) {
    const auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    const auto isAlnum = [&](char c) {
        return isLower(c) || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    };
    return std::all_of(tail.begin(), tail.end(), isAlnum) &&
           !std::all_of(tail.begin(), tail.end(), isLower);
}

std::string NumberedName(const std::string& base, int n) {
    return n == 0 ? base : base + "." + std::to_string(n);
}

} // namespace

std::string ReadFileBytes(const std::string& path, std::size_t limit) {
    try {
        return RegularFile(path).ReadAll(limit);
    } catch (const FileRefusal& refusal) {
        throw RefusedFileError(path, refusal);
    }
}

void ReplaceFileBytes(const std::string& requested, std::string_view bytes) {
    const std::string path = ResolveLink(requested);
    try {
        if (const int refusal = RefusalToReplace(path))
            throw FileError(kCannotWrite, path, refusal);
        const std::string temp = WriteTemporaryBeside(path, bytes, path);
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            const int code = errno;
            ::unlink(temp.c_str());
            throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot replace %1"), path, code);
        }
    } catch (const IoError& e) {
        if (path == requested) throw;
        throw IoError(e.cause(),
                      Message(QT_TRANSLATE_NOOP("Message", "%1, where the link %2 leads"),
                              e.message(), requested));
    }
    SyncFolderOf(path);
}

void RemoveStaleTemporaries(const std::string& requested) {
    std::string path;
    try {
        path = ResolveLink(requested);
    } catch (const IoError&) {
        return; // no save goes through a broken chain of links, so none left anything
    }
    const std::string folder = FolderOf(path);
    const std::string file = path.substr(path.rfind('/') + 1);
    const std::string prefix = file + ".";
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (!name.starts_with(prefix) || name.size() != file.size() + kTemporaryNameTail) continue;
        if (!LooksMadeByMkostemp(name.substr(prefix.size()))) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        if (S_ISREG(st.st_mode)) ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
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
            throw FileError(kCannotWrite, name, code);
        }
    }
}

std::string KeepFileByLink(const std::string& base, const std::string& path) {
    const std::string file = ResolveLink(path);
    for (int n = 0;; ++n) {
        const std::string name = NumberedName(base, n);
        if (::link(file.c_str(), name.c_str()) == 0) {
            SyncFolderOf(name);
            return name;
        }
        const int code = errno;
        if (code != EEXIST) throw FileError(kCannotWrite, name, code);
    }
}

void MakeFolder(const std::string& path) {
    if (::mkdir(path.c_str(), 0755) == 0) return;
    const int code = errno;
    struct stat st {};
    if (code == EEXIST && ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return;
    throw FileError(QT_TRANSLATE_NOOP("Message", "Cannot make the folder %1"), path,
                    code == EEXIST ? ENOTDIR : code);
}

} // namespace dorobera
