// The player's name becomes one clean line of at most 32 characters, whatever bytes it
// came as, so the hall of fame's file always reads back.

#include "records/PlayerName.h"

#include <gtest/gtest.h>

#include <string>

namespace dorobera {
namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD"; // U+FFFD

// The part may be several bytes long, as a kanji is in UTF-8, so the fill constructor of
// std::string, which repeats a single char, would not do.
std::string Times(int n, const std::string& part) {
    std::string out;
    for (int i = 0; i < n; ++i)
        out += part;
    return out;
}

TEST(PlayerName, CleaningGivesOneLineOfValidTextAtMostThirtyTwoCharactersLong) {
    const std::string r = kReplacement;
    // Malformed input costs one replacement character per byte: the three bytes of a surrogate
    // give three. The limit counts characters, not bytes, so 32 kanji stay although they take 96
    // bytes. Blanks at the ends go after the other steps too: 31 letters, a space and a "b" are
    // cut to 32 characters, and the space then left at the end is removed, leaving 31.
    const struct {
        const char* name;
        std::string given, clean;
    } cases[] = {
        {"a plain name", "Taro", "Taro"},
        {"Japanese", "山田 太郎", "山田 太郎"},
        {"spaces at both ends", "  Taro  ", "Taro"},
        {"spaces inside stay", "Ta  ro", "Ta  ro"},
        {"a tab", "Ta\tro", "Ta ro"},
        {"line breaks", "Ta\nro\r\n", "Ta ro"},
        {"the C1 next line", "Ta\xC2\x85ro", "Ta ro"},
        {"control bytes dropped", std::string("\x01T\0a\x1B", 5) + "r\x7Fo", "Taro"},
        {"a C1 control dropped", "Ta\xC2\x9Bro", "Taro"},
        {"every bidirectional embedding, override and isolate dropped",
         "\u202ATa\u202Br\u202Co\u202D\u202E \u2066x\u2067y\u2068z\u2069", "Taro xyz"},
        {"a right-to-left override before a space at the end", "Taro \u202E", "Taro"},
        {"the marks beside them stay", "Ta\u200Fro\u200E", "Ta\u200Fro\u200E"},
        {"a stray byte", "Ta\xFFro", "Ta" + r + "ro"},
        {"Latin-1", "Tar\xF3", "Tar" + r},
        {"an overlong slash", "a\xC0\xAF", "a" + r + r},
        {"a surrogate", "\xED\xA0\x80", r + r + r},
        {"past U+10FFFF", "\xF4\x90\x80\x80", r + r + r + r},
        {"cut short at the end", "山\xE5\xB1", "山" + r + r},
        {"a four-byte character", "\xF0\x9F\x90\xA6", "\xF0\x9F\x90\xA6"},
        {"40 letters", Times(40, "a"), Times(32, "a")},
        {"40 kanji", Times(40, "山"), Times(32, "山")},
        {"spaces before the letters do not count", "   " + Times(40, "a"), Times(32, "a")},
        {"a space at the cut", Times(31, "a") + " b", Times(31, "a")},
        {"empty", "", ""},
        {"nothing but blanks", " \t\r\n\x01 ", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CleanPlayerName(c.given), c.clean);
        // Cleaning a clean name must change nothing, so a name can pass through it repeatedly
        // without getting shorter or gaining replacement characters.
        EXPECT_EQ(CleanPlayerName(c.clean), c.clean);
    }
}

TEST(PlayerName, TheDefaultIsNeverEmptyAndAlreadyClean) {
    const std::string name = DefaultPlayerName();
    // This needs its own check, because the empty string is also unchanged by cleaning and would
    // pass the comparison below.
    EXPECT_FALSE(name.empty());
    EXPECT_EQ(CleanPlayerName(name), name);
}

} // namespace
} // namespace dorobera
