#include "records/RecordsLock.h"

#include "base/ProgramName.h"
#include "base/RegularFile.h"
#include "records/RecordsFiles.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace dorobera {

namespace {

// The holder's program line is the name of the executable (kProgramName), which is what
// an older copy's QLockFile compares with the process it finds under the holder's id.
// A lock file that keeps being replaced while it is taken is given up on after this.
constexpr int kAttempts = 8;
// The holder's lines are a few dozen bytes; a larger file is no holder's.
constexpr std::size_t kHolderBytes = 4096;
// Never follows a link, never waits on a named pipe or a device.
constexpr int kOpenFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;

constexpr const char* kCannotMake = QT_TRANSLATE_NOOP("Message", "Cannot make the lock file %1");
constexpr const char* kCannotUse = QT_TRANSLATE_NOOP("Message", "Cannot use the lock file %1");
constexpr const char* kCannotOpenLock =
    QT_TRANSLATE_NOOP("Message", "Cannot open the lock file %1");

// A refusal, and why the game will not do without the lock.
Message WithoutTheLock(Message refusal) {
    return Message(QT_TRANSLATE_NOOP("Message",
                                     "%1 The game does not start without it: two copies on the "
                                     "same records would save over each other's."),
                   std::move(refusal));
}

Message SystemReason(int code) {
    return Message::Verbatim(std::system_category().message(code));
}

Message NotRegularReason(mode_t mode) {
    if (S_ISDIR(mode)) return SystemReason(EISDIR);
    if (S_ISLNK(mode))
        return Message(QT_TRANSLATE_NOOP("Message", "it is a symbolic link, not a regular file"));
    return FileRefusal::NotRegular(mode).Reason();
}

// Whether `path` still names the file open as `fd`: a copy that lets go removes its file,
// and a takeover replaces one, between another copy's open and its flock.
bool StillNamed(const std::string& path, int fd) {
    struct stat open {};
    struct stat named {};
    return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

std::string HostName() {
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0) return {};
    return name;
}

// " (process 123)", " (process 123 on other-host)", or nothing when the lines name no
// process.
Message HolderNote(int fd) {
    char buffer[kHolderBytes];
    const ssize_t n = ::pread(fd, buffer, sizeof buffer, 0);
    if (n <= 0) return {};
    const std::string lines(buffer, std::size_t(n));
    const std::size_t pidEnd = lines.find('\n');
    const std::string pid = lines.substr(0, pidEnd);
    if (pid.empty() || pid.size() > 10 || pid.find_first_not_of("0123456789") != std::string::npos)
        return {};
    const std::size_t appEnd = pidEnd == std::string::npos ? pidEnd : lines.find('\n', pidEnd + 1);
    if (appEnd != std::string::npos) {
        const std::string host =
            lines.substr(appEnd + 1, lines.find('\n', appEnd + 1) - appEnd - 1);
        if (!host.empty() && host != HostName())
            return Message(QT_TRANSLATE_NOOP("Message", " (process %1 on %2)"), pid, host);
    }
    return Message(QT_TRANSLATE_NOOP("Message", " (process %1)"), pid);
}

struct Attempt {
    enum Kind { kHeld, kRefused, kAgain } kind;
    int fd = -1;
    Message refusal;
};

Attempt Again(int fd, int other = -1) {
    ::close(fd);
    if (other >= 0) ::close(other);
    return {Attempt::kAgain, -1, {}};
}

// `what` is a message template that names the lock file: "Cannot open the lock file %1".
Attempt Refused(const char* what, const std::string& path, Message reason, int fd = -1) {
    if (fd >= 0) ::close(fd);
    return {Attempt::kRefused, -1,
            WithoutTheLock(Message(QT_TRANSLATE_NOOP("Message", "%1: %2."), Message(what, path),
                                   std::move(reason)))};
}

// The lock is held on `fd`, which `path` names: the file now names this process, as
// QLockFile writes it. A file that cannot say so (a full disk) is not kept.
Attempt Claim(const std::string& path, int fd) {
    const std::string lines =
        std::to_string(::getpid()) + "\n" + kProgramName + "\n" + HostName() + "\n";
    int code = 0;
    if (::ftruncate(fd, 0) != 0)
        code = errno;
    else if (const ssize_t n = ::pwrite(fd, lines.data(), lines.size(), 0); n < 0)
        code = errno;
    else if (std::size_t(n) != lines.size())
        code = ENOSPC;
    if (code == 0) return {Attempt::kHeld, fd, {}};
    ::unlink(path.c_str());
    return Refused(QT_TRANSLATE_NOOP("Message", "Cannot write the lock file %1"), path,
                   SystemReason(code), fd);
}

// `stale` is a lock file this process may read but not write, whose flock it holds, so no
// running copy holds it. It is removed and a fresh one made in its place; holding the old
// one's flock meanwhile keeps any other copy from removing the fresh one in its turn.
Attempt Replace(const std::string& path, int stale) {
    if (::unlink(path.c_str()) != 0)
        return Refused(
            QT_TRANSLATE_NOOP("Message", "Cannot take over the lock file %1"), path,
            Message(QT_TRANSLATE_NOOP("Message", "it is read-only, left by a copy that no longer "
                                                 "runs, and cannot be removed: %1"),
                    SystemReason(errno)),
            stale);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | kOpenFlags, 0644);
    if (fd < 0) {
        const int code = errno;
        ::close(stale);
        if (code == EEXIST) return {Attempt::kAgain, -1, {}}; // another copy made it first
        return Refused(kCannotMake, path, SystemReason(code));
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0 || !StillNamed(path, fd)) return Again(fd, stale);
    ::close(stale);
    return Claim(path, fd);
}

