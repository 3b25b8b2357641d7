#pragma once
// Byte fixtures for the records tests: hex written out by hand, CR LF joined lines; and
// whether a message holds a part.

#include <initializer_list>
#include <string>
#include <string_view>

namespace dorobera::test {

// "81 9a 83 68" -> the four bytes; blanks between pairs are ignored.
inline std::string FromHex(std::string_view hex) {
    auto nibble = [](char c) { return c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10; };
    std::string out;
    for (std::size_t i = 0; i < hex.size(); ++i) {
        if (hex[i] == ' ') continue;
        out += static_cast<char>(nibble(hex[i]) * 16 + nibble(hex[i + 1]));
        ++i;
    }
    return out;
}

inline bool Contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Each line followed by CR LF, as the game writes its files.
inline std::string CrLfLines(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (std::string_view l : lines)
        (out += l) += "\r\n";
    return out;
}

} // namespace dorobera::test
