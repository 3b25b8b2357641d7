// Any bytes must read as a replay or raise ReplayError, never crash; a replay that
// reads is written back byte for byte. The bytes are also read once more with their
// checksum put right, so the checks behind it are reached.

#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ReadAndWriteBack(const std::string& bytes) {
    try {
        const dorobera::Replay replay = dorobera::ParseReplay(bytes);
        if (dorobera::FormatReplay(replay) != bytes) std::abort();
    } catch (const dorobera::ReplayError&) {
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string bytes(reinterpret_cast<const char*>(data), size);
    ReadAndWriteBack(bytes);
    if (size < 8) return 0;
    const std::uint64_t sum = dorobera::Fnv1a64(std::string_view(bytes).substr(0, size - 8));
    for (int i = 0; i < 8; ++i)
        bytes[size - 8 + std::size_t(i)] = char((sum >> (8 * i)) & 0xFF);
    ReadAndWriteBack(bytes);
    return 0;
}
