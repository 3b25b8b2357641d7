#pragma once
// The error of every save-data and report operation. It carries the platform's
// error code so a caller can tell causes apart, and its message says which file
// failed and why, ready for the error box.

#include "shell/Errors.h"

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

// A save-data line that holds no valid 32-bit integer. Not a platform failure, so it
// borrows the errno value that says "invalid argument".
constexpr int kInvalidNumberCode = EINVAL;

// "Cannot <action> <path>: <platform message> (<code>)".
IoError FileError(const std::string& action, const std::string& path, int code);

} // namespace dorobera
