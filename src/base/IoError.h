#pragma once
// The error of every file the game writes and of the save file it reads. It says what
// kind of failure it is, with the platform's error code when the system refused, so a
// caller can tell causes apart, and its message says which file failed and why, ready
// for the error box.

#include "base/Errors.h"

#include <ostream>
#include <string>
#include <utility>

namespace dorobera {

class FileRefusal;

class IoError : public GameError {
  public:
    enum class Kind {
        System,        // the system refused; Code() is its errno
        InvalidNumber, // a save-data line that holds no valid 32-bit integer
        PartlyRead,    // a save file that reads, yet whose written form would lose a part
        Folder,        // a folder where a file was expected
        NotRegular,    // a named pipe, a device or a socket where a file was expected
        TooLong,       // longer than its kind of file may be
    };

    // What failed, for comparing: the kind, and the errno when the system refused.
    struct Cause {
        Kind kind = Kind::System;
        int code = 0;
        bool operator==(const Cause&) const = default;
    };

    IoError(int code, Message message)
        : GameError(std::move(message)), cause_{Kind::System, code} {}
    IoError(Kind kind, Message message) : GameError(std::move(message)), cause_{kind, 0} {}
    IoError(Cause cause, Message message) : GameError(std::move(message)), cause_(cause) {}

    Kind kind() const noexcept { return cause_.kind; }
    int Code() const noexcept { return cause_.code; } // errno; 0 unless Kind::System
    Cause cause() const noexcept { return cause_; }

  private:
    Cause cause_;
};

inline IoError::Cause SystemCause(int code) {
    return {IoError::Kind::System, code};
}
inline IoError::Cause OwnCause(IoError::Kind kind) {
    return {kind, 0};
}
std::ostream& operator<<(std::ostream& out, const IoError::Cause& cause);

// "<what>: <platform message> (<code>)": `what` says which file and what failed.
IoError SystemError(Message what, int code);

// "Cannot <action> <path>: <platform message> (<code>)". `action` is a message template
// with %1 for the path: "Cannot write %1", ...
IoError FileError(const char* action, const std::string& path, int code);

// "Cannot read <path>: " and the refusal's reason, of the kind the refusal is.
IoError RefusedFileError(const std::string& path, const FileRefusal& refusal);

} // namespace dorobera
