#pragma once
// The converted samples of the wave files in use: one buffer for each file as it was
// when read, shared by every wave opened on it and deleted with the last of them. A
// long sound cued a hundred times is held once, not a hundred times.
//
// A buffer's samples stay where they are until it is deleted, so the mixer may play
// them from a pointer; the mixer deletes a buffer only once no play of it is left.

#include "sound/SoundFile.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace dorobera {

class SampleBuffers {
  public:
    struct Samples {
        unsigned buffer;
        int frames;                 // stereo frames at the mixer's rate
        const std::int16_t* frame0; // interleaved left, right
    };

    SampleBuffers() = default;
    SampleBuffers(const SampleBuffers&) = delete;
    SampleBuffers& operator=(const SampleBuffers&) = delete;

    // Adds a holder to the buffer read from the file `id` names, when the file's
    // identity alone vouches that its bytes are still those.
    std::optional<Samples> HoldUnchanged(const FileIdentity& id);
    // Adds a holder to the buffer read from the file `id` names when it had the same
    // bytes (`digest`). `settled`: the identity will vouch for them from now on.
    std::optional<Samples> HoldSameBytes(const FileIdentity& id, std::size_t digest, bool settled);
    // A new buffer of interleaved 16-bit stereo `samples`, with one holder.
    Samples Add(const FileIdentity& id, std::size_t digest, bool settled,
                std::vector<std::int16_t> samples);
    // Drops one holder of `buffer`; the buffer goes with its last holder.
    void Release(unsigned buffer);
    // Deletes every buffer, held or not (the mixer closing down).
    void DeleteAll();

    int Count() const { return int(entries_.size()); }

  private:
    struct Entry {
        FileIdentity id;
        std::size_t digest;
        bool settled;
        bool current; // false once newer bytes of the same file have been read
        Samples samples;
        int holders;
        std::vector<std::int16_t> data; // moving the entry leaves its samples in place
    };

    Entry* Find(const FileIdentity& id);

    std::vector<Entry> entries_;
    unsigned lastBuffer_ = 0;
};

// The last few files refused for what is in them, so a cue of an unchanged bad file
// is refused again without reading it: a 60 MB file read at every cue stalls the game.
class RefusedFiles {
  public:
    // Throws the refusal remembered for this very file, if there is one.
    void Rethrow(const FileIdentity& id) const;
    void Remember(const FileIdentity& id, const Message& message);

  private:
    struct Refusal {
        FileIdentity id;
        Message message;
    };

    std::array<Refusal, 8> refusals_{};
    std::size_t next_ = 0;
};

} // namespace dorobera
