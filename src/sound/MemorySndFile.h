#pragma once
// A libsndfile handle reading from bytes in memory, so a file is read from disk once.

#include <sndfile.h>

#include <cstddef>
#include <span>

namespace dorobera {

class MemorySndFile {
  public:
    explicit MemorySndFile(std::span<const unsigned char> bytes);
    ~MemorySndFile();
    MemorySndFile(const MemorySndFile&) = delete;
    MemorySndFile& operator=(const MemorySndFile&) = delete;

    // Null when libsndfile refused the bytes; then Error() says why.
    SNDFILE* Handle() const { return file_; }
    const SF_INFO& Info() const { return info_; }
    int ErrorCode() const { return errorCode_; }
    const char* Error() const { return sf_error_number(errorCode_); }

  private:
    static sf_count_t Length(void* self);
    static sf_count_t Seek(sf_count_t offset, int whence, void* self);
    static sf_count_t Read(void* dst, sf_count_t count, void* self);
    static sf_count_t Write(const void* src, sf_count_t count, void* self);
    static sf_count_t Tell(void* self);

    std::span<const unsigned char> bytes_;
    sf_count_t position_ = 0;
    SF_INFO info_{};
    SNDFILE* file_ = nullptr;
    int errorCode_ = SF_ERR_NO_ERROR;
};

} // namespace dorobera
