// The share line of a daily round and its check: the line passes for the very replay it
// was made from, and fails, saying why, for an edited score, combo or pierce chain,
// another day's replay, a changed tag, an ordinary round or a file that is no replay; the
// program's own --check-share says the same with its exit status, and --verify-replay
// names the day.

#include "ProgramRun.h"
#include "ScriptedRound.h"
#include "app/ReplayCheck.h"
#include "app/ShareLine.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <sys/stat.h>
#include <sys/wait.h>

namespace dorobera {
namespace {

// Gives the same seed and the same input for whatever day is asked, so two rounds made here differ
// in their day alone. `day` must be a real date, since the parsed value is used without a check.
// The loop calls Drop at 10, 50, 90 and so on up to 970, 25 times in all.
test::RoundScript DailyScript(const char* day) {
    test::RoundScript s;
    s.seed = 4242;
    s.day = *ParseDayDate(day);
    for (int at = 10; at < 1000; at += 40)
        test::Drop(s, at, 25);
    return s;
}

// A daily round played and kept in `dir` as `name`, and the line it shares.
struct Kept {
    std::string path;
    std::string bytes;
    // Holds the true figures when KeepRound returns; the moved and raised rounds below overwrite
    // it with claims of their own.
    ShareLine line;
};

// Writes any replay, even one whose day or end was changed by hand, since FormatReplay gives the
// bytes a matching checksum. The tag is taken from the very bytes written, so line and file agree.
Kept KeepRound(const test::TempFolder& dir, const std::string& name, const Replay& replay) {
    Kept k;
    k.bytes = FormatReplay(replay);
    k.path = dir.Write(name, k.bytes);
    // The figures come from playing the replay again, not from the end it claims: a replay whose
    // recorded score was raised by 100 still gets the played score in its line.
    const ReplayCheck check = CheckReplay(replay, DOROBERA_BUILD_DIR);
    // An ordinary round has no day, so a default one fills the field; the test takes only the tag
    // from such a line.
    k.line = {.day = replay.day.value_or(DayDate{}),
              .score = check.outcome.end.score,
              .combo = check.tally.bestCombo,
              .pierce = check.tally.bestPierce,
              .tag = ReplayTag(k.bytes)};
    return k;
}

using test::ProgramRun;
using test::RunProgram;

// Makes one shell word of any text: it's becomes 'it'\''s', which closes the quotes, adds an
// escaped quote and opens them again. A share line needs this, for its blanks would split it and
// the shell would take the # before the tag as the start of a comment.
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (const char c : text)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

TEST(ShareLine, ReadsOnlyTheLineItWrites) {
    const ShareLine line{.day = *ParseDayDate("2026-12-16"),
                         .score = 1234,
                         .combo = 14,
                         .pierce = 5,
                         .tag = "9f3c2a1b"};
    const std::string text = FormatShareLine(line);
    // The text is pinned letter by letter, because a round trip alone would still pass if writer
    // and reader changed together.
    EXPECT_EQ(text, "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1b");
    EXPECT_EQ(ParseShareLine(text), line);
    // Equality with `line` also shows that the tag comes back in small letters, whatever case was
    // pasted.
    EXPECT_EQ(ParseShareLine("  dorobera  daily 2026-12-16 1234 pts combo 14 pierce 5 #9F3C2A1B\n"),
              line)
        << "blanks and capitals, as a paste may bring them";
    // Apart from the empty text, each line departs from the good one in one respect: a part
    // missing or added, a day not in the calendar, a sign, a number too big for 32 bits, a bad
    // tag, a wrong or misplaced word. The tag without its # has nine characters, as many as a good
    // tag with it, so counting them is not enough.
    for (const char* bad : {
             "",
             "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5",
             "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1b extra",
             "dorobera daily 2026-02-30 1234 pts combo 14 pierce 5 #9f3c2a1b",
             "dorobera daily 2026-12-16 -1 pts combo 14 pierce 5 #9f3c2a1b",
             "dorobera daily 2026-12-16 +12 pts combo 14 pierce 5 #9f3c2a1b",
             "dorobera daily 2026-12-16 99999999999 pts combo 14 pierce 5 #9f3c2a1b",
             "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1",
             "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 9f3c2a1bb",
             "dorobera daily 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1g",
             "dorobera weekly 2026-12-16 1234 pts combo 14 pierce 5 #9f3c2a1b",
             "dorobera daily 2026-12-16 1234 pts pierce 14 combo 5 #9f3c2a1b",
         })
        EXPECT_EQ(ParseShareLine(bad), std::nullopt) << bad;
}

TEST(ShareLine, TheCheckPassesOnlyTheVeryReplayOfTheLine) {
    test::TempFolder dir;
    const Replay round =
        test::PlayScriptedRound(DailyScript("2026-12-16"), DOROBERA_BUILD_DIR).replay;
    const Kept kept = KeepRound(dir, "daily.rep", round);
    // The score must come from real play, so that the cases below do not rest on a round in which
    // nothing happened.
    ASSERT_GT(kept.line.score, 0) << "the round scores";
    const Kept otherDay =
        KeepRound(dir, "other.rep",
                  test::PlayScriptedRound(DailyScript("2026-12-17"), DOROBERA_BUILD_DIR).replay);
    Replay ordinaryRound = round;
    ordinaryRound.day.reset();
    const Kept ordinary = KeepRound(dir, "ordinary.rep", ordinaryRound);
    // The file moved to another day, its checksum and its tag made right again.
    Replay movedRound = round;
    // KeepRound would give the figures played in the 17th's traffic, so the line is put back to
    // those of the 16th, with the new day and tag. Line and file then agree, and only playing the
    // round can refuse it.
    movedRound.day = *ParseDayDate("2026-12-17");
    Kept moved = KeepRound(dir, "moved.rep", movedRound);
    moved.line = kept.line;
    moved.line.day = *movedRound.day;
    moved.line.tag = ReplayTag(moved.bytes);
    // The file's claimed score raised, its checksum made right again.
    Replay raisedRound = round;
    // The line claims the raised score too, so comparing it with the file's own end finds nothing
    // wrong; the replayed score does.
    raisedRound.end.score += 100;
    Kept raised = KeepRound(dir, "raised.rep", raisedRound);
    raised.line = kept.line;
    raised.line.score = raisedRound.end.score;
    raised.line.tag = ReplayTag(raised.bytes);
    // Opening a pipe that has no writer for plain reading blocks, so a check that did so would
    // hang here rather than fail.
    const std::string fifo = dir / "fifo.rep";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The replay with a run of bytes after it, past the most a replay can hold.
    const std::string huge = dir.Write("huge.rep", kept.bytes + std::string(kMostReplayBytes, 'x'));

    // Changes a copy, so each case starts from the true line and alters just what its lambda
    // touches.
    const auto edited = [&](auto change) {
        ShareLine l = kept.line;
        change(l);
        return FormatShareLine(l);
    };
    // Cases that put the other file's tag into the line do so to get past the tag comparison, so
    // that the day or the missing day is what gets refused. With the tag left alone, another day's
    // replay is refused for its tag.
    const struct {
        const char* what;
        std::string line;
        std::string path;
        const char* why; // a part of the refusal; empty when it passes
    } cases[] = {
        {"the right replay", FormatShareLine(kept.line), kept.path, ""},
        {"an edited score", edited([](ShareLine& l) { l.score += 1; }), kept.path,
         "the score played is"},
        {"an edited combo", edited([](ShareLine& l) { l.combo += 1; }), kept.path,
         "the best combo played is"},
        {"an edited pierce chain", edited([](ShareLine& l) { l.pierce += 1; }), kept.path,
         "the best pierce chain played is"},
        {"a changed tag", edited([](ShareLine& l) { l.tag = "00000000"; }), kept.path,
         "the replay's tag is #"},
        {"another day's replay", FormatShareLine(kept.line), otherDay.path, "tag"},
        {"another day's replay, its tag in the line",
         edited([&](ShareLine& l) { l.tag = otherDay.line.tag; }), otherDay.path,
         "the daily round of 2026-12-17, not 2026-12-16"},
        {"the replay moved to another day", FormatShareLine(moved.line), moved.path,
         "does not verify"},
        {"the replay's score raised", FormatShareLine(raised.line), raised.path, "does not verify"},
        {"an ordinary round", edited([&](ShareLine& l) { l.tag = ordinary.line.tag; }),
         ordinary.path, "ordinary round"},
        {"no share line", "dorobera daily", kept.path, "not a share line"},
        {"a missing file", FormatShareLine(kept.line), dir / "missing.rep", "No such file"},
        {"a named pipe", FormatShareLine(kept.line), fifo, "named pipe"},
        {"a folder", FormatShareLine(kept.line), dir.path(), "folder"},
        {"a huge file", FormatShareLine(kept.line), huge, "more than the"},
    };
    for (const auto& c : cases) {
        const std::string why = CheckShareLine(c.line, c.path, DOROBERA_BUILD_DIR).English();
        // An empty `why` needs its own branch: find("") succeeds in any string, so a refusal of
        // the right replay would go unnoticed.
        if (*c.why == '\0')
            EXPECT_EQ(why, "") << c.what;
        else
            EXPECT_NE(why.find(c.why), std::string::npos) << c.what << ": " << why;
    }

    // The program says the same, with its exit status.
    const ProgramRun good =
        RunProgram("--check-share " + Quoted(FormatShareLine(kept.line)) + " " + kept.path);
    EXPECT_EQ(good.status, 0) << good.output;
    EXPECT_NE(good.output.find("matches the line"), std::string::npos) << good.output;
    const ProgramRun bad = RunProgram(
        "--check-share " + Quoted(edited([](ShareLine& l) { l.score += 1; })) + " " + kept.path);
    // Status 1 means the check ran and refused; a wrong command line gives 2, as the DailyOption
    // test below expects.
    EXPECT_EQ(bad.status, 1) << bad.output;
    EXPECT_NE(bad.output.find("does not match the line: the score played is"), std::string::npos)
        << bad.output;
    // A file name that is not UTF-8 is checked as it is.
    const std::string odd = dir.Write("d\xE9j\xE0.rep", kept.bytes);
    // In this name E9 and E0 are single bytes that form no valid UTF-8, so a conversion on the way
    // to opening the file could lose it.
    const ProgramRun oddName =
        RunProgram("--check-share " + Quoted(FormatShareLine(kept.line)) + " " + Quoted(odd));
    EXPECT_EQ(oddName.status, 0) << oddName.output;
    const ProgramRun verify = RunProgram("--verify-replay " + kept.path);
    EXPECT_EQ(verify.status, 0) << verify.output;
    EXPECT_NE(verify.output.find("the daily round of 2026-12-16"), std::string::npos)
        << verify.output;
}

TEST(DailyOption, AFutureOrMalformedDateIsRefused) {
    // The arguments go to the shell as they stand, so quotes in them are the shell's. 9999-12-31
    // is a real date and is refused only for lying ahead, while month 13 fails as a date. The file
    // x.rep is never made: the options must be refused for being used together, not for a file
    // that cannot be read.
    const struct {
        const char* args;
        const char* why;
    } cases[] = {
        {"--daily 9999-12-31", "has not come yet: today is"},
        {"--daily 2026-13-01", "takes a date as YYYY-MM-DD, not '2026-13-01'"},
        {"--daily yesterday", "takes a date as YYYY-MM-DD"},
        {"--daily 2026-12-16 2026-12-17", "unexpected argument"},
        {"--daily --verify-replay x.rep", "--daily goes with nothing but"},
        {"--check-share 'dorobera daily'", "--check-share takes the share LINE and the replay"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.args);
        EXPECT_EQ(run.status, 2) << c.args << ": " << run.output;
        EXPECT_NE(run.output.find(c.why), std::string::npos) << c.args << ": " << run.output;
    }
}

} // namespace
} // namespace dorobera
