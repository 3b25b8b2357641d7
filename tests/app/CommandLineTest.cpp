// The options as the program reads them: the game's own, Qt's standard ones passed over
// as any Qt program takes them, and everything else refused with status 2.

#include "app/CommandLine.h"

#include "app/Bindings.h"
#include "app/Settings.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

using namespace dorobera;

namespace {

struct Read {
    CommandLine line;
    std::string out, err;
};

Read ReadArgs(std::vector<std::string> args) {
    args.insert(args.begin(), "dorobera");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    char* outText = nullptr;
    char* errText = nullptr;
    std::size_t outSize = 0, errSize = 0;
    FILE* out = open_memstream(&outText, &outSize);
    FILE* err = open_memstream(&errText, &errSize);
    Read r{ReadCommandLine(int(argv.size()), argv.data(), out, err), {}, {}};
    std::fclose(out);
    std::fclose(err);
    r.out.assign(outText, outSize);
    r.err.assign(errText, errSize);
    std::free(outText);
    std::free(errText);
    return r;
}

CommandLine ReadQuietly(std::vector<std::string> args) {
    args.insert(args.begin(), "dorobera");
    std::vector<char*> argv;
    for (std::string& a : args)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    return ReadCommandLine(int(args.size()), argv.data(), nullptr, nullptr);
}

// The arguments as a player types them, for the trace of a failing case.
std::string Said(const std::vector<std::string>& args) {
    std::string said;
    for (const std::string& a : args)
        said += a + " ";
    return said;
}

} // namespace

TEST(CommandLine, GameOptionsQtOptionsAndRefusals) {
    const struct {
        std::vector<std::string> args;
        bool play;
        int exitCode;
        int zoom;
        bool mute;
    } cases[] = {
        {{}, true, 0, 0, false},
        {{"--zoom", "3"}, true, 0, 3, false},
        {{"--zoom=8", "--mute"}, true, 0, 8, true},
        {{"--zoom", "0"}, false, 2, 0, false},
        {{"--zoom", "9"}, false, 2, 0, false},
        {{"--zoom", "large"}, false, 2, 0, false},
        {{"-platform", "offscreen", "--mute"}, true, 0, 0, true},
        {{"--platform", "xcb", "-style=Fusion", "-reverse", "-display", ":1"}, true, 0, 0, false},
        {{"-geometry", "400x300+10+10", "-qwindowtitle", "x", "--zoom", "2"}, true, 0, 2, false},
        {{"--bogus"}, false, 2, 0, false},
        {{"-bogus"}, false, 2, 0, false},
        {{"one.rep", "two.rep"}, false, 2, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Said(c.args));
        const Read r = ReadArgs(c.args);
        EXPECT_EQ(r.line.play, c.play);
        EXPECT_EQ(r.line.exitCode, c.exitCode);
        if (c.play) {
            EXPECT_EQ(r.line.zoom, c.zoom);
            EXPECT_EQ(r.line.mute, c.mute);
        } else {
            EXPECT_NE(r.err.find("dorobera --help"), std::string::npos) << r.err;
        }
    }
}

