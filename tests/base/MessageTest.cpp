// A message made below the window: its English text, and the same message put through a
// translator, template by template, with its places filled once.

#include "base/Message.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace dorobera {
namespace {

// A translator that knows a few templates; any other stays as written, as Qt's does.
std::string Shout(const char* source) {
    static const std::map<std::string, std::string> known = {
        {"Cannot read %1", "READ %1 FAILED"},
        {"%1: %2", "%2 <- %1"},
        {"it is %1 bytes long", "%1 BYTES"},
    };
    const auto it = known.find(source);
    return it == known.end() ? source : it->second;
}

TEST(Message, FillsItsPlacesInEnglishAndInTranslation) {
    struct Case {
        const char* what;
        Message message;
        std::string english;
        std::string translated;
    };
    const Message tooLong("it is %1 bytes long", std::uint64_t(3221225472));
    const Case cases[] = {
        {"a template alone", Message("no sample data"), "no sample data", "no sample data"},
        {"a text as it stands", Message::Verbatim("Cannot read %1"), "Cannot read %1",
         "Cannot read %1"},
        {"a path and a number", Message("%1: %2", std::string("/dat/a.wav"), 16), "/dat/a.wav: 16",
         "16 <- /dat/a.wav"},
        {"messages inside a message, each translated",
         Because(Message("Cannot read %1", std::string("my.dat")), tooLong),
         "Cannot read my.dat: it is 3221225472 bytes long",
         "3221225472 BYTES <- READ my.dat FAILED"},
        {"an argument that holds a place is not filled again",
         Message("%1: %2", std::string("a%2b"), std::string("%1")), "a%2b: %1", "%1 <- a%2b"},
        {"places with no argument, and signs that are no place, stay",
         Message("%1 of %2%, %0 and %", 7), "7 of %2%, %0 and %", "7 of %2%, %0 and %"},
        {"the empty message", Message(), "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.message.English(), c.english);
        EXPECT_EQ(c.message.Render(Shout), c.translated);
    }
    EXPECT_TRUE(Message().Empty());
    EXPECT_FALSE(Message::Verbatim("x").Empty());
}

// The error keeps the message for the box; what() is its English, for a terminal.
TEST(Message, AGameErrorCarriesItsMessage) {
    try {
        throw GameError("Cannot read %1", std::string("cg/car.bmp"));
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "Cannot read cg/car.bmp");
        EXPECT_EQ(MessageOf(e).Render(Shout), "READ cg/car.bmp FAILED");
    }
    // Whatever else is thrown is shown in its own words.
    EXPECT_EQ(MessageOf(std::runtime_error("Cannot read %1")).Render(Shout), "Cannot read %1");
}

} // namespace
} // namespace dorobera
