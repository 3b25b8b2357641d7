// The hall of fame's rules (who gets in, in what place, who drops out) and its file:
// what the game writes reads back as it was, and anything else is refused with the line
// and the reason.

#include "records/HallTable.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace dorobera {
namespace {

// The literals "2026-12-16T14:05:01Z" and "20261216-140501.rep" in the tests below spell this same
// second.
constexpr std::int64_t kDec16 = 1797429901; // 2026-12-16T14:05:01Z

// An entry known by its score and its end; the replay name follows from the end.
HallEntry Round(std::int32_t score, std::int64_t when) {
    HallEntry e;
    e.score = score;
    e.when = when;
    e.name = "Taro";
    // The number is fixed at 1, so two entries of one second share a replay name. That does no
    // harm to the ranking tests, but a table to be parsed must rename one of them, because the
    // parser refuses a replay named twice.
    e.replay = HallReplayName(when, 1);
    return e;
}

using Places = std::vector<std::pair<std::int32_t, std::int64_t>>; // score, when

// Keeps the order given and does not sort, so a case states the exact table that it starts from.
std::vector<HallEntry> TableOf(const Places& places) {
    std::vector<HallEntry> table;
    for (const auto& [score, when] : places)
        table.push_back(Round(score, when));
    return table;
}

// Reduces a table to what the ranking depends on, so that cases compare places without names or
// replays.
Places PlacesOf(const std::vector<HallEntry>& table) {
    Places places;
    for (const HallEntry& e : table)
        places.emplace_back(e.score, e.when);
    return places;
}

// Ten rounds scoring 1000, 900, ..., 100, the older the better.
Places FullTable() {
    Places places;
    // i = 0 gives {1000, 10} and i = 9 gives {100, 19}, the entry that the cases below expect to
    // be pushed out.
    for (int i = 0; i < 10; ++i)
        places.emplace_back(1000 - 100 * i, 10 + i);
    return places;
}

// Builds the expected table without calling OfferRound, so the code under test is not checked
// against itself. The list is taken by value and the caller's stays as it was.
Places With(Places places, std::size_t at, std::pair<std::int32_t, std::int64_t> round) {
    places.insert(places.begin() + std::ptrdiff_t(at), round);
    // One round is inserted per call, so one removal is enough. With(full, 9, {101, 99}) makes
    // eleven entries, and the last, {100, 19}, goes.
    if (places.size() > kHallSize) places.pop_back();
    return places;
}

struct OfferCase {
    const char* name;
    Places before;
    std::pair<std::int32_t, std::int64_t> round;
    // Empty when the round does not get in; otherwise its place counted from 0.
    std::optional<std::size_t> index;
    Places after, dropped;
};

TEST(HallTable, OfferRoundPutsTheRoundInItsPlaceAndPushesTheTenthOut) {
    const Places three = {{300, 1}, {200, 2}, {100, 3}};
    const Places full = FullTable();
    // Ties turn on the time. Among {300, 1}, {200, 2}, {100, 3}, the round {200, 9} is newer than
    // the entry it ties and goes to index 2, while {200, 0} is older and goes to index 1. On a
    // full table a round must beat the tenth's 100: 101 gets in at index 9, 100 does not. With
    // nine entries even a score of 1 finds a place and pushes nothing out.
    const OfferCase cases[] = {
        {"the first round", {}, {50, 5}, 0, {{50, 5}}, {}},
        {"a zero score on an empty table", {}, {0, 5}, 0, {{0, 5}}, {}},
        {"between two", three, {250, 9}, 1, With(three, 1, {250, 9}), {}},
        {"last of a short table", three, {1, 9}, 3, With(three, 3, {1, 9}), {}},
        {"a tie goes after the older round", three, {200, 9}, 2, With(three, 2, {200, 9}), {}},
        {"a tie in the same second goes after", three, {200, 2}, 2, With(three, 2, {200, 2}), {}},
        {"an older round tying (clock set back) goes before",
         three,
         {200, 0},
         1,
         With(three, 1, {200, 0}),
         {}},
        {"the best round", full, {5000, 99}, 0, With(full, 0, {5000, 99}), {{100, 19}}},
        {"just above the tenth", full, {101, 99}, 9, With(full, 9, {101, 99}), {{100, 19}}},
        {"tying the tenth stays out", full, {100, 99}, std::nullopt, full, {}},
        {"below the tenth stays out", full, {99, 99}, std::nullopt, full, {}},
        {"the tenth place of nine",
         Places(full.begin(), full.end() - 1),
         {1, 99},
         9,
         With(Places(full.begin(), full.end() - 1), 9, {1, 99}),
         {}},
    };
    for (const OfferCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Only the table is filled from the case; dropped starts empty, so it holds just what this
        // one offer pushed out.
        std::vector<HallEntry> table = TableOf(c.before), dropped;
        EXPECT_EQ(OfferRound(table, Round(c.round.first, c.round.second), dropped), c.index);
        EXPECT_EQ(PlacesOf(table), c.after);
        EXPECT_EQ(PlacesOf(dropped), c.dropped);
    }
}

TEST(HallTable, OfferRoundKeepsTheWholeEntryAndCleansItsName) {
    // The list of dropped rounds is not empty on purpose, to show that OfferRound adds to it and
    // does not clear it first.
    std::vector<HallEntry> table = TableOf({{300, 1}}), dropped = TableOf({{1, 1}});
    HallEntry round = Round(400, kDec16);
    round.combo = 7, round.pierce = 3;
    // Spaces in front and a line feed behind: the line feed would end the entry's line in the file
    // if the name were stored as given.
    round.name = "  Hanako\n";
    ASSERT_EQ(OfferRound(table, round, dropped), 0u);
    round.name = "Hanako";
    // Whole entries are compared, so combo, pierce, time and replay must arrive unchanged, and
    // only the name differs from what was offered.
    EXPECT_EQ(table[0], round);
    EXPECT_EQ(dropped.size(), 1u); // what was there stays; nothing was pushed out
}

// Sixteen digits repeated four times make 64, the length the parser asks for; seals of 63 and 65
// digits are refused further down.
constexpr char kSeal[] = "0123456789abcdef0123456789abcdef0123456789abcdef0123456789abcdef";

// One entry of every kind of field: the verdicts, names with spaces and beyond ASCII,
// the extremes of the counts and of the dates, a second round of one second.
std::vector<HallEntry> VariedTable() {
    // Already in the order that the parser demands, best first and ties not newer first; otherwise
    // the reading back would fail on order before it tested a field.
    std::vector<HallEntry> t =
        TableOf({{2147483647, 0}, {5000, kDec16}, {5000, kDec16}, {1200, 86399}, {0, kLatestTime}});
    // 2147483647 is the most that a signed 32-bit count can hold, and the refusal test checks that
    // a score one higher is not read.
    t[0].combo = 2147483647, t[0].pierce = 2147483647;
    t[0].verdict = Verdict::Verified, t[0].checkedBy = "1.1", t[0].seal = kSeal;
    t[1].name = "山田 太郎", t[1].verdict = Verdict::Mismatch, t[1].checkedBy = "1.2~rc1";
    t[1].seal = std::string(kSealDigits, 'f');
    // This entry ends in the same second as the one before it, so its replay takes number 2 to
    // stay unique. It also covers the empty name.
    t[2].replay = HallReplayName(kDec16, 2), t[2].name = "";
    t[3].verdict = Verdict::ReplayMissing, t[3].checkedBy = "1.1", t[3].seal = kSeal;
    // Exactly the longest name allowed; the refusal test has one of 33 letters.
    t[3].name = std::string(kMostNameCodePoints, 'x');
    t[4].verdict = Verdict::ReplayDamaged, t[4].checkedBy = "1.1", t[4].seal = kSeal;
    return t;
}

TEST(HallTable, WrittenTableReadsBackAsItWas) {
    // The empty table is tried as well: it has no entry lines at all and must still read back.
    for (const std::vector<HallEntry>& table : {std::vector<HallEntry>{}, VariedTable()}) {
        const std::string bytes = FormatHallTable(table);
        EXPECT_EQ(ParseHallTable(bytes), table);
        // The entries being equal does not prove that the bytes are; formatting again shows that
        // reading loses nothing that writing puts in.
        EXPECT_EQ(FormatHallTable(ParseHallTable(bytes)), bytes);
    }
}

TEST(HallTable, WrittenFormIsAMarkThenOneTabSeparatedLineAnEntry) {
    std::vector<HallEntry> table = TableOf({{12345, kDec16}});
    table[0].combo = 12, table[0].pierce = 3, table[0].name = "Tarō Yamada";
    table[0].verdict = Verdict::Verified, table[0].checkedBy = "1.1", table[0].seal = kSeal;
    // The bytes are spelled out here because a round trip alone would also pass if writer and
    // reader changed together, and files already saved would then no longer read.
    EXPECT_EQ(FormatHallTable(table), "dorobera hall of fame 2\n"
                                      "12345\t12\t3\t2026-12-16T14:05:01Z\tverified\t1.1\t" +
                                          std::string(kSeal) +
                                          "\t20261216-140501.rep\tTarō Yamada\n");
    // Without entries the mark still stands, which tells an empty table from an empty file; the
    // latter is refused.
    EXPECT_EQ(FormatHallTable({}), "dorobera hall of fame 2\n");
}

TEST(HallTable, VerdictsHaveTheirWords) {
    // These words are written into the table file and matched exactly when read, so changing one
    // makes tables already saved unreadable. The check compares the text, not the pointers.
    EXPECT_STREQ(VerdictWord(Verdict::Unchecked), "unchecked");
    EXPECT_STREQ(VerdictWord(Verdict::Verified), "verified");
    EXPECT_STREQ(VerdictWord(Verdict::Mismatch), "mismatch");
    EXPECT_STREQ(VerdictWord(Verdict::ReplayMissing), "missing");
    EXPECT_STREQ(VerdictWord(Verdict::ReplayDamaged), "damaged");
}

// The first form, without seals, as the game wrote it before: it reads, every verdict
// counting as unchecked and every name cleaned as names are now; what it does not say
// ("damaged") or a line of the present form in it is damage.
TEST(HallTable, FirstFormStillReadsItsEntriesUnchecked) {
    const std::string mark = "dorobera hall of fame 1\n";
    // The UTF-8 bytes of two invisible characters that change the direction of text, U+202E and
    // U+2066.
    const std::string rlo = "\xE2\x80\xAE", lri = "\xE2\x81\xA6";
    // Eight fields a line, with no seal between the version and the replay. The second name
    // carries both direction characters and the third entry has an empty version and an empty
    // name.
    const std::string bytes =
        mark + "900\t9\t3\t2026-12-16T14:05:01Z\tverified\t1.1\t20261216-140501.rep\tTaro\n" +
        "500\t5\t2\t2026-12-16T14:05:02Z\tmismatch\t1.0\t20261216-140502.rep\t" + rlo + "oraT " +
        lri + "x\n" + "100\t1\t0\t2026-12-16T14:05:03Z\tunchecked\t\t20261216-140503.rep\t\n";
    const std::vector<HallEntry> table = ParseHallTable(bytes);
    ASSERT_EQ(table.size(), 3u);
    // The three lines say verified, mismatch and unchecked, but without a seal the first two are
    // not taken at their word, and their versions are dropped with them.
    for (const HallEntry& e : table) {
        EXPECT_EQ(e.verdict, Verdict::Unchecked) << e.replay;
        EXPECT_EQ(e.checkedBy, "");
        EXPECT_EQ(e.seal, "");
    }
    EXPECT_EQ(table[0].score, 900);
    EXPECT_EQ(table[0].combo, 9);
    EXPECT_EQ(table[0].name, "Taro");
    // The two direction characters are taken out and the space between the words stays.
    EXPECT_EQ(table[1].name, "oraT x");
    // A table read from the first form can be saved at once: the cleaned names and cleared
    // verdicts satisfy the stricter present form.
    EXPECT_EQ(ParseHallTable(FormatHallTable(table)), table) << "written again in the present form";

    // In turn: a verdict word that this form does not have, a line with the ninth field of the
    // present form, and a control character in a name, which is refused here although direction
    // characters are merely cleaned away.
    for (const std::string& damaged :
         {mark + "1\t0\t0\t2026-12-16T14:05:01Z\tdamaged\t1.1\t20261216-140501.rep\tTaro\n",
          mark + "1\t0\t0\t2026-12-16T14:05:01Z\tverified\t1.1\t" + kSeal +
              "\t20261216-140501.rep\tTaro\n",
          mark + "1\t0\t0\t2026-12-16T14:05:01Z\tverified\t1.1\t20261216-140501.rep\tTa\x01ro\n"})
        EXPECT_THROW(ParseHallTable(damaged), HallFormatError) << damaged;
}

constexpr char kMark[] = "dorobera hall of fame 2\n";
// A valid line with one field replaced (fields from 0: score, combo, pierce, time,
// verdict, version, seal, replay, name).
std::string LineWith(std::size_t field, const std::string& value) {
    // Valid as it stands, so a refusal comes from the one field replaced. The index must be 0 to
    // 8, as nothing checks it.
    std::vector<std::string> f = {"500",      "5",   "2",   "2026-12-16T14:05:01Z",
                                  "verified", "1.1", kSeal, "20261216-140501.rep",
                                  "Taro"};
    f[field] = value;
    std::string line = f[0];
    // Tabs go between fields even when one is empty, so an empty value still leaves nine fields
    // and tests that field's own rule, not the count.
    for (std::size_t i = 1; i < f.size(); ++i)
        line += "\t" + f[i];
    return line + "\n";
}
std::string Entry(std::int32_t score, std::int64_t when, const std::string& replay) {
    // The version and the seal are left empty, as an unchecked entry must have them, which is why
    // three tabs follow the verdict.
    return std::to_string(score) + "\t0\t0\t" + IsoTime(when) + "\tunchecked\t\t\t" + replay +
           "\tTaro\n";
}

struct RejectCase {
    const char* name;
    std::string bytes;
    const char* says; // the start of the message
};

TEST(HallTable, ParseRefusesWhatTheGameDoesNotWrite) {
    // Puts 500 in the place of 500, so this is the base line unchanged.
    const std::string good = LineWith(0, "500");
    std::string eleven = kMark;
    for (int i = 0; i < 11; ++i)
        eleven += Entry(1000 - i, kDec16 + i, HallReplayName(kDec16 + i, 1));
    const RejectCase cases[] = {
        {"an empty file", "", "line 1: the file is empty"},
        {"another mark", "dorobera hall of fame 3\n", "line 1: \"dorobera hall of fame 3\" is"},
        {"a CR LF mark", "dorobera hall of fame 2\r\n", "line 1: \"dorobera hall of fame 2\\x0D\""},
        {"the first mark without its line feed", "dorobera hall of fame 1", "line 1: the file"},
        {"no line feed at the end", kMark + good.substr(0, good.size() - 1), "line 2: the file"},
        {"a blank line", kMark + good + "\n", "line 3: it has 1 tab-separated fields, not 9"},
        {"a field short", kMark + std::string("500\t5\n"), "line 2: it has 2"},
        {"a field more", kMark + good.substr(0, good.size() - 1) + "\tx\n", "line 2: it has 10"},
        {"a negative score", kMark + LineWith(0, "-1"), "line 2: the score \"-1\" is not"},
        {"a score past 32 bits", kMark + LineWith(0, "2147483648"), "line 2: the score"},
        {"a leading zero", kMark + LineWith(1, "07"), "line 2: the combo \"07\""},
        {"a sign", kMark + LineWith(2, "+2"), "line 2: the pierce chain \"+2\""},
        {"an empty count", kMark + LineWith(0, ""), "line 2: the score \"\""},
        {"a space in a count", kMark + LineWith(0, " 5"), "line 2: the score \" 5\""},
        {"February 30th", kMark + LineWith(3, "2026-02-30T00:00:00Z"), "line 2: the time"},
        {"hour 24", kMark + LineWith(3, "2026-12-16T24:00:00Z"), "line 2: the time"},
        {"before 1970", kMark + LineWith(3, "1969-12-31T23:59:59Z"), "line 2: the time"},
        {"a space for the T", kMark + LineWith(3, "2026-12-16 14:05:01Z"), "line 2: the time"},
        {"a zone offset", kMark + LineWith(3, "2026-12-16T14:05:01+01:00"), "line 2: the time"},
        {"a verdict in capitals", kMark + LineWith(4, "Verified"), "line 2: the verdict is none"},
        {"a verdict without version", kMark + LineWith(5, ""), "line 2: the verdict has no"},
        {"a version with a space", kMark + LineWith(5, "1 1"), "line 2: the verdict has no"},
        {"an unchecked entry with a version", kMark + LineWith(4, "unchecked"),
         "line 2: an unchecked entry names"},
        {"a verdict without a seal", kMark + LineWith(6, ""), "line 2: the verdict's seal"},
        {"a seal in capitals", kMark + LineWith(6, std::string(64, 'A')), "line 2: the verdict's"},
        {"a seal a digit short", kMark + LineWith(6, std::string(63, 'a')),
         "line 2: the verdict's"},
        {"a seal a digit long", kMark + LineWith(6, std::string(65, 'a')), "line 2: the verdict's"},
        {"an unchecked entry with a seal",
         std::string(kMark) + "1\t0\t0\t2026-12-16T14:05:01Z\tunchecked\t\t" + kSeal +
             "\t20261216-140501.rep\tTaro\n",
         "line 2: an unchecked entry names"},
        {"a replay in a parent folder", kMark + LineWith(7, "../20261216-140501.rep"),
         "line 2: the replay name"},
        {"a replay by an absolute path", kMark + LineWith(7, "/etc/passwd"), "line 2: the replay"},
        {"a replay with a slash after", kMark + LineWith(7, "20261216-140501.rep/.."),
         "line 2: the replay"},
        {"a hidden replay", kMark + LineWith(7, ".20261216-140501.rep"), "line 2: the replay"},
        {"a replay named dot dot", kMark + LineWith(7, ".."), "line 2: the replay"},
        {"no replay name", kMark + LineWith(7, ""), "line 2: the replay"},
        {"a name with a CR", kMark + LineWith(8, "Taro\r"), "line 2: the name is not clean"},
        {"a name in Latin-1", kMark + LineWith(8, "Tar\xF3"), "line 2: the name is not clean"},
        {"a name with a space before", kMark + LineWith(8, " Taro"), "line 2: the name"},
        {"a name with a right-to-left override", kMark + LineWith(8, "\xE2\x80\xAETaro"),
         "line 2: the name is not clean"},
        {"a name of 33 letters", kMark + LineWith(8, std::string(33, 'a')), "line 2: the name"},
        {"a better entry below",
         kMark + Entry(100, 1, "20261216-140501.rep") + Entry(200, 2, "20261216-140502.rep"),
         "line 3: the entry stands above"},
        {"a tie with the newer first",
         kMark + Entry(100, 2, "20261216-140501.rep") + Entry(100, 1, "20261216-140502.rep"),
         "line 3: the entry stands above"},
        {"one replay for two entries",
         kMark + Entry(200, 1, "20261216-140501.rep") + Entry(100, 2, "20261216-140501.rep"),
         "line 3: the replay 20261216-140501.rep is named twice"},
        {"eleven entries", eleven, "line 12: more than 10 entries"},
    };
    for (const RejectCase& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseHallTable(c.bytes);
            // Reached only if the parser accepted the bytes. An exception of another type is not
            // caught here and fails the test by itself.
            ADD_FAILURE() << "read without error";
        } catch (const HallFormatError& e) {
            EXPECT_TRUE(std::string(e.what()).starts_with(c.says)) << e.what();
        }
    }
    // Were the base line itself refused, many cases above could pass for the wrong reason.
    EXPECT_EQ(ParseHallTable(kMark + good).size(), 1u); // the base line itself reads
}

