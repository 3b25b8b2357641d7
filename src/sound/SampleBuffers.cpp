/*
 * Shares converted samples by counting their holders, and remembers recent refusals. A lookup goes
 * by file identity and considers current entries; a hit adds a holder, and a new read makes an
 * entry that takes over from the old one. Release works by buffer number, so it also reaches
 * entries that no longer answer for their file.
 */
#include "sound/SampleBuffers.h"

#include "sound/EWaveMixError.h"

#include <algorithm>

namespace dorobera {

SampleBuffers::Entry* SampleBuffers::Find(const FileIdentity& id) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.current && e.id == id; });
    return it == entries_.end() ? nullptr : &*it;
}

std::optional<SampleBuffers::Samples> SampleBuffers::HoldUnchanged(const FileIdentity& id) {
    Entry* entry = Find(id);
    // An unsettled entry may be out of date although its identity matches, so it is passed over
    // here; HoldSameBytes() can still accept it by digest.
    if (!entry || !entry->settled) return std::nullopt;
    ++entry->holders;
    return entry->samples;
}

std::optional<SampleBuffers::Samples>
SampleBuffers::HoldSameBytes(const FileIdentity& id, std::size_t digest, bool settled) {
    Entry* entry = Find(id);
    if (!entry || entry->digest != digest) return std::nullopt;
    entry->settled = entry->settled || settled;
    ++entry->holders;
    return entry->samples;
}

SampleBuffers::Samples SampleBuffers::Add(const FileIdentity& id, std::size_t digest, bool settled,
                                          std::vector<std::int16_t> samples) {
    // An unsettled file can change without changing its identity: the buffer of its
    // old bytes stays for the plays that hold it, but no longer answers for the file.
    if (Entry* old = Find(id)) old->current = false;
    // The counter skips 0 when it wraps.
    if (++lastBuffer_ == 0) ++lastBuffer_;
    // Shrinking may reallocate, so it comes before the pointer is taken; the vector moves that
    // follow keep the storage in place.
    samples.shrink_to_fit();
    const Samples held{lastBuffer_, int(samples.size() / 2), samples.data()};
    entries_.push_back({id, digest, settled, true, held, 1, std::move(samples)});
    return held;
}

void SampleBuffers::Release(unsigned buffer) {
    const auto it = std::find_if(entries_.begin(), entries_.end(),
                                 [&](const Entry& e) { return e.samples.buffer == buffer; });
    if (it == entries_.end() || --it->holders > 0) return;
    entries_.erase(it);
}

void SampleBuffers::DeleteAll() {
    entries_.clear();
}

void RefusedFiles::Rethrow(const FileIdentity& id) const {
    // An empty message marks an unused slot.
    for (const Refusal& r : refusals_)
        if (!r.message.Empty() && r.id == id) throw EWaveMixError(r.message);
}

void RefusedFiles::Remember(const FileIdentity& id, const Message& message) {
    // The slots form a ring: with eight of them, the ninth refusal overwrites the first.
    refusals_[next_] = {id, message};
    next_ = (next_ + 1) % refusals_.size();
}

} // namespace dorobera
