#pragma once
// Makes the next writes of this process fail once a file would grow past a size, the
// way a full disk does: a save that truncated the file first would lose the records in
// exactly this case. The signal such a write raises is ignored while the limit lasts,
// so the write fails with EFBIG instead of ending the test program.

#include <csignal>
#include <sys/resource.h>

namespace dorobera::test {

class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

} // namespace dorobera::test
