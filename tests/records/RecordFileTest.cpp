#include "records/RecordFile.h"
#include "FileSizeLimit.h"
#include "TestBytes.h"
#include "base/FileBytes.h"
#include "base/IoError.h"
#include "records/RecordFormat.h"
#include "records/Report.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <optional>
#include <set>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::Contains;
using test::Entries;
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

// Runs a load that must not wait on a named pipe. Should it wait anyway, the test
// fails, and opening the pipe's other end lets the stuck read finish.
void WithinTenSeconds(const std::string& fifo, const std::function<void()>& load) {
    auto done = std::async(std::launch::async, load);
    if (done.wait_for(std::chrono::seconds(10)) == std::future_status::ready) return;
    ADD_FAILURE() << "the load waited on the named pipe " << fifo;
    ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
}

TEST(RecordsFile, SaveWritesTheRecordThenTheReportAndNothingElse) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const tmy my = SomeRecord();
    RecordFileState state;

    SaveRecord(dir.path(), my, state);

    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
    EXPECT_EQ(ReadBytes(dir / "成績.txt"), FormatReport(my));
    EXPECT_EQ(Entries(dir / "dat"), std::set<std::string>{"my.dat"});
    EXPECT_EQ(Entries(dir.path()), (std::set<std::string>{"dat", "成績.txt"}));

    tmy loaded;
    LoadRecord(dir.path(), loaded, state);
    EXPECT_FALSE(state.Damaged);
    EXPECT_EQ(FormatRecord(loaded), FormatRecord(my));
}

TEST(RecordsFile, SaveReplacesALongerFileWhole) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "dat/my.dat", std::string(100000, 'x'));
    RecordFileState state;
    SaveRecord(dir.path(), tmy{}, state);
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(tmy{}));
}

// Nothing the player had can be lost by these, so nothing is kept aside.
TEST(RecordsFile, LoadFailuresNameTheCauseAndLeaveNothingToKeep) {
    struct Case {
        const char* name;
        std::function<std::string(const TempFolder&)> setUp; // returns the program folder
        IoError::Cause cause;
        const char* says;
    };
    const std::string longName(300, 'n');
    const Case cases[] = {
        {"no dat folder", [](const TempFolder& d) { return d.path(); }, SystemCause(ENOENT),
         "No such file or directory"},
        {"no file",
         [](const TempFolder& d) {
             fs::create_directory(d / "dat");
             return d.path();
         },
         SystemCause(ENOENT), "No such file or directory"},
        {"a folder in place of the file",
         [](const TempFolder& d) {
             fs::create_directories(d / "dat/my.dat");
             return d.path();
         },
         OwnCause(IoError::Kind::Folder), "it is a folder, not a file"},
        {"a file in place of the dat folder",
         [](const TempFolder& d) {
             WriteBytes(d / "dat", "x");
             return d.path();
         },
         SystemCause(ENOTDIR), "Not a directory"},
        {"a named pipe in place of the file",
         [](const TempFolder& d) {
             fs::create_directory(d / "dat");
             ::mkfifo((d / "dat/my.dat").c_str(), 0644);
             return d.path();
         },
         OwnCause(IoError::Kind::NotRegular), "it is a named pipe (FIFO), not a regular file"},
        {"a program folder name too long", [&](const TempFolder& d) { return d / longName; },
         SystemCause(ENAMETOOLONG), "File name too long"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        const std::string programDir = c.setUp(dir);
        tmy my = SomeRecord();
        RecordFileState state;
        state.Damaged = true; // left over from an earlier load: a load starts afresh
        WithinTenSeconds(RecordPath(programDir), [&] {
            try {
                LoadRecord(programDir, my, state);
                ADD_FAILURE() << "no error";
            } catch (const IoError& e) {
                EXPECT_EQ(e.cause(), c.cause);
                EXPECT_TRUE(Contains(e.what(), RecordPath(programDir))) << e.what();
                EXPECT_TRUE(Contains(e.what(), c.says)) << e.what();
                EXPECT_FALSE(Contains(e.what(), "damaged")) << e.what();
            }
        });
        EXPECT_FALSE(state.Damaged);
        EXPECT_EQ(FormatRecord(my), FormatRecord(SomeRecord()));
    }
}

TEST(RecordsFile, UnreadableFileIsNotCalledMissing) {
    const test::WithoutFileRights asAPlayer; // root would read a file of mode 000
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "dat/my.dat", FormatRecord(SomeRecord()));
    ::chmod((dir / "dat/my.dat").c_str(), 0);
    tmy my;
    RecordFileState state;
    try {
        LoadRecord(dir.path(), my, state);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.Code(), EACCES);
        EXPECT_TRUE(Contains(e.what(), "Permission denied")) << e.what();
    }
}

