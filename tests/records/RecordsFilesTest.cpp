// The one table of the records' files against its readers: no source of the game, its
// tools or its benchmarks spells one of the names in a string of its own, and the manual
// pages and the README describe every file the table names.

#include "records/RecordsFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace dorobera {
namespace {

namespace fs = std::filesystem;

const fs::path kSource = DOROBERA_SOURCE_DIR;

std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

int LineAt(const std::string& text, std::size_t at) {
    return 1 + int(std::count(text.begin(), text.begin() + std::ptrdiff_t(at), '\n'));
}

struct Literal {
    int line;
    std::string text;
};

// The string literals of a C++ source, with comments and character literals skipped.
// A quote after a digit is a digit separator; R"x(...)x" is a raw string.
std::vector<Literal> StringLiterals(const std::string& code) {
    std::vector<Literal> found;
    const auto identifier = [&](std::size_t i) {
        return i < code.size() &&
               (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_');
    };
    std::size_t i = 0;
    while (i < code.size()) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (code[i] == '"' && i > 0 && code[i - 1] == 'R' && !identifier(i - 2)) {
            const std::size_t open = code.find('(', i);
            const std::string close = ")" + code.substr(i + 1, open - i - 1) + "\"";
            const std::size_t end = code.find(close, open);
            found.push_back({LineAt(code, i), code.substr(open + 1, end - open - 1)});
            i = end == std::string::npos ? end : end + close.size();
        } else if (code[i] == '"' ||
                   (code[i] == '\'' &&
                    !(i > 0 && std::isdigit(static_cast<unsigned char>(code[i - 1]))))) {
            const char quote = code[i];
            std::string text;
            std::size_t j = i + 1;
            for (; j < code.size() && code[j] != quote && code[j] != '\n'; ++j) {
                if (code[j] == '\\' && j + 1 < code.size()) ++j;
                text += code[j];
            }
            if (quote == '"') found.push_back({LineAt(code, i), text});
            i = j + 1;
        } else {
            ++i;
        }
        if (i == std::string::npos) break;
    }
    return found;
}

TEST(RecordsFiles, StringLiteralsAreFoundOutsideCommentsAndCharacters) {
    const std::string code = "// \"in a comment\"\n"
                             "int n = 1'000'000; char q = '\"';\n"
                             "/* \"in a block\" */ auto s = \"one \\\" two\";\n"
                             "auto r = R\"x(raw \"quoted\")x\"; auto t = u8\"three\";\n";
    const std::vector<Literal> found = StringLiterals(code);
    ASSERT_EQ(found.size(), 3u);
    EXPECT_EQ(found[0].text, "one \" two");
    EXPECT_EQ(found[0].line, 3);
    EXPECT_EQ(found[1].text, "raw \"quoted\"");
    EXPECT_EQ(found[2].text, "three");
    EXPECT_EQ(found[2].line, 4);
}

// A literal that holds a name of the table: the name of a file (every one has a dot), a
// place below the records folder, the suffix of a damaged copy or the prefix of a cleared
// hall; or a literal that is exactly a bare folder name or the replays' extension.
bool SpellsARecordsName(const std::string& literal) {
    std::vector<std::string> inside = {std::string(kDamagedSuffix),
                                       std::string(kClearedFolderPrefix)};
    std::vector<std::string> whole = {std::string(kReplayExtension)};
    for (const RecordsFile& file : kRecordsFiles) {
        const std::string name(file.name);
        if (name.find('.') != std::string::npos) inside.push_back(name);
        if (!file.folder.empty()) inside.push_back(std::string(file.folder) + "/" + name);
        whole.push_back(name);
        whole.push_back("/" + name);
    }
    for (const std::string& s : inside)
        if (literal.find(s) != std::string::npos) return true;
    for (const std::string& s : whole)
        if (literal == s) return true;
    return false;
}

TEST(RecordsFiles, NoOtherSourceSpellsAName) {
    const fs::path header = kSource / "src/records/RecordsFiles.h";
    std::vector<std::string> spelled;
    std::size_t read = 0;
    for (const char* folder : {"src", "tools", "bench"}) {
        for (const auto& entry : fs::recursive_directory_iterator(kSource / folder)) {
            const fs::path& path = entry.path();
            if (path.extension() != ".cpp" && path.extension() != ".h") continue;
            if (fs::equivalent(path, header)) continue;
            ++read;
            for (const Literal& literal : StringLiterals(ReadText(path)))
                if (SpellsARecordsName(literal.text))
                    spelled.push_back(fs::relative(path, kSource).string() + ":" +
                                      std::to_string(literal.line) + ": \"" + literal.text + "\"");
        }
    }
    EXPECT_GT(read, 100u) << "the sources are not where the test looks: " << kSource;
    std::string list;
    for (const std::string& s : spelled)
        list += "\n  " + s;
    EXPECT_TRUE(spelled.empty()) << "name these through records/RecordsFiles.h:" << list;
}

TEST(RecordsFiles, TheCheckSeesEachKindOfSpelling) {
    const struct {
        const char* literal;
        bool spells;
    } cases[] = {
        {"/dat/my.dat", true},
        {"my.dat.lock", true},
        {"/成績.txt", true},
        {"dat/hall", true},
        {"hall", true},
        {".rep", true},
        {"x.damaged.1", true},
        {"cleared-20270101", true},
        {"Cannot write %1", false},
        {"hall of fame", false},
        {"the results report", false},
        {"/cg/bak.bmp", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SpellsARecordsName(c.literal), c.spells) << c.literal;
}

// The part of a manual page under the heading `title`, as a reader sees it: roff's \-
// is a plain dash.
std::string ManualSection(const fs::path& page, const std::string& title) {
    const std::string text = ReadText(page);
    const std::size_t start = text.find("\n.SH " + title + "\n");
    if (start == std::string::npos) return "";
    std::string section = text.substr(start, text.find("\n.SH ", start + 1) - start);
    std::size_t at = 0;
    while ((at = section.find("\\-", at)) != std::string::npos)
        section.erase(at, 1);
    return section;
}

TEST(RecordsFiles, ManualPagesAndReadmeDescribeEveryFile) {
    const struct {
        const char* what;
        std::string text;
    } documents[] = {
        {"dorobera.6 FILES", ManualSection(kSource / "packaging/dorobera.6.in", "FILES")},
        {"dorobera.ja.6 ファイル",
         ManualSection(kSource / "packaging/dorobera.ja.6.in", "ファイル")},
        {"README.md", ReadText(kSource / "README.md")},
    };
    // Each place as the documents write it: below the records folder, a folder (a name
    // without a dot) with its slash.
    std::vector<std::string> places;
    for (const RecordsFile& file : kRecordsFiles) {
        const std::string place = RecordsPath("", file).substr(1);
        places.push_back(place.find('.') == std::string::npos ? place + "/" : place);
    }
    places.push_back(std::string(kDatFolder) + "/" + std::string(kClearedFolderPrefix));
    places.push_back(std::string(kHallTableFile.name) + std::string(kDamagedSuffix));
    for (const auto& d : documents) {
        ASSERT_FALSE(d.text.empty()) << d.what;
        for (const std::string& place : places)
            EXPECT_NE(d.text.find(place), std::string::npos) << d.what << " lacks " << place;
    }
}

} // namespace
} // namespace dorobera
