/*
 * Turns arbitrary bytes into a short, displayable player name and finds a default one from the
 * user's account. Cleaned decodes the input into code points, replaces or drops unwanted ones, and
 * passes the rest to Trimmed, which cuts and encodes them again. Cleaning a cleaned name changes
 * nothing, so comparing a name with its cleaned form tells whether it was clean.
 */
#include "records/PlayerName.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <pwd.h>
#include <unistd.h>
#include <vector>

namespace dorobera {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

} // namespace

std::optional<std::pair<char32_t, std::size_t>> DecodeUtf8(std::string_view s, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // `at` must lie inside the string; it is not checked here.
    const unsigned char lead = byte(at);
    if (lead < 0x80) return std::pair{char32_t(lead), std::size_t(1)};
    std::size_t length;
    // `least` is the smallest value that needs this length. It exposes overlong forms: E0 80 80
    // decodes to 0, below 0x800, and is refused.
    char32_t value, least;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2, value = lead & 0x1F, least = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3, value = lead & 0x0F, least = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4, value = lead & 0x07, least = 0x10000;
    } else {
        return std::nullopt;
    }
    if (at + length > s.size()) return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
        value = value << 6 | (byte(at + i) & 0x3F);
    }
    if (value < least || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
        return std::nullopt;
    return std::pair{value, length};
}

bool IsControlCharacter(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

// The embeddings and overrides (LRE, RLE, PDF, LRO, RLO) and the isolates (LRI, RLI,
// FSI, PDI).
bool IsBidiControl(char32_t c) {
    return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

namespace {

// Expects a valid code point. Shifts bind tighter than & and |, so 0x20AC becomes E2 82 AC.
void Encode(char32_t c, std::string& out) {
    if (c < 0x80) {
        out += char(c);
    } else if (c < 0x800) {
        out += char(0xC0 | c >> 6);
        out += char(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += char(0xE0 | c >> 12);
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    } else {
        out += char(0xF0 | c >> 18);
        out += char(0x80 | (c >> 12 & 0x3F));
        out += char(0x80 | (c >> 6 & 0x3F));
        out += char(0x80 | (c & 0x3F));
    }
}

// Tab, line feed, vertical tab, form feed, carriage return; and the C1 next line.
bool IsSpacingControl(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x85;
}

// Spaces off both ends, keeping at most kMostNameCodePoints.
std::string Trimmed(const std::vector<char32_t>& points) {
    std::size_t first = 0, last = points.size();
    while (first < last && points[first] == U' ')
        ++first;
    // The limit counts from the first kept character, so leading spaces don't use it up. Trailing
    // spaces go afterwards, because the cut itself may leave one at the end.
    last = std::min(last, first + kMostNameCodePoints);
    while (last > first && points[last - 1] == U' ')
        --last;
    std::string out;
    for (std::size_t i = first; i < last; ++i)
        Encode(points[i], out);
    return out;
}

std::string Cleaned(std::string_view name, bool dropBidi) {
    std::vector<char32_t> points;
    for (std::size_t at = 0; at < name.size();) {
        const auto decoded = DecodeUtf8(name, at);
        const char32_t c = decoded ? decoded->first : kReplacement;
        // After a malformed sequence only one byte is skipped, so a valid character right behind
        // it survives. A lone E2 82 becomes two replacement characters.
        at += decoded ? decoded->second : 1;
        // Must come before the control test, which would drop these characters and join the words
        // on either side: "A\tB" becomes "A B".
        if (IsSpacingControl(c))
            points.push_back(U' ');
        else if (!IsControlCharacter(c) && !(dropBidi && IsBidiControl(c)))
            points.push_back(c);
    }
    return Trimmed(points);
}

} // namespace

std::string CleanPlayerName(std::string_view name) {
    return Cleaned(name, true);
}

bool CleanButForBidiControls(std::string_view name) {
    return Cleaned(name, false) == name;
}

std::string DefaultPlayerName() {
    // The strings in `entry` point into this buffer, so it has to live as long as they are used.
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    // A missing account also returns 0 but leaves `found` null, hence both tests.
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found) {
        const std::string_view gecos = found->pw_gecos ? found->pw_gecos : "";
        // The full name ends at the first comma; without one, find gives npos and the whole field
        // is taken. If cleaning leaves nothing, the login name is tried next.
        const std::string full = CleanPlayerName(gecos.substr(0, gecos.find(',')));
        if (!full.empty()) return full;
        const std::string login = CleanPlayerName(found->pw_name ? found->pw_name : "");
        if (!login.empty()) return login;
    }
    return "Player";
}

} // namespace dorobera
