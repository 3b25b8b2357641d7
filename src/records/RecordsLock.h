#pragma once
// The claim a running copy of the game holds on its records, so that a second copy
// started on the same folder is turned away instead of saving over the first one's
// records (or the first over the second's) at close.

#include <QLockFile>

#include <string>

namespace dorobera {

std::string RecordsLockPath(const std::string& programDir);

// A lock file "dat/my.dat.lock" naming the process that holds it. The lock is released
// when the object goes; a lock left by a copy that died is taken over.
class RecordsLock {
  public:
    explicit RecordsLock(const std::string& programDir);

    // False only when another running copy holds the records. A folder where no lock
    // file can be made (missing, read-only) admits no save from any copy, so there is
    // nothing to guard there and the game goes on to report the folder at start-up.
    bool TryLock();

    // The refusal box's text, naming the copy that holds the records.
    std::string HolderMessage() const;

  private:
    QLockFile lock_;
};

} // namespace dorobera