// What stands at `path` when it cannot be opened: `code` is the open's error.
Attempt CannotOpen(const std::string& path, int code) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return Refused(kCannotMake, path, SystemReason(code));
    if (!S_ISREG(st.st_mode)) return Refused(kCannotUse, path, NotRegularReason(st.st_mode));
    return Refused(kCannotOpenLock, path, SystemReason(code));
}

Attempt TryOnce(const std::string& path) {
    bool writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kOpenFlags, 0644);
    if (fd < 0 && errno == EACCES) {
        // A lock file left read-only can still be flocked to see whether anyone holds it.
        fd = ::open(path.c_str(), O_RDONLY | kOpenFlags);
        writable = false;
        // The first open's reason stands: where there is no file to read, it is the
        // folder that admits no new one.
        if (fd < 0) errno = EACCES;
    }
    if (fd < 0) return CannotOpen(path, errno);
    struct stat st {};
    if (::fstat(fd, &st) != 0) return Refused(kCannotOpenLock, path, SystemReason(errno), fd);
    if (!S_ISREG(st.st_mode)) return Refused(kCannotUse, path, NotRegularReason(st.st_mode), fd);
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int code = errno;
        if (code != EWOULDBLOCK)
            return Refused(QT_TRANSLATE_NOOP("Message", "Cannot lock the lock file %1"), path,
                           SystemReason(code), fd);
        if (!StillNamed(path, fd)) return Again(fd);
        Message holder = HolderNote(fd);
        ::close(fd);
        return {Attempt::kRefused, -1,
                Message(QT_TRANSLATE_NOOP(
                            "Message", "%1 is already running on these records%2. Close it first."),
                        std::string(kProgramName), std::move(holder))};
    }
    if (!StillNamed(path, fd)) return Again(fd);
    return writable ? Claim(path, fd) : Replace(path, fd);
}

} // namespace

std::string RecordsLockPath(const std::string& recordsDir) {
    return RecordsPath(recordsDir, kRecordsLockFile);
}

RecordsLock::RecordsLock(const std::string& recordsDir)
    : path_(recordsDir.empty() ? "" : RecordsLockPath(recordsDir)) {}

RecordsLock::~RecordsLock() {
    if (fd_ < 0) return;
    // Removed while still held, so that no copy takes a file that is about to go.
    if (StillNamed(path_, fd_)) ::unlink(path_.c_str());
    ::close(fd_);
}

bool RecordsLock::TryLock() {
    if (fd_ >= 0) return true;
    if (path_.empty()) {
        refusal_ = WithoutTheLock(Message(QT_TRANSLATE_NOOP(
            "Message", "Cannot make the lock file: no folder is known for the records.")));
        return false;
    }
    for (int i = 0; i < kAttempts; ++i) {
        Attempt attempt = TryOnce(path_);
        if (attempt.kind == Attempt::kAgain) continue;
        refusal_ = std::move(attempt.refusal);
        fd_ = attempt.fd;
        return attempt.kind == Attempt::kHeld;
    }
    refusal_ = WithoutTheLock(
        Message(QT_TRANSLATE_NOOP("Message", "Cannot take the lock file %1: it is replaced again "
                                             "and again while the game takes it."),
                path_));
    return false;
}

} // namespace dorobera
