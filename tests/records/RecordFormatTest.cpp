/*
 * Checks the text format of the record in both directions: parsing bytes into a tmy, and
 * formatting a tmy back into bytes. The table-driven part loads each input over a sentinel record
 * and compares the outcome field by field, for loads that succeed and for loads that stop at a bad
 * number. The remaining tests build a complete file or a short hand-edited one, parse it, and
 * compare what FormatRecord writes with the expected bytes. Together they fix the line order, the
 * treatment of blank and missing lines, and the plain form in which numbers are written.
 */
#include "records/RecordFormat.h"
#include "TestBytes.h"
#include "base/IoError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace dorobera {
namespace {

using test::CrLfLines;
using test::FromHex;

// Comparing field by field lets a failure name the field, and EXPECT rather than ASSERT reports
// all the differing fields in one run.
void ExpectSameRecord(const tmy& actual, const tmy& expected) {
    EXPECT_EQ(actual.Spare0, expected.Spare0);
    EXPECT_EQ(actual.SpareInt1, expected.SpareInt1);
    EXPECT_EQ(actual.SpareInt2, expected.SpareInt2);
    EXPECT_EQ(actual.SpareInt3, expected.SpareInt3);
    EXPECT_EQ(actual.SpareInt4, expected.SpareInt4);
    EXPECT_EQ(actual.SpareText1, expected.SpareText1);
    EXPECT_EQ(actual.SpareText2, expected.SpareText2);
    EXPECT_EQ(actual.SpareText3, expected.SpareText3);
    EXPECT_EQ(actual.SpareBytes, expected.SpareBytes);
    EXPECT_EQ(actual.HiScore, expected.HiScore);
    EXPECT_EQ(actual.PlayCount, expected.PlayCount);
    EXPECT_EQ(actual.MaxCombo, expected.MaxCombo);
    EXPECT_EQ(actual.MaxPierce, expected.MaxPierce);
}

// A record whose every persisted field differs from what any fixture holds, so a field
// the load did not touch is told apart from one it set to 0 or empty.
tmy Sentinel() {
    tmy my;
    my.Spare0 = my.SpareText1 = my.SpareText2 = my.SpareText3 = "old";
    my.SpareInt1 = my.SpareInt2 = my.SpareInt3 = my.SpareInt4 = -99;
    // The spare bytes hold 0 to 255, so -99 would not survive here as it does in the integers.
    my.SpareBytes.fill(99);
    my.HiScore = my.PlayCount = my.MaxCombo = my.MaxPierce = -99;
    return my;
}

// What an empty file leaves: every field read as 0 or empty.
tmy Zeros() {
    // Successful cases start from this record, because a load that runs out of lines still sets
    // the remaining fields to 0 or empty.
    return tmy{};
}

// Every case loads into the sentinel record.
struct LoadCase {
    const char* name;
    std::string bytes;
    int invalidLine;                  // 0: the load succeeds; otherwise the line named by the error
    // Receives a sentinel record. A successful case replaces it with Zeros() first; a failing case
    // sets just the fields before the bad line and leaves the rest at the sentinel values.
    std::function<void(tmy&)> expect; // applied to the record the load should leave
};

std::vector<LoadCase> LoadCases() {
    const std::string fullWidth42 = FromHex("82 53 82 51");
    return {
        {"empty file", "", 0, [](tmy& e) { e = Zeros(); }},
        {"first few lines", CrLfLines({"abc", "1", "2"}), 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "abc";
             e.SpareInt1 = 1;
             e.SpareInt2 = 2;
         }},
        {"text and number without a final line end", "t\r\n12", 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 12;
         }},
        {"blank line before an integer shifts the rest down",
         CrLfLines({"t", "", "1", "2", "3", "4", "A"}), 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 1;
             e.SpareInt2 = 2;
             e.SpareInt3 = 3;
             e.SpareInt4 = 4;
             e.SpareText1 = "A";
         }},
        {"blank line where a text is due is an empty text",
         CrLfLines({"t", "1", "2", "3", "4", "", "B", "C", "9"}), 0,
         [](tmy& e) {
             // Here the blank sixth line is used up as SpareText1, so "B" goes to SpareText2
             // instead of moving up.
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 1;
             e.SpareInt2 = 2;
             e.SpareInt3 = 3;
             e.SpareInt4 = 4;
             e.SpareText2 = "B";
             e.SpareText3 = "C";
             e.SpareBytes[0] = 9;
         }},
        {"blanks around a number and text after it", CrLfLines({"t", "  42  ", "\t42 abc", "7"}), 0,
         [](tmy& e) {
             // A number ends at a blank and the rest of its line is ignored, so "\t42 abc" gives
             // 42, while "42abc" without the blank is an error.
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 42;
             e.SpareInt2 = 42;
             e.SpareInt3 = 7;
         }},
        {"bare LF line ends", "abc\n1\n2\n", 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "abc";
             e.SpareInt1 = 1;
             e.SpareInt2 = 2;
         }},
        {"int32 limits", CrLfLines({"t", "2147483647", "-2147483648"}), 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 2147483647;
             // Written as a subtraction because 2147483648 does not fit in an int, so negating
             // that literal would not be an int expression.
             e.SpareInt2 = -2147483647 - 1;
         }},
        {"plus sign and leading zeros", CrLfLines({"t", "+5", "007"}), 0,
         [](tmy& e) {
             e = Zeros();
             e.Spare0 = "t";
             e.SpareInt1 = 5;
             e.SpareInt2 = 7;
         }},
        {"spare bytes keep the low 8 bits",
         CrLfLines({"t", "0", "0", "0", "0", "", "", "", "300", "-1", "256"}), 0,
         [](tmy& e) {
             // 300 is 256 + 44 and gives 44, -1 gives 255, and 256 gives 0, which Zeros() already
             // holds at index 2.
             e = Zeros();
             e.Spare0 = "t";
             e.SpareBytes[0] = 44;
             e.SpareBytes[1] = 255;
         }},
        {"number followed by letters", CrLfLines({"t", "1", "42abc", "3"}), 3,
         [](tmy& e) {
             e.Spare0 = "t";
             e.SpareInt1 = 1;
         }},
        {"decimal point", CrLfLines({"t", "1", "4.2", "3"}), 3,
         [](tmy& e) {
             e.Spare0 = "t";
             e.SpareInt1 = 1;
         }},
        {"full-width digits", CrLfLines({"t", "1", fullWidth42, "3"}), 3,
         [](tmy& e) {
             e.Spare0 = "t";
             e.SpareInt1 = 1;
         }},
        {"one past int32", CrLfLines({"t", "2147483648"}), 2, [](tmy& e) { e.Spare0 = "t"; }},
        {"one below int32", CrLfLines({"t", "-2147483649"}), 2, [](tmy& e) { e.Spare0 = "t"; }},
        {"a sign without digits", CrLfLines({"t", "-"}), 2, [](tmy& e) { e.Spare0 = "t"; }},
        {"error line counts blank lines", CrLfLines({"t", "", "", "x"}), 4,
         [](tmy& e) { e.Spare0 = "t"; }},
    };
}

