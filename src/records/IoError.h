#pragma once
// The error of every save-data and report operation. It carries the platform's
// error code so a caller can tell causes apart, and its message says which file
// failed and why, ready for the error box.

#include "base/Errors.h"

#include <cerrno>
#include <string>

namespace dorobera {

class IoError : public GameError {
  public:
    IoError(int code, const std::string& message) : GameError(message), code_(code) {}
    int Code() const noexcept { return code_; }

  private:
    int code_;
};

// The records reached the disk whole, but the results report could not be written.
// The window can close on this one without losing anything the player earned.
class ReportError : public IoError {
  public:
    using IoError::IoError;
};

// A save-data line that holds no valid 32-bit integer. Not a platform failure, so it
// borrows the errno value that says "invalid argument".
constexpr int kInvalidNumberCode = EINVAL;

// A save file that reads without a conversion error, yet holds something the written
// form of what was read would lose (a line shifted by a blank one, a note after a
// number). Borrows "bad message".
constexpr int kPartlyReadCode = EBADMSG;

// A named pipe, a device or a socket where a file was expected. Borrows "no such
// device"; the message says what stands there instead.
constexpr int kNotRegularFileCode = ENODEV;

// "Cannot <action> <path>: <platform message> (<code>)".
IoError FileError(const std::string& action, const std::string& path, int code);

} // namespace dorobera