TEST(HallTable, ReplayNamesAreOnlyThoseTheTableMakes) {
    // The first replay of a second has no number and the second gets -2, so there is no name
    // ending in -1; the list below expects that one to be refused.
    EXPECT_EQ(HallReplayName(kDec16, 1), "20261216-140501.rep");
    EXPECT_EQ(HallReplayName(kDec16, 2), "20261216-140501-2.rep");
    EXPECT_EQ(HallReplayName(0, kMostReplaysASecond), "19700101-000000-9999.rep");
    // The last name has the right shape but no real date: the check looks at digits and
    // separators, not at the calendar.
    for (const char* made : {"20261216-140501.rep", "20261216-140501-2.rep",
                             "20261216-140501-9999.rep", "99999999-999999.rep"})
        EXPECT_TRUE(IsHallReplayName(made)) << made;
    // The near misses include a temporary's suffix, a digit too few or too many, a number with a
    // leading zero, 10000 where 9999 is the most, and names with a folder in them. The last kind
    // matters because these names are joined to a path and the files removed.
    for (const char* other : {"",
                              ".rep",
                              "x.rep",
                              "..",
                              ".",
                              "20261216-140501",
                              "20261216-140501.REP",
                              "20261216-140501.rep.ab12CD",
                              "20261216_140501.rep",
                              "2026121-140501.rep",
                              "20261216-1405011.rep",
                              "20261216-140501-1.rep",
                              "20261216-140501-02.rep",
                              "20261216-140501-10000.rep",
                              "20261216-140501-.rep",
                              "20261216-140501--2.rep",
                              "../20261216-140501.rep",
                              "hall/20261216-140501.rep",
                              ".20261216-140501.rep",
                              "20261216-140501.rep/",
                              "2026121a-140501.rep"})
        EXPECT_FALSE(IsHallReplayName(other)) << other;
}

} // namespace
} // namespace dorobera
