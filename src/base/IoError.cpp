/*
 * Turns the cause of a file failure into an IoError whose message names the file and the reason.
 * RefusedFileError sends a system refusal through FileError and SystemError, which keep its errno,
 * and builds the other kinds itself, with code 0.
 */
#include "base/IoError.h"

#include "base/RegularFile.h"

#include <system_error>

namespace dorobera {

std::ostream& operator<<(std::ostream& out, const IoError::Cause& cause) {
    // Indexed by the value of Kind, so the names follow its order: TooLong is 5 and prints "too
    // long". A new kind needs its name at the same position, or the index runs past the end.
    static constexpr const char* kNames[] = {"system", "invalid number", "partly read",
                                             "folder", "not regular",    "too long"};
    out << kNames[int(cause.kind)];
    if (cause.kind == IoError::Kind::System) out << " errno " << cause.code;
    return out;
}

IoError SystemError(Message what, int code) {
    return IoError(code, Message(QT_TRANSLATE_NOOP("Message", "%1: %2 (%3)"), std::move(what),
                                 std::system_category().message(code), code));
}

IoError FileError(const char* action, const std::string& path, int code) {
    return SystemError(Message(action, path), code);
}

IoError RefusedFileError(const std::string& path, const FileRefusal& refusal) {
    if (refusal.kind() == FileRefusal::Kind::System)
        return FileError(refusal.Action(), path, refusal.Code());
    const Message reason = Because(Message(kCannotRead, path), refusal.Reason());
    switch (refusal.kind()) {
    case FileRefusal::Kind::Folder:
        return IoError(IoError::Kind::Folder, reason);
    case FileRefusal::Kind::NotRegular:
        return IoError(IoError::Kind::NotRegular, reason);
    // System has returned above, which leaves TooLong.
    default:
        return IoError(IoError::Kind::TooLong, reason);
    }
}

} // namespace dorobera
