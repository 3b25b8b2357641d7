#pragma once
// The outer shape of a RIFF WAVE file, checked on its bytes before any decoder sees
// them: the magic words, and a data chunk that is present, not empty and whole.
// libsndfile quietly shortens a cut-off data chunk; the game wants such a file refused.

#include <cstddef>
#include <optional>
#include <span>

namespace dorobera {

// Throws EWaveMixError saying what is wrong with the file's layout.
void CheckRiffWaveLayout(std::span<const unsigned char> bytes);

// The body of the first chunk tagged `tag` (four characters) among the chunks that
// lie whole within the file; none when there is no such chunk.
std::optional<std::span<const unsigned char>> FindChunk(std::span<const unsigned char> bytes,
                                                        const char* tag);

} // namespace dorobera
