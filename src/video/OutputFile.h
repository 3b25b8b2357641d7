#pragma once
// The file a video is written to: a private temporary file beside the name asked for,
// which takes that name in one rename only once it is complete. Until then, and for
// good if it is abandoned, the name holds what it held before.
//
// The name asked for may be new or an existing regular file the player may write, which
// is replaced and whose permission bits the new file takes. A folder, a named pipe, a device, a
// socket or a symbolic link there is refused: a link could lead the video anywhere, and a pipe
// would hold the export until someone reads it.

#include "base/Errors.h"

#include <string>

namespace dorobera {

class VideoError : public GameError {
  public:
    using GameError::GameError;
};

class OutputFile {
  public:
    // Makes the temporary file. Throws VideoError naming `path` and the reason.
    explicit OutputFile(std::string path);
    // An output not committed is removed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    int Fd() const { return fd_; }
    const std::string& Path() const { return path_; }
    // The errno of a write that failed, kept for the message; 0 when none did.
    void NoteWriteFailure(int code) { writeFailure_ = code; }
    int WriteFailure() const { return writeFailure_; }

    // Puts the complete file on the disk under its name. Throws VideoError.
    void Commit();

  private:
    std::string path_;
    std::string temp_;
    int fd_ = -1;
    int writeFailure_ = 0;
    bool committed_ = false;
};

// Why `path` cannot take a new file, empty when it can (see OutputFile).
Message OutputRefusal(const std::string& path);

} // namespace dorobera