// The game goes on as for a missing file, and the close puts a regular file in its place.
TEST(RecordsFile, NamedPipeInPlaceOfTheFileIsReplacedAtTheSave) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    ASSERT_EQ(::mkfifo((dir / "dat/my.dat").c_str(), 0644), 0);
    tmy my;
    RecordFileState state;
    WithinTenSeconds(dir / "dat/my.dat",
                     [&] { EXPECT_THROW(LoadRecord(dir.path(), my, state), IoError); });

    SaveRecord(dir.path(), SomeRecord(), state);

    EXPECT_TRUE(fs::is_regular_file(dir / "dat/my.dat"));
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(SomeRecord()));
    EXPECT_EQ(Entries(dir / "dat"), std::set<std::string>{"my.dat"});
}

enum class Failed { Records, Report };

// Which of the two writes a save reports as failed, with the error's code.
std::pair<Failed, int> FailureOf(const std::function<void()>& save) {
    try {
        save();
    } catch (const ReportError& e) {
        return {Failed::Report, e.Code()};
    } catch (const IoError& e) {
        return {Failed::Records, e.Code()};
    }
    ADD_FAILURE() << "the save did not fail";
    return {Failed::Records, 0};
}

// The window tells "records not written" from "records written, report not": only a
// ReportError says the records are safe on disk. Either way no temporary file is left,
// and the old records stay whole until the new ones replace them.
TEST(RecordsFile, FailedSaveSaysWhichWriteFailedAndLeavesNoTemporaryFile) {
    struct Case {
        const char* name;
        std::function<void(const TempFolder&)> setUp;
        Failed failed;
        int code;
    };
    const std::string oldBytes = FormatRecord(SomeRecord());
    auto withOldFile = [oldBytes](const TempFolder& d) {
        fs::create_directory(d / "dat");
        WriteBytes(d / "dat/my.dat", oldBytes);
    };
    const Case cases[] = {
        {"no dat folder", [](const TempFolder&) {}, Failed::Records, ENOENT},
        {"a file in place of the dat folder",
         [](const TempFolder& d) { WriteBytes(d / "dat", "x"); }, Failed::Records, ENOTDIR},
        {"a folder in place of the file",
         [](const TempFolder& d) { fs::create_directories(d / "dat/my.dat"); }, Failed::Records,
         EISDIR},
        {"a read-only file",
         [&](const TempFolder& d) {
             withOldFile(d);
             ::chmod((d / "dat/my.dat").c_str(), 0444);
         },
         Failed::Records, EACCES},
        {"a read-only dat folder",
         [&](const TempFolder& d) {
             withOldFile(d);
             ::chmod((d / "dat").c_str(), 0555);
         },
         Failed::Records, EACCES},
        {"disk full in the middle of the write", withOldFile, Failed::Records, EFBIG},
        {"a folder in place of the report",
         [&](const TempFolder& d) {
             withOldFile(d);
             fs::create_directory(d / "成績.txt");
         },
         Failed::Report, EISDIR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder dir;
        c.setUp(dir);
        const bool hadDat = fs::is_directory(dir / "dat");
        const bool hadOldFile = fs::is_regular_file(dir / "dat/my.dat");
        const std::set<std::string> before =
            hadDat ? Entries(dir / "dat") : std::set<std::string>{};
        tmy my; // differs from the old file in every record
        RecordFileState state;
        const auto [failed, code] = FailureOf([&] {
            const test::WithoutFileRights asAPlayer; // root would write a read-only file
            std::optional<test::FileSizeLimit> limit;
            if (c.code == EFBIG) limit.emplace(100);
            SaveRecord(dir.path(), my, state);
        });
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(code, c.code);
        if (c.failed == Failed::Report) {
            EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(my));
        } else {
            if (hadOldFile) {
                EXPECT_TRUE(ReadBytes(dir / "dat/my.dat") == oldBytes);
            }
            EXPECT_FALSE(fs::exists(dir / "成績.txt"));
        }
        if (hadDat) {
            EXPECT_EQ(Entries(dir / "dat"), before);
        }
        EXPECT_TRUE(Entries(dir.path()).size() <= 2u) << "a temporary report was left";
        if (hadDat) ::chmod((dir / "dat").c_str(), 0755); // for the folder's removal
    }
}

