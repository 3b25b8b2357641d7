// A save file the game cannot read whole is kept aside before the first save replaces
// it, so that nothing the player had is lost to a damaged line.

#include "FileSizeLimit.h"
#include "base/IoError.h"
#include "records/RecordFile.h"
#include "records/RecordFormat.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::Entries;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// A record whose every line differs from its neighbours, so a shift shows.
tmy Played() {
    tmy my;
    my.Spare0 = "note";
    my.SpareInt1 = 11, my.SpareInt2 = 12, my.SpareInt3 = 13, my.SpareInt4 = 14;
    my.SpareText1 = "one";
    for (std::size_t i = 0; i < my.SpareBytes.size(); ++i)
        my.SpareBytes[i] = static_cast<std::uint8_t>(i % 200 + 1);
    my.HiScore = 1234, my.PlayCount = 56, my.MaxCombo = 78, my.MaxPierce = 9;
    return my;
}

std::vector<std::string> Lines(const std::string& crlf) {
    std::vector<std::string> lines;
    for (std::size_t pos = 0, end; (end = crlf.find("\r\n", pos)) != std::string::npos;
         pos = end + 2)
        lines.push_back(crlf.substr(pos, end - pos));
    return lines;
}

// The played record's file with some of its lines (numbered from 1) changed.
std::string Edited(const std::function<void(std::vector<std::string>&)>& edit) {
    std::vector<std::string> lines = Lines(FormatRecord(Played()));
    edit(lines);
    std::string out;
    for (const std::string& l : lines)
        out += l + "\r\n";
    return out;
}

std::string WithLine(int number, const std::string& text) {
    return Edited([&](std::vector<std::string>& l) { l[number - 1] = text; });
}

std::string Load(const std::string& programDir, tmy& my, RecordFileState& state) {
    try {
        LoadRecord(programDir, my, state);
    } catch (const IoError& e) {
        return e.what();
    }
    return "";
}

struct DamageCase {
    const char* name;
    std::string file;
    std::string says; // the start-up box; empty when none appears and nothing is kept
    std::int32_t hiScore, playCount; // as read by the rules, and so written at the save
};

std::vector<DamageCase> DamageCases() {
    const std::string whole = FormatRecord(Played());
    std::string bareLf;
    for (const std::string& l : Lines(whole))
        bareLf += l + "\n";
    return {
        {"a word where a number belongs", WithLine(2, "abc"), "invalid number on line 2: \"abc\"",
         0, 0},
        {"a hi-score past 32 bits", WithLine(522, "99999999999"),
         "invalid number on line 522: \"99999999999\"", 0, 0},
        {"a hi-score left blank", WithLine(522, ""),
         "line 522 is blank where a number belongs, so each later line is read one field early", 56,
         78},
        {"a note after the hi-score", WithLine(522, "1234 best ever"),
         "line 522 \"1234 best ever\" would be written back as \"1234\"", 1234, 56},
        {"a spare byte out of range", WithLine(9, "300"),
         "line 9 \"300\" would be written back as \"44\"", 1234, 56},
        {"lines after the last", whole + "extra\r\n",
         "line 526 \"extra\" lies past the last of the 525 lines", 1234, 56},
        {"numbers spelled differently", Edited([](std::vector<std::string>& l) {
             l[1] = "+11", l[521] = "001234", l[522] = "\t56 ";
         }),
         "", 1234, 56},
        {"a blank line added above a number",
         Edited([](std::vector<std::string>& l) { l.insert(l.begin() + 1, ""); }), "", 1234, 56},
        {"bare LF line ends", bareLf, "", 1234, 56},
        {"no line end after the last line", whole.substr(0, whole.size() - 2), "", 1234, 56},
        {"blank lines after the last", whole + "\r\n \r\n\t", "", 1234, 56},
        {"a file that ends early", whole.substr(0, whole.find("\r\n13\r\n")), "", 0, 0},
        {"an empty file", "", "", 0, 0},
    };
}

TEST(RecordsDamage, DamagedFileIsReportedAndKeptAsideAtTheNextSave) {
    for (const DamageCase& c : DamageCases()) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        fs::create_directory(dir / "dat");
        WriteBytes(dir / "dat/my.dat", c.file);
        const bool damaged = !c.says.empty();

        tmy my;
        RecordFileState state;
        const std::string box = Load(dir.path(), my, state);
        if (damaged) {
            EXPECT_NE(box.find(dir / "dat/my.dat: " + c.says + ". "), std::string::npos) << box;
            EXPECT_NE(
                box.find("The file is kept as " + dir / "dat/my.dat.damaged at the next save."),
                std::string::npos)
                << box;
        } else {
            EXPECT_EQ(box, "");
        }
        EXPECT_EQ(state.Damaged, damaged);
        EXPECT_EQ(my.HiScore, c.hiScore);
        EXPECT_EQ(my.PlayCount, c.playCount);

        my.PlayCount += 1; // a round played
        SaveRecord(dir.path(), my, state);

        EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
        if (damaged) {
            EXPECT_TRUE(ReadBytes(dir / "dat/my.dat.damaged") == c.file);
        }
        EXPECT_FALSE(state.Damaged);
        // What the save wrote reads back whole, and a later save keeps nothing more.
        tmy again;
        EXPECT_EQ(Load(dir.path(), again, state), "");
        SaveRecord(dir.path(), again, state);
        const std::set<std::string> expected =
            damaged ? std::set<std::string>{"my.dat", "my.dat.damaged"}
                    : std::set<std::string>{"my.dat"};
        EXPECT_EQ(Entries(dir / "dat"), expected);
    }
}

