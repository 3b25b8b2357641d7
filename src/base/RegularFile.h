#pragma once
// Every file the game reads, opened the same way: without waiting, and read only when it
// is a regular file no longer than its kind of file may be. A named pipe opened for
// reading waits for a writer and a device can feed bytes without end; either would hold
// the game before its window appears or in the middle of a round. One set of words says
// why a file was refused, whichever kind of file it is: pictures, sounds, the save file
// and replays all use FileRefusal::Reason().

#include "base/Errors.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/stat.h>

namespace dorobera {

// What failed, with %1 for the file: the two actions of a FileRefusal.
inline constexpr const char* kCannotOpen = QT_TRANSLATE_NOOP("Message", "Cannot open %1");
inline constexpr const char* kCannotRead = QT_TRANSLATE_NOOP("Message", "Cannot read %1");

// Why a file could not be opened or read.
class FileRefusal : public GameError {
  public:
    enum class Kind {
        System,     // the system refused: Code() says why
        Folder,     // a folder stands in the file's place
        NotRegular, // a named pipe, a device or a socket: Mode() says which
        TooLong,    // longer than Limit() bytes: Size() says how long
    };

    // `action` is the template of what failed, "Cannot open %1" or "Cannot read %1".
    static FileRefusal System(const char* action, int code);
    static FileRefusal Folder();
    static FileRefusal NotRegular(mode_t mode);
    static FileRefusal TooLong(std::uint64_t size, std::uint64_t limit);

    Kind kind() const noexcept { return kind_; }
    const char* Action() const noexcept { return action_; } // "Cannot open %1", ...
    int Code() const noexcept { return code_; }             // errno, for Kind::System
    mode_t Mode() const noexcept { return mode_; }
    std::uint64_t Size() const noexcept { return size_; }
    std::uint64_t Limit() const noexcept { return limit_; }
    // "it is a named pipe (FIFO), not a regular file", "it is a folder, not a file",
    // "it is 3221225472 bytes long, more than the 1048576 it may hold", or the system's
    // words for Code().
    const Message& Reason() const { return message(); }

  private:
    FileRefusal(Kind kind, Message reason);

    Kind kind_;
    const char* action_ = kCannotRead;
    int code_ = 0;
    mode_t mode_ = 0;
    std::uint64_t size_ = 0;
    std::uint64_t limit_ = 0;
};

// "a named pipe (FIFO)", "a character device", ...: a message template.
const char* KindOfSpecialFile(mode_t mode);

class RegularFile {
  public:
    // Throws FileRefusal: the open failed, or the path is a folder or not a regular file.
    explicit RegularFile(const std::string& path);
    ~RegularFile();
    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

    int Descriptor() const { return fd_; }
    const struct stat& Status() const { return status_; }

    // The whole file; throws FileRefusal when a read fails or the file holds more than
    // `limit` bytes, which a file longer than that at the open is refused for before
    // anything is read.
    std::string ReadAll(std::size_t limit = std::string::npos) const;
    // The file's first `count` bytes, or all of it when it is shorter; the rest is never
    // read, however long the file is.
    std::string ReadStart(std::size_t count) const;

  private:
    int fd_ = -1;
    struct stat status_ {};
};

} // namespace dorobera