// The save's new file is made in the folder first: a folder that takes no new files is
// what stops the save, and the message names the folder, not the file it holds.
TEST(RecordsFile, ReadOnlyFolderIsNamedAsWhatCannotBeWritten) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "dat/my.dat", FormatRecord(SomeRecord()));
    ::chmod((dir / "dat").c_str(), 0555);
    RecordFileState state;
    const test::WithoutFileRights asAPlayer;
    try {
        SaveRecord(dir.path(), tmy{}, state);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.what(), "Cannot write in the folder " + dir / "dat" + " (to save " +
                                dir / "dat/my.dat" + "): Permission denied (13)");
    }
    ::chmod((dir / "dat").c_str(), 0755);
}

// Each save writes a temporary file of its own, so a name left behind by something
// else, or taken by a folder, is no obstacle.
TEST(RecordsFile, TemporaryNamesOfOthersDoNotStopTheSave) {
    TempFolder dir;
    fs::create_directories(dir / "dat/my.dat.tmp");
    WriteBytes(dir / "dat/my.dat.Ab12Cd", "someone else's");
    RecordFileState state;
    SaveRecord(dir.path(), SomeRecord(), state);
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat"), FormatRecord(SomeRecord()));
    EXPECT_EQ(ReadBytes(dir / "dat/my.dat.Ab12Cd"), "someone else's");
    EXPECT_EQ(Entries(dir / "dat"),
              (std::set<std::string>{"my.dat", "my.dat.tmp", "my.dat.Ab12Cd"}));
}

// Two copies of the game closing at once: whatever order their writes take, the file
// is always one save or the other, whole.
TEST(RecordsFile, TwoWritersAtOnceNeverMixTheirBytes) {
    TempFolder dir;
    const std::string path = dir / "my.dat";
    const std::size_t size = 256 * 1024;
    WriteBytes(path, std::string(size, 'a'));
    auto whole = [&](const std::string& bytes) {
        return bytes.size() == size &&
               (bytes == std::string(size, 'a') || bytes == std::string(size, 'b'));
    };
    pid_t writers[2];
    for (int w = 0; w < 2; ++w) {
        writers[w] = ::fork();
        ASSERT_GE(writers[w], 0);
        if (writers[w] == 0) {
            const std::string mine(size, w == 0 ? 'a' : 'b');
            int status = 0;
            try {
                for (int i = 0; i < 20 && status == 0; ++i) {
                    ReplaceFileBytes(path, mine);
                    if (!whole(ReadFileBytes(path, size))) status = 1;
                }
            } catch (...) {
                status = 2;
            }
            ::_exit(status);
        }
    }
    for (pid_t writer : writers) {
        int status = -1;
        ::waitpid(writer, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "writer status " << status;
    }
    EXPECT_TRUE(whole(ReadBytes(path)));
    EXPECT_EQ(Entries(dir.path()), std::set<std::string>{"my.dat"});
}

// The file is replaced, not rewritten in place, yet the player sees the same file:
// its permission bits stay, and a link to a file elsewhere still leads there.
TEST(RecordsFile, ReplacedFileKeepsItsModeAndItsLink) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    WriteBytes(dir / "elsewhere.dat", "old");
    fs::create_symlink(dir / "elsewhere.dat", dir / "dat/my.dat");
    ::chmod((dir / "elsewhere.dat").c_str(), 0640);
    RecordFileState state;

    SaveRecord(dir.path(), SomeRecord(), state);

    EXPECT_TRUE(fs::is_symlink(dir / "dat/my.dat"));
    EXPECT_EQ(ReadBytes(dir / "elsewhere.dat"), FormatRecord(SomeRecord()));
    struct stat st {};
    ::stat((dir / "elsewhere.dat").c_str(), &st);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

// A first save makes its files as a plain create would: readable by others unless the
// umask says otherwise, not private like a temporary file.
TEST(RecordsFile, NewFilesTakeTheUmaskMode) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    const mode_t old = ::umask(027);
    RecordFileState state;
    SaveRecord(dir.path(), SomeRecord(), state);
    ::umask(old);
    for (const char* file : {"dat/my.dat", "成績.txt"}) {
        SCOPED_TRACE(file);
        struct stat st {};
        ::stat((dir / file).c_str(), &st);
        EXPECT_EQ(st.st_mode & 0777, 0640u);
    }
}

} // namespace
} // namespace dorobera
