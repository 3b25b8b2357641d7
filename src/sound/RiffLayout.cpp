/*
 * Walks the chunks of a RIFF WAVE file without decoding them. Both walks start after the 12-byte
 * header and step from chunk to chunk by the declared sizes, testing each size against the bytes
 * left before relying on it. The check throws on the first fault it meets and stops at the data
 * chunk, while the search answers with an empty optional.
 */
#include "sound/RiffLayout.h"

#include "sound/EWaveMixError.h"

#include <cstdint>
#include <cstring>

namespace dorobera {

namespace {

constexpr std::size_t kRiffHeaderSize = 12; // "RIFF", size, "WAVE"
constexpr std::size_t kChunkHeaderSize = 8; // id, size

bool HasTag(std::span<const unsigned char> bytes, std::size_t at, const char* tag) {
    return bytes.size() >= at + 4 && std::memcmp(bytes.data() + at, tag, 4) == 0;
}

// Little-endian: bytes 10 00 02 00 give 0x00020010, or 131088. The caller makes sure that four
// bytes are there.
std::uint32_t ReadLe32(std::span<const unsigned char> bytes, std::size_t at) {
    return std::uint32_t(bytes[at]) | std::uint32_t(bytes[at + 1]) << 8 |
           std::uint32_t(bytes[at + 2]) << 16 | std::uint32_t(bytes[at + 3]) << 24;
}

} // namespace

void CheckRiffWaveLayout(std::span<const unsigned char> bytes) {
    if (bytes.empty()) throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "empty file"));
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE"))
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "not a RIFF WAVE file"));
    std::uint64_t at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= bytes.size()) {
        const std::uint64_t size = ReadLe32(bytes, at + 4);
        // The loop condition guarantees a whole chunk header, so this subtraction cannot wrap
        // below zero.
        const std::uint64_t room = bytes.size() - at - kChunkHeaderSize;
        if (HasTag(bytes, at, "data")) {
            if (size == 0)
                throw EWaveMixError(
                    QT_TRANSLATE_NOOP("Message", "empty sample data (data chunk of 0 bytes)"));
            if (size > room)
                throw EWaveMixError(
                    QT_TRANSLATE_NOOP("Message", "truncated: the sample data is cut short"));
            return;
        }
        if (size > room)
            throw EWaveMixError(
                QT_TRANSLATE_NOOP("Message", "damaged: a chunk runs past the end of the file"));
        // A chunk at 12 with 5 bytes of body takes 8 + 5 + 1, so the next starts at 26.
        at += kChunkHeaderSize + size + (size & 1); // chunks are padded to even sizes
    }
    throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "no sample data (no data chunk)"));
}

std::optional<std::span<const unsigned char>> FindChunk(std::span<const unsigned char> bytes,
                                                        const char* tag) {
    if (!HasTag(bytes, 0, "RIFF") || !HasTag(bytes, 8, "WAVE")) return std::nullopt;
    std::uint64_t at = kRiffHeaderSize;
    while (at + kChunkHeaderSize <= bytes.size()) {
        const std::uint64_t size = ReadLe32(bytes, at + 4);
        // Tested before the tag, so the span returned below lies within the file.
        if (size > bytes.size() - at - kChunkHeaderSize) return std::nullopt;
        if (HasTag(bytes, at, tag)) return bytes.subspan(at + kChunkHeaderSize, size);
        at += kChunkHeaderSize + size + (size & 1);
    }
    return std::nullopt;
}

} // namespace dorobera
