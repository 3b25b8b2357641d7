#include "records/RecordFile.h"
#include "TempFolder.h"
#include "TestBytes.h"
#include "records/IoError.h"
#include "records/RecordFormat.h"
#include "records/Report.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

tmy SomeRecord() {
    tmy my;
    my.Spare0 = test::FromHex("83 68 ff");
    my.HiScore = 4321;
    my.PlayCount = 12;
    my.MaxCombo = 34;
    my.MaxPierce = 5;
    my.SpareBytes[3] = 200;
    return my;
}

int CodeOf(const std::function<void()>& f) {
    try {
        f();
    } catch (const IoError& e) {
        return e.Code();
    }
    return 0;
}

TEST(RecordsFile, SaveWritesTheRecordThenTheReport) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const tmy my = SomeRecord();

    SaveRecord(dir.path(), my);

    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
    EXPECT_EQ(ReadBytes(dir / "成績.txt"), FormatReport(my));
    EXPECT_FALSE(fs::exists(dir / "dat/my.dat.tmp"));
    EXPECT_FALSE(fs::exists(dir / "成績.txt.tmp"));

    tmy loaded;
    LoadRecord(dir.path(), loaded);
    EXPECT_EQ(FormatRecord(loaded), FormatRecord(my));
}

TEST(RecordsFile, SaveReplacesALongerFileWhole) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "dat/my.dat", std::string(100000, 'x'));
    SaveRecord(dir.path(), tmy{});
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(tmy{}));
}

TEST(RecordsFile, LoadFailuresNameTheFileAndKeepTheRecord) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        int code;
    };
    const Case cases[] = {
        {"no dat folder", [](const TempFolder&) {}, ENOENT},
        {"no file", [](const TempFolder& d) { fs::create_directory(d / "dat"); }, ENOENT},
        {"a folder in place of the file",
         [](const TempFolder& d) { fs::create_directories(d / "dat/my.dat"); }, EISDIR},
        {"a file in place of the dat folder",
         [](const TempFolder& d) { WriteBytes(d / "dat", "x"); }, ENOTDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.setUp(dir);
        tmy my;
        try {
            LoadRecord(dir.path(), my);
            ADD_FAILURE() << "no error";
        } catch (const IoError& e) {
            EXPECT_EQ(e.Code(), c.code);
            EXPECT_NE(std::string(e.what()).find(dir / "dat/my.dat"), std::string::npos);
        }
        EXPECT_EQ(FormatRecord(my), FormatRecord(tmy{}));
    }
}

TEST(RecordsFile, InvalidNumberNamesFileAndLineAndKeepsEarlierFields) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "dat/my.dat", test::CrLfLines({"abc", "12", "4.2", "9"}));
    tmy my;
    try {
        LoadRecord(dir.path(), my);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), kInvalidNumberCode);
        const std::string message = e.what();
        EXPECT_NE(message.find(dir / "dat/my.dat"), std::string::npos) << message;
        EXPECT_NE(message.find("line 3"), std::string::npos) << message;
        EXPECT_NE(message.find("4.2"), std::string::npos) << message;
    }
    EXPECT_EQ(my.Spare0, "abc");
    EXPECT_EQ(my.SpareInt1, 12);
    EXPECT_EQ(my.SpareInt2, 0);
    EXPECT_EQ(my.SpareInt3, 0);
}

// Makes the next writes of this process fail once the file would grow past `bytes`,
// the way a full disk does: the old program lost the records in exactly this case.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    rlimit old_{};
    void (*oldHandler_)(int);
};

// Every failure here holds for root as well, since the tests may run as root.
TEST(RecordsFile, FailedSaveKeepsTheOldFileAndWritesNoReport) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        int code;
        bool oldFile; // whether a previous save lies in dat/my.dat
    };
    const std::string oldBytes = FormatRecord(SomeRecord());
    auto withOldFile = [oldBytes](const TempFolder& d) {
        fs::create_directory(d / "dat");
        WriteBytes(d / "dat/my.dat", oldBytes);
    };
    const Case cases[] = {
        {"no dat folder", [](const TempFolder&) {}, ENOENT, false},
        {"a file in place of the dat folder",
         [](const TempFolder& d) { WriteBytes(d / "dat", "x"); }, ENOTDIR, false},
        {"a folder in place of the file",
         [](const TempFolder& d) { fs::create_directories(d / "dat/my.dat"); }, EISDIR, false},
        {"a folder in place of the temporary file",
         [&](const TempFolder& d) {
             withOldFile(d);
             fs::create_directory(d / "dat/my.dat.tmp");
         },
         EISDIR, true},
        {"disk full in the middle of the write", withOldFile, EFBIG, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.setUp(dir);
        tmy my; // differs from the old file in every record
        int code = 0;
        if (c.code == EFBIG) {
            FileSizeLimit limit(100);
            code = CodeOf([&] { SaveRecord(dir.path(), my); });
        } else {
            code = CodeOf([&] { SaveRecord(dir.path(), my); });
        }
        EXPECT_EQ(code, c.code);
        if (c.oldFile) {
            EXPECT_TRUE(ReadBytes(dir / "dat/my.dat") == oldBytes) << "the old save was damaged";
        }
        EXPECT_FALSE(fs::exists(dir / "成績.txt"));
        EXPECT_FALSE(fs::is_regular_file(dir / "dat/my.dat.tmp"));
    }
}

TEST(RecordsFile, FailedReportRaisesAfterTheRecordIsSaved) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    fs::create_directory(dir / "成績.txt");
    const tmy my = SomeRecord();
    try {
        SaveRecord(dir.path(), my);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), EISDIR);
        EXPECT_NE(std::string(e.what()).find("成績.txt"), std::string::npos) << e.what();
    }
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
    EXPECT_FALSE(fs::exists(dir / "成績.txt.tmp"));
}

// The file is replaced, not rewritten in place, yet the player sees the same file:
// its permission bits stay, and a link to a file elsewhere still leads there.
TEST(RecordsFile, ReplacedFileKeepsItsModeAndItsLink) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "elsewhere.dat", "old");
    fs::create_symlink(dir / "elsewhere.dat", dir / "dat/my.dat");
    ::chmod((dir / "elsewhere.dat").c_str(), 0640);

    SaveRecord(dir.path(), SomeRecord());

    EXPECT_TRUE(fs::is_symlink(dir / "dat/my.dat"));
    EXPECT_EQ(ReadBytes(dir / "elsewhere.dat"), FormatRecord(SomeRecord()));
    struct stat st {};
    ::stat((dir / "elsewhere.dat").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

} // namespace
} // namespace dorobera
