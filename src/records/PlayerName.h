#pragma once
// The player's name as the hall of fame shows and stores it.

#include <cstddef>
#include <string>
#include <string_view>

namespace dorobera {

// The most code points a name keeps.
constexpr std::size_t kMostNameCodePoints = 32;

// The name as one line of text: invalid UTF-8 bytes become U+FFFD; tabs, line breaks
// and the other white-space control characters become spaces, and the remaining control
// characters (C0, DEL, C1) are dropped; spaces at both ends are trimmed; the name is cut
// to kMostNameCodePoints and trimmed again. A name with nothing left is empty: the
// caller then uses its default (DefaultPlayerName). Cleaning a clean name changes
// nothing.
std::string CleanPlayerName(std::string_view name);

// The account's full name from the password database (its GECOS field up to the first
// comma), else the login name, else "Player"; cleaned, never empty.
std::string DefaultPlayerName();

} // namespace dorobera
