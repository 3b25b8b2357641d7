#pragma once
// The claim a running copy of the game holds on its records, so that a second copy
// started on the same folder is turned away instead of saving over the first one's
// records (or the first over the second's) at close.

#include "base/Message.h"

#include <string>

namespace dorobera {

std::string RecordsLockPath(const std::string& recordsDir);

// The lock file kRecordsLockFile under the records folder, held with flock() for as long
// as the object lives. The kernel lets go of a flock when its process ends, however it
// ends, so a copy that holds the flock is a copy that runs: a file left by a copy that
// died (empty after a power cut, garbage, read-only) is taken over. The file names the
// holder in the lines QLockFile writes (process, program, host), and QLockFile flocks its
// file too, so copies of either kind turn each other away. Paths are the file system's
// bytes, whatever their encoding.
class RecordsLock {
  public:
    // An empty `recordsDir` (no folder is known for the records) admits no lock.
    explicit RecordsLock(const std::string& recordsDir);
    // Lets go of the records and removes the lock file.
    ~RecordsLock();
    RecordsLock(const RecordsLock&) = delete;
    RecordsLock& operator=(const RecordsLock&) = delete;

    // True once this copy holds the records. False when another running copy holds them,
    // or when no lock can be had at all (no folder, no room, a folder or a named pipe at
    // the lock's place, ...): the game never runs without the lock, since two copies on
    // one save file overwrite each other's rounds. Never waits.
    bool TryLock();

    // After a failed TryLock(), the refusal box's text: the copy that holds the records,
    // or the lock file and what stands in the way.
    const Message& Refusal() const { return refusal_; }

  private:
    std::string path_;
    int fd_ = -1;
    Message refusal_;
};

} // namespace dorobera