TEST(RecordsFormat, LoadCases) {
    for (const LoadCase& c : LoadCases()) {
        SCOPED_TRACE(c.name);
        tmy my = Sentinel();
        tmy expected = Sentinel();
        c.expect(expected);
        if (c.invalidLine == 0) {
            EXPECT_NO_THROW(ParseRecord(c.bytes, my));
        } else {
            // A plain try block instead of EXPECT_THROW, since the kind and the message of the
            // exception are checked too.
            try {
                ParseRecord(c.bytes, my);
                ADD_FAILURE() << "no invalid-number error";
            } catch (const IoError& e) {
                EXPECT_EQ(e.kind(), IoError::Kind::InvalidNumber);
                EXPECT_NE(std::string(e.what()).find("line " + std::to_string(c.invalidLine)),
                          std::string::npos)
                    << e.what();
            }
        }
        // Runs after failed loads as well, which pins down how far the record was filled before
        // the error.
        ExpectSameRecord(my, expected);
    }
}

// A file in the written form, with bytes no text decoding would keep: Shift-JIS, 0xFF,
// a tab and a stray CR inside the texts.
std::string WrittenFormFile() {
    std::string file = CrLfLines({FromHex("83 68 83 8d 83 78 83 89 ff"), "-1", "0", "7",
                                  "2147483647", "", "\ta b\t", FromHex("ff 0d 81 40")});
    // The values stay within 0 to 255 (i = 36 gives 252, i = 37 gives 259 % 256 = 3), so cutting
    // to 8 bits changes nothing and the file can come back byte for byte.
    for (int i = 0; i < 513; ++i)
        file += std::to_string(i * 7 % 256) + "\r\n";
    // Four different values, so two fields read in swapped order would show.
    return file + CrLfLines({"1234", "56", "78", "9"});
}

