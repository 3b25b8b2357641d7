#pragma once
// The player's name as the hall of fame shows and stores it.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dorobera {

// The most code points a name keeps.
constexpr std::size_t kMostNameCodePoints = 32;

// The name as one line of text: invalid UTF-8 bytes become U+FFFD; tabs, line breaks
// and the other white-space control characters become spaces, and the remaining control
// characters (C0, DEL, C1) are dropped, as are the bidirectional embeddings, overrides
// and isolates (U+202A to U+202E, U+2066 to U+2069), which would turn the text around
// them; spaces at both ends are trimmed; the name is cut to kMostNameCodePoints and
// trimmed again. A name with nothing left is empty: the caller then uses its default
// (DefaultPlayerName). Cleaning a clean name changes nothing.
std::string CleanPlayerName(std::string_view name);

// Whether `name` is clean but for bidirectional controls: a name as the hall of fame's
// first form kept it, which cleaning still changes.
bool CleanButForBidiControls(std::string_view name);

// The code point whose UTF-8 form starts at `at` and the bytes it takes, or nothing when
// the bytes there are no well-formed UTF-8 sequence (overlong forms, surrogates and
// values past U+10FFFF included).
std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view s, std::size_t at);

// Whether the code point is a control character: C0, DEL or C1.
bool IsControlCharacter(char32_t c);

// Whether the code point is a bidirectional embedding, override or isolate (U+202A to
// U+202E, U+2066 to U+2069).
bool IsBidiControl(char32_t c);

// The account's full name from the password database (its GECOS field up to the first
// comma), else the login name, else "Player"; cleaned, never empty.
std::string DefaultPlayerName();

} // namespace dorobera
