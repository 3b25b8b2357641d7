#pragma once
// A sound file opened for a cue. Opening never waits: a named pipe or a device put in
// place of a wave would otherwise hold the game up until something wrote to it. Only
// regular files are taken; everything else is refused as a missing file would be.

#include "base/RegularFile.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace dorobera {

// What tells one version of a file from another without reading it: a file written
// anew, replaced by a rename or touched changes at least one of these.
struct FileIdentity {
    std::string path;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    long long size = 0;
    long long mtimeSec = 0, mtimeNsec = 0;
    long long ctimeSec = 0, ctimeNsec = 0;
    bool operator==(const FileIdentity&) const = default;
};

class SoundFile {
  public:
    // Throws EWaveMixError naming the path and the cause: a missing file, a folder,
    // a pipe or device, a refused permission, a name too long.
    explicit SoundFile(const std::string& path);
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    const FileIdentity& Identity() const { return identity_; }
    // True when any later change to the file is bound to show in its identity. A file
    // changed within the last moments may be changed again within the same tick of
    // the file system's clock, keeping its times: then only its bytes tell.
    bool Settled() const { return settled_; }
    // The whole file. Throws EWaveMixError naming the path when it cannot be read or
    // is larger than any wave the mixer could hold.
    std::vector<unsigned char> ReadAll() const;

  private:
    std::optional<RegularFile> file_;
    FileIdentity identity_;
    bool settled_ = false;
};

} // namespace dorobera
