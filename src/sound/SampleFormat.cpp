/*
 * Decides from the format chunk whether a wave is 8 or 16-bit PCM, and throws an error naming the
 * reason when it is not. The declared code and bit depth are read first, with an extensible header
 * resolved to the plain code inside its subformat, so the checks afterwards treat both header
 * kinds alike. Damaged headers get their own messages; well-formed but unplayable ones go through
 * a shared wording that adds what is accepted.
 */
#include "sound/SampleFormat.h"

#include "sound/EWaveMixError.h"
#include "sound/RiffLayout.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <string>

namespace dorobera {

namespace {

constexpr std::uint16_t kPcm = 0x0001;
constexpr std::uint16_t kIeeeFloat = 0x0003;
constexpr std::uint16_t kExtensible = 0xFFFE;

constexpr std::size_t kPlainFormatBytes = 16;
constexpr std::size_t kExtensibleFormatBytes = 40;
// The subformat takes 16 bytes from here and ends exactly at byte 40, the least size accepted for
// an extensible chunk.
constexpr std::size_t kSubFormatAt = 24;

// An extensible header's GUID is xxxx0000-0000-0010-8000-00aa00389b71, xxxx being
// the plain header's format code: two bytes of code, then these fourteen.
constexpr std::array<unsigned char, 14> kSubFormatTail = {0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80,
                                                          0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71};

struct Compression {
    std::uint16_t code;
    const char* name;
};

// The ones a player is likely to meet; others are named by their code alone.
constexpr std::array<Compression, 7> kCompressions = {{
    {0x0002, "Microsoft ADPCM"},
    {0x0006, "A-law"},
    {0x0007, "µ-law"},
    {0x0011, "IMA ADPCM"},
    {0x0031, "GSM 6.10"},
    {0x0050, "MPEG"},
    {0x0055, "MPEG Layer 3"},
}};

// What the game does play, after each kind of wave it does not.
EWaveMixError Unsupported(Message what) {
    return EWaveMixError(QT_TRANSLATE_NOOP("Message", "%1 (8 or 16-bit PCM only)"),
                         std::move(what));
}

std::uint16_t ReadLe16(std::span<const unsigned char> bytes, std::size_t at) {
    // Low byte first: 55 00 gives 0x0055. Both bytes must lie within the span.
    return std::uint16_t(bytes[at] | bytes[at + 1] << 8);
}

struct DeclaredFormat {
    std::uint16_t code;
    int bits;
};

std::uint16_t SubFormatCode(std::span<const unsigned char> fmt) {
    if (fmt.size() < kExtensibleFormatBytes)
        throw EWaveMixError(
            QT_TRANSLATE_NOOP("Message", "damaged: the extensible format chunk is too short"));
    const auto tail = fmt.subspan(kSubFormatAt + 2, kSubFormatTail.size());
    // The first two bytes are a format code only when this tail follows them; under another GUID
    // they could look like PCM by chance.
    if (!std::equal(tail.begin(), tail.end(), kSubFormatTail.begin()))
        throw Unsupported(Message(QT_TRANSLATE_NOOP(
            "Message", "an extensible format with an unknown subformat is not supported")));
    return ReadLe16(fmt, kSubFormatAt);
}

DeclaredFormat ReadDeclaredFormat(std::span<const unsigned char> bytes) {
    const auto fmt = FindChunk(bytes, "fmt ");
    if (!fmt) throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "damaged: no format chunk"));
    if (fmt->size() < kPlainFormatBytes)
        throw EWaveMixError(QT_TRANSLATE_NOOP("Message", "damaged: the format chunk is too short"));
    // The 16-byte minimum covers both reads: the code at 0 and the bit depth at 14 and 15.
    const std::uint16_t tag = ReadLe16(*fmt, 0);
    return {tag == kExtensible ? SubFormatCode(*fmt) : tag, ReadLe16(*fmt, 14)};
}

// "0x0055 (MPEG Layer 3)": the code, and the name the world knows it by.
std::string CompressionName(std::uint16_t code) {
    // A 16-bit code prints as six characters, so with the terminator it needs 7 bytes.
    char hex[8];
    std::snprintf(hex, sizeof hex, "0x%04X", unsigned(code));
    std::string name = hex;
    const auto known = std::find_if(kCompressions.begin(), kCompressions.end(),
                                    [&](const Compression& c) { return c.code == code; });
    if (known != kCompressions.end()) name += std::string(" (") + known->name + ")";
    return name;
}

} // namespace

void CheckSampleFormat(std::span<const unsigned char> bytes) {
    const DeclaredFormat format = ReadDeclaredFormat(bytes);
    if (format.code == kIeeeFloat)
        throw Unsupported(
            Message(QT_TRANSLATE_NOOP("Message", "floating-point samples are not supported")));
    // The code is judged before the bit depth, so IMA ADPCM with 4-bit samples is reported as a
    // compressed format and not as a wrong sample size.
    if (format.code != kPcm)
        throw Unsupported(
            Message(QT_TRANSLATE_NOOP("Message", "compressed format %1 is not supported"),
                    CompressionName(format.code)));
    if (format.bits != 8 && format.bits != 16)
        throw Unsupported(
            Message(QT_TRANSLATE_NOOP("Message", "%1-bit samples are not supported"), format.bits));
}

} // namespace dorobera
