#include "sound/SoundFile.h"

#include "sound/EWaveMixError.h"

#include "base/RegularFile.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {

namespace {

// Nothing the game plays comes near this; it keeps a damaged or hostile file from
// asking for gigabytes.
constexpr long long kMaxFileBytes = 64LL << 20;

// File times come from a clock that ticks every few milliseconds (two seconds on
// FAT): a file whose last change is older than this cannot change again unseen.
constexpr long long kTimestampSlackNs = 2'000'000'000;

Message OpenRefusal(int code) {
    switch (code) {
    case ENOENT:
        return Message(QT_TRANSLATE_NOOP("Message", "no such file"));
    case ENOTDIR:
        return Message(
            QT_TRANSLATE_NOOP("Message", "no such file: a part of the path is not a folder"));
    case EACCES:
    case EPERM:
        return Message(
            QT_TRANSLATE_NOOP("Message", "not allowed to read the file (permission denied)"));
    case ENAMETOOLONG:
        return Message(QT_TRANSLATE_NOOP("Message", "the name is too long for the file system"));
    case ELOOP:
        return Message(
            QT_TRANSLATE_NOOP("Message", "too many symbolic links on the way to the file"));
    default:
        return Message(QT_TRANSLATE_NOOP("Message", "cannot open the file: %1"),
                       std::string(std::strerror(code)));
    }
}

long long Nanoseconds(const timespec& t) {
    return (long long)t.tv_sec * 1'000'000'000 + t.tv_nsec;
}

FileIdentity IdentityOf(const std::string& path, const struct stat& st) {
    FileIdentity id;
    id.path = path;
    id.device = st.st_dev;
    id.inode = st.st_ino;
    id.size = st.st_size;
    id.mtimeSec = st.st_mtim.tv_sec;
    id.mtimeNsec = st.st_mtim.tv_nsec;
    id.ctimeSec = st.st_ctim.tv_sec;
    id.ctimeNsec = st.st_ctim.tv_nsec;
    return id;
}

} // namespace

SoundFile::SoundFile(const std::string& path) {
    // Taken before the file is looked at, so a change made after it cannot share the
    // change time that is seen.
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    try {
        file_.emplace(path);
    } catch (const FileRefusal& refusal) {
        if (refusal.kind() == FileRefusal::Kind::System)
            throw EWaveMixError(Because(Message::Verbatim(path), OpenRefusal(refusal.Code())));
        throw EWaveMixError(Because(Message::Verbatim(path), refusal.Reason()));
    }
    const struct stat& st = file_->Status();
    identity_ = IdentityOf(path, st);
    settled_ = Nanoseconds(st.st_ctim) < Nanoseconds(now) - kTimestampSlackNs;
}

std::vector<unsigned char> SoundFile::ReadAll() const {
    const std::string& path = identity_.path;
    try {
        const std::string bytes = file_->ReadAll(kMaxFileBytes);
        return {bytes.begin(), bytes.end()};
    } catch (const FileRefusal& refusal) {
        if (refusal.kind() == FileRefusal::Kind::System)
            throw EWaveMixError(
                Because(Message::Verbatim(path),
                        Message(QT_TRANSLATE_NOOP("Message", "cannot read the file: %1"),
                                refusal.Reason())));
        throw EWaveMixError(Because(Message::Verbatim(path), refusal.Reason()));
    }
}

} // namespace dorobera