// The program reads its options once without a word, and only again, aloud, when they do
// not start the game: both readings must come to the same.
TEST(CommandLine, AQuietReadingComesToWhatTheSpokenOneDoes) {
    const std::vector<std::string> cases[] = {
        {},
        {"--zoom", "2", "--mute", "--silent"},
        {"-platform", "offscreen", "--replay", "a.rep"},
        {"b.rep"},
        {"--help"},
        {"--version"},
        {"--zoom", "9"},
        {"--bogus"},
        {"one.rep", "two.rep"},
        {"--scores", "--replay", "a.rep"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(Said(args));
        const CommandLine spoken = ReadArgs(args).line;
        const CommandLine quiet = ReadQuietly(args);
        EXPECT_EQ(quiet.play, spoken.play);
        EXPECT_EQ(quiet.exitCode, spoken.exitCode);
        EXPECT_EQ(quiet.zoom, spoken.zoom);
        EXPECT_EQ(quiet.mute, spoken.mute);
        EXPECT_EQ(quiet.silent, spoken.silent);
        EXPECT_EQ(quiet.watchReplay, spoken.watchReplay);
        EXPECT_EQ(quiet.scores, spoken.scores);
    }
}

TEST(CommandLine, HelpNamesEveryOptionOfTheGame) {
    const Read r = ReadArgs({"--help"});
    EXPECT_FALSE(r.line.play);
    EXPECT_EQ(r.line.exitCode, 0);
    for (const char* option : {"--silent", "--mute", "--zoom <N>", "--replay <FILE>", "--scores",
                               "--verify-replay <FILE>", "--version", "--help"})
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

// Under the options, the keys of the bindings table, a row a line.
TEST(CommandLine, HelpListsEveryKeyOfTheTable) {
    const std::string out = ReadArgs({"--help"}).out;
    const std::size_t keys = out.find("\nKeys:\n" + KeysHelp(DefaultKeyBindings()).toStdString());
    ASSERT_NE(keys, std::string::npos) << out;
    EXPECT_GT(keys, out.find("--version")) << out;
    for (const char* row : {"\n  Z, Down  ", "\n  F11, Alt+Enter  ", "\n  Enter, Space  "})
        EXPECT_NE(out.find(row, keys), std::string::npos) << row << " in\n" << out;
}

// Under the keys, the pad's buttons of the rows that have them, a row a line, and where the
// player binds keys and buttons otherwise.
TEST(CommandLine, HelpListsThePadsButtonsAndWhereToBindThem) {
    const std::string out = ReadArgs({"--help"}).out;
    const std::size_t pads =
        out.find("\nGamepad buttons:\n" + PadsHelp(DefaultKeyBindings()).toStdString());
    ASSERT_NE(pads, std::string::npos) << out;
    EXPECT_GT(pads, out.find("\nKeys:\n")) << out;
    for (const char* row :
         {"\n  A / Cross  ", "\n  B / Circle, Right trigger  ", "\n  Back / Select  ",
          "while no round runs: press START\n", "during a round: pause the round"})
        EXPECT_NE(out.find(row, pads), std::string::npos) << row << " in\n" << out;
    EXPECT_EQ(out.find("mute every sound", pads), std::string::npos) << "a row with no button";
    const std::size_t where = out.find("\n\n", pads);
    ASSERT_NE(where, std::string::npos) << out;
    for (const std::string& word :
         {std::string("C on the title"), std::string("[controls]"), "\n  " + SettingsPath() + "\n"})
        EXPECT_NE(out.find(word, where), std::string::npos) << word << " in\n" << out;
}

TEST(CommandLine, AFileAloneIsAReplayToShowAndTheOneOffJobsStayApart) {
    const struct {
        std::vector<std::string> args;
        bool play;
        std::string watch;
        bool scores;
    } cases[] = {
        {{"round.rep"}, true, "round.rep", false},
        {{"--zoom", "2", "/home/a b/round.rep"}, true, "/home/a b/round.rep", false},
        {{"--replay", "round.rep"}, true, "round.rep", false},
        {{"--scores"}, true, "", true},
        {{"--replay", "a.rep", "b.rep"}, false, "", false},
        {{"--verify-replay", "a.rep", "b.rep"}, false, "", false},
        {{"--scores", "a.rep"}, false, "", false},
        {{"--scores", "--verify-replay", "a.rep"}, false, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Said(c.args));
        const Read r = ReadArgs(c.args);
        EXPECT_EQ(r.line.play, c.play);
        EXPECT_EQ(r.line.watchReplay, c.watch);
        EXPECT_EQ(r.line.scores, c.scores);
        if (!c.play) {
            EXPECT_EQ(r.line.exitCode, 2);
        }
    }
}

// A path is kept as the bytes it was given in, whatever they are: a file manager passes a
// name as it is on the disk. Each name in every way a path is given; and a stray argument
// of such bytes is refused in one readable line.
TEST(CommandLine, PathsAreKeptAsTheirBytes) {
    const std::string names[] = {
        "caf\xC3\xA9.rep",          // é in UTF-8
        "caf\xE9.rep",              // é in Latin-1
        "\xC3\x28.rep",             // a lead byte without its follower
        "x\x80\xBF.rep",            // followers without a lead
        "\xF0\x9F\x98.rep",         // a cut four-byte sequence
        "\xC0\xAF.rep",             // an overlong '/'
        "\xED\xA0\x80.rep",         // a surrogate in UTF-8
        "\xF4\x90\x80\x80.rep",     // past U+10FFFF
        "\xF0\x90\x82\x80\xE9.rep", // U+10080, whose low half looks like a kept byte, then é
        "\xE3\x83\xAA\xE3\x83\x97\xE3\x83\xAC\xE3\x82\xA4.rep", // Japanese
        "/tmp/a b/\xFF\xFE.rep",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const struct {
            std::vector<std::string> args;
            bool verify;
        } forms[] = {
            {{"--verify-replay", name}, true},
            {{"--verify-replay=" + name}, true},
            {{"--replay", name}, false},
            {{"--replay=" + name}, false},
            {{name}, false},
            {{"--zoom", "2", name}, false},
        };
        for (const auto& f : forms) {
            SCOPED_TRACE(Said(f.args));
            const Read r = ReadArgs(f.args);
            ASSERT_TRUE(r.line.play) << r.err;
            EXPECT_EQ(f.verify ? r.line.verifyReplay : r.line.watchReplay, name);
        }
        const Read stray = ReadArgs({"a.rep", name});
        EXPECT_EQ(stray.line.exitCode, 2);
        EXPECT_NE(stray.err.find("unexpected argument"), std::string::npos) << stray.err;
    }
}
