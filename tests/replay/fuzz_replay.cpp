// Any bytes must read as a replay or raise ReplayError, never crash; a replay that
// reads is written back byte for byte, or, read from an older format, written in the
// present one and read back as the same replay. The bytes are also read once more with
// their checksum put right, so the checks behind it are reached.

#include "replay/ReplayFile.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void ReadAndWriteBack(const std::string& bytes) {
    dorobera::Replay replay;
    try {
        replay = dorobera::ParseReplay(bytes);
    } catch (const dorobera::ReplayError&) {
        return;
    }
    const std::string written = dorobera::FormatReplay(replay);
    if (written == bytes) return;
    if (bytes[8] == dorobera::kReplayVersion) std::abort();
    try {
        if (dorobera::ParseReplay(written) != replay) std::abort();
    } catch (const dorobera::ReplayError&) {
        std::abort();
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