TEST(RecordsDamage, EarlierKeptCopiesAreNeverOverwritten) {
    TempFolder dir;
    fs::create_directories(dir / "dat/my.dat.damaged.1");
    WriteBytes(dir / "dat/my.dat.damaged", "the first one");
    const std::string damaged = WithLine(3, "x");
    WriteBytes(dir / "dat/my.dat", damaged);

    tmy my;
    RecordFileState state;
    const std::string box = Load(dir.path(), my, state);
    EXPECT_NE(box.find("kept as " + dir / "dat/my.dat.damaged.2 at"), std::string::npos) << box;
    SaveRecord(dir.path(), my, state);

    EXPECT_EQ(ReadBytes(dir / "dat/my.dat.damaged"), "the first one");
    EXPECT_TRUE(fs::is_directory(dir / "dat/my.dat.damaged.1"));
    EXPECT_TRUE(ReadBytes(dir / "dat/my.dat.damaged.2") == damaged);
}

// The disk fills up between the copy and the new file: the damaged file stays in
// place, its copy is made once, and the close that follows saves without a second one.
TEST(RecordsDamage, SaveThatFailsAfterTheCopyKeepsTheFileAndDoesNotCopyTwice) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const std::string damaged = "n\r\nabc\r\n";
    WriteBytes(dir / "dat/my.dat", damaged);
    tmy my;
    RecordFileState state;
    Load(dir.path(), my, state);
    ASSERT_TRUE(state.Damaged);
    {
        const test::FileSizeLimit limit(100); // room for the copy, not for 525 lines
        EXPECT_THROW(SaveRecord(dir.path(), my, state), IoError);
    }
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), damaged);
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat.damaged"), damaged);

    SaveRecord(dir.path(), my, state);
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
    EXPECT_EQ(Entries(dir / "dat"), (std::set<std::string>{"my.dat", "my.dat.damaged"}));
}

// The first bytes of a file, however long it is.
std::string Start(const std::string& path, std::size_t count) {
    std::string bytes(count, '\0');
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), std::streamsize(count));
    bytes.resize(std::size_t(in.gcount()));
    return bytes;
}

// A file longer than any save file: its records come from the lines within that length,
// the whole file is kept aside at the save (however long, and without a copy that would
// take its length again), and the save goes ahead.
TEST(RecordsDamage, FileLongerThanAnySaveFileIsReadFromItsLinesAndKeptWhole) {
    const std::string whole = FormatRecord(Played());
    // Spare0 so long that the last line's line end lies one byte past the limit.
    tmy longNote = Played();
    longNote.Spare0.assign(kMostRecordFileBytes + 1 - (whole.size() - Played().Spare0.size()), 'n');
    const struct {
        const char* name;
        std::string file;
        std::uintmax_t length;
        const char* says;
        std::int32_t hiScore, maxPierce;
    } cases[] = {
        {"junk after the last line, then a hole to 3 GB", whole + "junk \x01\xff\r\n", 3ULL << 30,
         "Cannot read all of ", 1234, 9},
        {"zeros to one byte past the limit", whole, kMostRecordFileBytes + 1, "Cannot read all of ",
         1234, 9},
        {"the last line's end past the limit", FormatRecord(longNote), kMostRecordFileBytes + 1,
         "Cannot read ", 1234, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        fs::create_directory(dir / "dat");
        const std::string path = dir / "dat/my.dat";
        WriteBytes(path, c.file);
        fs::resize_file(path, c.length);

        tmy my;
        RecordFileState state;
        const std::string box = Load(dir.path(), my, state);
        EXPECT_NE(box.find(c.says + path + ": it is " + std::to_string(c.length) +
                           " bytes long, more than the " + std::to_string(kMostRecordFileBytes) +
                           " it may hold. The file is kept as " + path +
                           ".damaged at the next save."),
                  std::string::npos)
            << box;
        EXPECT_TRUE(state.Damaged);
        EXPECT_EQ(my.HiScore, c.hiScore);
        EXPECT_EQ(my.PlayCount, 56);
        EXPECT_EQ(my.MaxPierce, c.maxPierce);

        my.PlayCount += 1;
        SaveRecord(dir.path(), my, state);
        EXPECT_EQ(ReadBytes(path), FormatRecord(my));
        EXPECT_EQ(fs::file_size(path + ".damaged"), c.length);
        EXPECT_TRUE(Start(path + ".damaged", c.file.size()) == c.file);
        EXPECT_EQ(Entries(dir / "dat"), (std::set<std::string>{"my.dat", "my.dat.damaged"}));
    }
}

} // namespace
} // namespace dorobera
