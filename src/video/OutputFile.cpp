#include "video/OutputFile.h"

#include "base/FileBytes.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {

namespace {

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

Message SystemReason(int code) {
    return Message::Verbatim(std::strerror(code));
}

// The process's umask, read where no other thread can see it change: the export may run
// beside the window's thread, which creates files of its own.
mode_t PlainCreationMode() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "Umask:") {
            unsigned mask = 022;
            status >> std::oct >> mask;
            return mode_t(0666 & ~mask);
        }
        status.ignore(4096, '\n');
    }
    return 0644;
}

} // namespace

Message OutputRefusal(const std::string& path) {
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0) return {};
    if (S_ISLNK(st.st_mode))
        return Message(
            QT_TRANSLATE_NOOP("Message", "%1 is a symbolic link; a video does not replace one"),
            path);
    if (S_ISDIR(st.st_mode)) return Message(QT_TRANSLATE_NOOP("Message", "%1 is a folder"), path);
    if (!S_ISREG(st.st_mode))
        return Message(QT_TRANSLATE_NOOP("Message", "%1 is not a regular file"), path);
    if (::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0)
        return Message(QT_TRANSLATE_NOOP("Message", "Cannot write %1: %2"), path,
                       SystemReason(errno));
    return {};
}

OutputFile::OutputFile(std::string path) : path_(std::move(path)) {
    if (Message refusal = OutputRefusal(path_); !refusal.Empty()) throw VideoError(refusal);
    temp_ = path_ + kTemporarySuffix;
    fd_ = ::mkostemp(temp_.data(), O_CLOEXEC);
    if (fd_ < 0) {
        const int code = errno;
        throw VideoError(
            QT_TRANSLATE_NOOP("Message", "Cannot write in the folder %1 (to save %2): %3"),
            FolderOf(path_), path_, SystemReason(code));
    }
    // A file replaced keeps its permission bits: one the player made private stays so.
    struct stat old {};
    const bool replacing = ::stat(path_.c_str(), &old) == 0 && S_ISREG(old.st_mode);
    ::fchmod(fd_, replacing ? old.st_mode & 0777 : PlainCreationMode());
}

OutputFile::~OutputFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temp_.c_str());
}

void OutputFile::Commit() {
    const auto fail = [&](int code) {
        return VideoError(QT_TRANSLATE_NOOP("Message", "Cannot write %1: %2"), path_,
                          SystemReason(code));
    };
    if (writeFailure_ != 0) throw fail(writeFailure_);
    if (::fsync(fd_) != 0) throw fail(errno);
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0) throw fail(errno);
    // Checked again at the last moment: what took the name meanwhile is not replaced,
    // unless it is a file the player may write. The rename itself never follows a link.
    if (Message refusal = OutputRefusal(path_); !refusal.Empty()) throw VideoError(refusal);
    if (::rename(temp_.c_str(), path_.c_str()) != 0) throw fail(errno);
    committed_ = true;
    if (const int dir = ::open(FolderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

} // namespace dorobera
