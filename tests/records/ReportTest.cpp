#include "records/Report.h"
#include "TestBytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace dorobera {
namespace {

using test::FromHex;

// Splits on CR LF and insists every line, the last one included, ends with it and
// holds no other line break.
std::vector<std::string> CrLfSplit(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const std::size_t end = text.find("\r\n", pos);
        if (end == std::string::npos) {
            ADD_FAILURE() << "last line has no CR LF";
            break;
        }
        const std::string line = text.substr(pos, end - pos);
        EXPECT_EQ(line.find_first_of("\r\n"), std::string::npos) << "stray line break";
        lines.push_back(line);
        // Steps over both bytes of the break, so a text ending in CR LF ends the loop without a
        // spare empty line, while empty lines inside the text are kept.
        pos = end + 2;
    }
    return lines;
}

tmy WithPlayCount(int playCount) {
    tmy my;
    my.PlayCount = playCount;
    return my;
}

TEST(RecordsReport, StoryLinesUnlockEveryTenRounds) {
    // The expected size is 6 + playCount / 10, held between 6 and 14: 19 rounds give 7 lines, 5000
    // still give 14.
    const struct {
        int playCount;
        std::size_t lines;
    } cases[] = {{-5, 6}, {0, 6},   {9, 6},   {10, 7},   {19, 7},
                 {20, 8}, {79, 13}, {80, 14}, {5000, 14}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.playCount);
        EXPECT_EQ(CrLfSplit(FormatReport(WithPlayCount(c.playCount))).size(), c.lines);
    }
}

TEST(RecordsReport, StoryIsOneGrowingSequenceOfNonEmptyLines) {
    const std::vector<std::string> full = CrLfSplit(FormatReport(WithPlayCount(80)));
    ASSERT_EQ(full.size(), 14u);
    EXPECT_EQ(full[4], "");
    EXPECT_EQ(full[5], "");
    // The newest line has index 6 at 10 rounds and 12 at 70, and must match the full report at
    // that same index.
    for (int count = 10; count <= 70; count += 10) {
        const std::vector<std::string> part = CrLfSplit(FormatReport(WithPlayCount(count)));
        const std::size_t last = part.size() - 1;
        EXPECT_EQ(part[last], full[last]) << "at " << count;
        EXPECT_FALSE(part[last].empty());
    }
    EXPECT_NE(full[13], full[12]);
}

// The makers are named as in the window's caption, "(c)ぽてむ工房".
TEST(RecordsReport, CreditLineNamesTheMakerOfTheCaption) {
    const std::vector<std::string> full = CrLfSplit(FormatReport(WithPlayCount(80)));
    ASSERT_EQ(full.size(), 14u);
    // 制作: ぽてむ工房
    EXPECT_EQ(full[13], FromHex("90 a7 8d ec 3a 20 82 db 82 c4 82 de 8d 48 96 5b"));
}

TEST(RecordsReport, RecordLinesInShiftJis) {
    tmy my;
    my.PlayCount = 5;
    my.MaxCombo = 12;
    my.MaxPierce = 3;
    my.HiScore = 1234;
    const std::vector<std::string> lines = CrLfSplit(FormatReport(my));
    ASSERT_EQ(lines.size(), 6u);
    // ★ドロベラ とぽてむ ver1.1
    EXPECT_EQ(
        lines[0],
        FromHex("81 9a 83 68 83 8d 83 78 83 89 20 82 c6 82 db 82 c4 82 de 20 76 65 72 31 2e 31"));
    // プレー回数: 5回
    EXPECT_EQ(lines[1], FromHex("83 76 83 8c 81 5b 89 f1 90 94 3a 20 35 89 f1"));
    // MaxCombo: 12Combo Max貫通: 3回
    EXPECT_EQ(lines[2], FromHex("4d 61 78 43 6f 6d 62 6f 3a 20 31 32 43 6f 6d 62 6f 20 4d 61 78 8a "
                                "d1 92 ca 3a 20 33 89 f1"));
    // ハイスコア: 1234 ぽてむ
    EXPECT_EQ(lines[3], FromHex("83 6e 83 43 83 58 83 52 83 41 3a 20 31 32 33 34 20 82 db 82 c4 "
                                "82 de"));
}

TEST(RecordsReport, NegativeNumbersArePrintedAsTheyAre) {
    tmy my;
    my.PlayCount = -4;
    // The lowest int is written as a subtraction because 2147483648 itself does not fit an int.
    my.HiScore = -2147483647 - 1;
    const std::vector<std::string> lines = CrLfSplit(FormatReport(my));
    // プレー回数: -4回
    EXPECT_EQ(lines[1], FromHex("83 76 83 8c 81 5b 89 f1 90 94 3a 20 2d 34 89 f1"));
    EXPECT_NE(lines[3].find("-2147483648 "), std::string::npos);
}

} // namespace
} // namespace dorobera
