/*
 * Serves a byte span to libsndfile through its virtual I/O callbacks. Each callback gets the
 * object back as its user pointer, so the object and the bytes behind the span must stay in place
 * while the handle is open.
 */
#include "sound/MemorySndFile.h"

#include <algorithm>
#include <cstring>

namespace dorobera {

MemorySndFile::MemorySndFile(std::span<const unsigned char> bytes) : bytes_(bytes) {
    SF_VIRTUAL_IO io{&Length, &Seek, &Read, &Write, &Tell};
    file_ = sf_open_virtual(&io, SFM_READ, &info_, this);
    // There is no handle to ask after a failed open, so the error is taken from libsndfile's
    // global state.
    if (!file_) errorCode_ = sf_error(nullptr);
}

MemorySndFile::~MemorySndFile() {
    if (file_) sf_close(file_);
}

sf_count_t MemorySndFile::Length(void* self) {
    return sf_count_t(static_cast<MemorySndFile*>(self)->bytes_.size());
}

sf_count_t MemorySndFile::Seek(sf_count_t offset, int whence, void* self) {
    auto* f = static_cast<MemorySndFile*>(self);
    const sf_count_t size = sf_count_t(f->bytes_.size());
    sf_count_t base = 0;
    if (whence == SEEK_CUR)
        base = f->position_;
    else if (whence == SEEK_END)
        base = size;
    else if (whence != SEEK_SET)
        return -1;
    const sf_count_t target = base + offset;
    if (target < 0) return -1;
    f->position_ = target; // past the end is allowed; reads there return nothing
    return target;
}

sf_count_t MemorySndFile::Read(void* dst, sf_count_t count, void* self) {
    auto* f = static_cast<MemorySndFile*>(self);
    const sf_count_t size = sf_count_t(f->bytes_.size());
    if (count <= 0 || f->position_ >= size) return 0;
    // With 100 bytes and the position at 90, a request for 20 copies 10 and moves to 100; the next
    // read returns 0.
    const sf_count_t n = std::min(count, size - f->position_);
    std::memcpy(dst, f->bytes_.data() + f->position_, size_t(n));
    f->position_ += n;
    return n;
}

sf_count_t MemorySndFile::Write(const void*, sf_count_t, void*) {
    return 0;
}

sf_count_t MemorySndFile::Tell(void* self) {
    return static_cast<MemorySndFile*>(self)->position_;
}

} // namespace dorobera
