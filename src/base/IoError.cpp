#include "base/IoError.h"

#include "base/RegularFile.h"

#include <system_error>

namespace dorobera {

std::ostream& operator<<(std::ostream& out, const IoError::Cause& cause) {
    static constexpr const char* kNames[] = {"system", "invalid number", "partly read",
                                             "folder", "not regular",    "too long"};
    out << kNames[int(cause.kind)];
    if (cause.kind == IoError::Kind::System) out << " errno " << cause.code;
    return out;
}

IoError FileError(const std::string& action, const std::string& path, int code) {
    const std::string reason = std::system_category().message(code);
    return IoError(code, "Cannot " + action + " " + path + ": " + reason + " (" +
                             std::to_string(code) + ")");
}

IoError RefusedFileError(const std::string& path, const FileRefusal& refusal) {
    switch (refusal.kind()) {
    case FileRefusal::Kind::System:
        return FileError(refusal.Action(), path, refusal.Code());
    case FileRefusal::Kind::Folder:
        return IoError(IoError::Kind::Folder, "Cannot read " + path + ": " + refusal.Reason());
    case FileRefusal::Kind::NotRegular:
        return IoError(IoError::Kind::NotRegular, "Cannot read " + path + ": " + refusal.Reason());
    case FileRefusal::Kind::TooLong:
        break;
    }
    return IoError(IoError::Kind::TooLong, "Cannot read " + path + ": " + refusal.Reason());
}

} // namespace dorobera