TEST(RecordsFormat, WrittenFormIsSavedBackByteForByte) {
    const std::string file = WrittenFormFile();
    tmy my;
    ParseRecord(file, my);

    EXPECT_EQ(my.Spare0, FromHex("83 68 83 8d 83 78 83 89 ff"));
    EXPECT_EQ(my.SpareText3, FromHex("ff 0d 81 40"));
    EXPECT_EQ(my.SpareBytes[512], 512 * 7 % 256);
    // The last four lines are in file order, not record order.
    EXPECT_EQ(my.HiScore, 1234);
    EXPECT_EQ(my.PlayCount, 56);
    EXPECT_EQ(my.MaxCombo, 78);
    EXPECT_EQ(my.MaxPierce, 9);

    EXPECT_EQ(FormatRecord(my), file);
    EXPECT_EQ(WriteBackLoss(file, my), std::nullopt);
}

TEST(RecordsFormat, LinesAfterTheLastAreDropped) {
    const std::string file = WrittenFormFile();
    tmy my;
    // The written form already fills all 525 lines. "extra" is no number, yet it raises no error
    // because nothing is due after MaxPierce.
    ParseRecord(file + CrLfLines({"999", "extra"}), my);
    EXPECT_EQ(my.MaxPierce, 9);
    EXPECT_EQ(FormatRecord(my), file);
}

TEST(RecordsFormat, HandEditedNumbersAreWrittenPlain) {
    tmy my;
    // The ten lines end at the second spare byte. The three empty ones are texts, so they are kept
    // as lines and not skipped.
    ParseRecord(CrLfLines({"t", "+5", "007", " -0", "12 note", "", "", "", "300", "-1"}), my);
    const std::string expected =
        CrLfLines({"t", "5", "7", "0", "12", "", "", "", "44", "255", "0", "0"});
    // Compares only the first 12 lines; the last two expected zeros stand for spare bytes the
    // input did not give.
    EXPECT_EQ(FormatRecord(my).substr(0, expected.size()), expected);
}

TEST(RecordsFormat, EmptyRecordIs525LinesOfCrLf) {
    const std::string written = FormatRecord(tmy{});
    EXPECT_EQ(std::count(written.begin(), written.end(), '\n'), kRecordLines);
    // An empty text is a bare CR LF of 2 bytes and a zero takes 3, so the size is 8 + 1563 = 1571
    // bytes.
    EXPECT_EQ(written.size(), 4 * 2 + 521 * 3u); // 4 empty texts, 521 zeros
    EXPECT_EQ(written.substr(written.size() - 6), "0\r\n0\r\n");
}

} // namespace
} // namespace dorobera
