#pragma once
// Every file the game reads, opened the same way: without waiting, and read only when it
// is a regular file. A named pipe opened for reading waits for a writer and a device can
// feed bytes without end; either would hold the game before its window appears or in
// the middle of a round. Pictures, sounds and the save file each word the refusal in
// their own message.

#include "base/Errors.h"

#include <cstddef>
#include <string>
#include <sys/stat.h>

namespace dorobera {

// Why a file could not be opened or read.
class FileRefusal : public GameError {
  public:
    FileRefusal(const char* action, int code, mode_t mode = 0);
    const char* Action() const noexcept { return action_; } // "open" or "read"
    int Code() const noexcept { return code_; }             // errno; 0 when the file is not regular
    mode_t Mode() const noexcept { return mode_; } // the kind of a file that is not regular
    // The system's words for Code(), or "it is a named pipe (FIFO), not a regular file".
    std::string Reason() const { return what(); }

  private:
    const char* action_;
    int code_;
    mode_t mode_;
};

// "a named pipe (FIFO)", "a character device", ...
const char* KindOfSpecialFile(mode_t mode);

class RegularFile {
  public:
    // Throws FileRefusal: the open failed, the path is a folder (EISDIR) or not a
    // regular file.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Descriptor() const { return fd_; }
    const struct stat& Status() const { return status_; }

    // The whole file; throws FileRefusal when a read fails or the file holds more than
    // `limit` bytes.
    std::string ReadAll(std::size_t limit = std::string::npos) const;

  private:
    int fd_ = -1;
    struct stat status_ {};
};

} // namespace dorobera
