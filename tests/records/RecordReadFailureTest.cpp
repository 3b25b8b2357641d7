// Whatever keeps the start-up from reading the save file, the saves that follow never
// write over what the player had without a copy of it: they keep the old bytes aside (a
// file too long to copy under a second name), write through a link to where it leads,
// replace what holds no bytes (a named pipe), or refuse with a message that names the
// file and why.

#include "TestBytes.h"
#include "base/IoError.h"
#include "records/RecordFile.h"
#include "records/RecordFormat.h"
#include "records/Report.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace dorobera {
namespace {

namespace fs = std::filesystem;
using test::Contains;
using test::Entries;
using test::ReadBytes;
using test::TempFolder;
using test::WithoutFileRights;
using test::WriteBytes;

tmy Played() {
    tmy my;
    my.Spare0 = "note";
    my.HiScore = 900, my.PlayCount = 30, my.MaxCombo = 12, my.MaxPierce = 4;
    return my;
}

// What stands at a path, as far as a save could change it: its kind, where a link leads,
// the length of a file and, when it is short, its bytes.
struct Standing {
    fs::file_type type = fs::file_type::not_found;
    std::string linkTarget;
    std::uintmax_t size = 0;
    std::string bytes;
    mode_t mode = 0;
    bool operator==(const Standing&) const = default;
};

Standing StandingAt(const std::string& path) {
    Standing s;
    s.type = fs::symlink_status(path).type();
    struct stat st {};
    if (::lstat(path.c_str(), &st) == 0) s.mode = st.st_mode;
    if (s.type == fs::file_type::symlink) s.linkTarget = fs::read_symlink(path).string();
    if (s.type == fs::file_type::regular) {
        s.size = fs::file_size(path);
        if (s.size <= kMostRecordFileBytes) s.bytes = ReadBytes(path);
    }
    return s;
}

enum class Outcome {
    KeptCopy,       // the old bytes in my.dat.damaged, the records in my.dat
    KeptWhole,      // the old file itself is my.dat.damaged, the records in my.dat
    WrittenThrough, // my.dat stays a link; the records in the file it leads to
    Replaced,       // nothing was there to keep; the records in a regular my.dat
    Refused,        // an IoError, and my.dat exactly as it was
};

struct Case {
    const char* name;
    std::function<void(const TempFolder&)> setUp;     // makes what stands at dat/my.dat
    IoError::Cause loadCause;                         // the start-up error's
    bool keptAtSave;                                  // the load asks the save to keep the file
    std::function<void(const TempFolder&)> meanwhile; // the player's doing before the save
    Outcome outcome;
    IoError::Cause saveCause{}; // for a refusal
    const char* saveSays = "";  // in the refusal's message
};

void File(const TempFolder& d, const std::string& bytes, mode_t mode = 0644) {
    WriteBytes(d / "dat/my.dat", bytes);
    ::chmod((d / "dat/my.dat").c_str(), mode);
}

void Link(const TempFolder& d, const std::string& to) {
    fs::create_symlink(to, d / "dat/my.dat");
}

const std::string kOldFile = FormatRecord(Played());

std::vector<Case> Cases() {
    const auto nothing = [](const TempFolder&) {};
    return {
        {"no permission to read it", [](const TempFolder& d) { File(d, kOldFile, 0); },
         SystemCause(EACCES), true, nothing, Outcome::Refused, SystemCause(EACCES),
         "could not be read or kept"},
        {"no permission at start-up, readable again at the save",
         [](const TempFolder& d) { File(d, kOldFile, 0); }, SystemCause(EACCES), true,
         [](const TempFolder& d) { ::chmod((d / "dat/my.dat").c_str(), 0644); }, Outcome::KeptCopy},
        {"a number that does not convert", [](const TempFolder& d) { File(d, "note\r\n12x\r\n"); },
         OwnCause(IoError::Kind::InvalidNumber), true, nothing, Outcome::KeptCopy},
        {"longer than any save file (sparse, 3 GB)",
         [](const TempFolder& d) {
             File(d, "");
             fs::resize_file(d / "dat/my.dat", 3ULL << 30);
         },
         OwnCause(IoError::Kind::TooLong), true, nothing, Outcome::KeptWhole},
        {"a first line longer than any save file",
         [](const TempFolder& d) { File(d, std::string(kMostRecordFileBytes, 'x') + kOldFile); },
         OwnCause(IoError::Kind::TooLong), true, nothing, Outcome::KeptWhole},
        {"a loop of links", [](const TempFolder& d) { Link(d, "my.dat"); }, SystemCause(ELOOP),
         true, nothing, Outcome::Refused, SystemCause(ELOOP), "Too many levels of symbolic links"},
        {"a dangling link whose folder exists",
         [](const TempFolder& d) {
             fs::create_directory(d / "elsewhere");
             Link(d, "../elsewhere/records.dat");
         },
         SystemCause(ENOENT), false, nothing, Outcome::WrittenThrough},
        {"a dangling link into a missing folder",
         [](const TempFolder& d) { Link(d, d / "gone/records.dat"); }, SystemCause(ENOENT), false,
         nothing, Outcome::Refused, SystemCause(ENOENT), "Cannot write in the folder "},
        {"a folder", [](const TempFolder& d) { fs::create_directory(d / "dat/my.dat"); },
         OwnCause(IoError::Kind::Folder), false, nothing, Outcome::Refused, SystemCause(EISDIR),
         "Is a directory"},
        {"a named pipe",
         [](const TempFolder& d) { ASSERT_EQ(::mkfifo((d / "dat/my.dat").c_str(), 0644), 0); },
         OwnCause(IoError::Kind::NotRegular), false, nothing, Outcome::Replaced},
        {"unreadable, then removed before the save",
         [](const TempFolder& d) { File(d, kOldFile, 0); }, SystemCause(EACCES), true,
         [](const TempFolder& d) { fs::remove(d / "dat/my.dat"); }, Outcome::Replaced},
    };
}

// The permission cases hold as root too: the load and the save run without the rights
// that let root read and write any file.
void LoadThenSave(const Case& c) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    c.setUp(dir);
    const std::string path = RecordPath(dir.path());
    const Standing before = StandingAt(path);
    const std::string oldBytes = before.bytes;

    tmy my; // the load fails before anything is read: the records stay at zero
    RecordFileState state;
    std::optional<IoError> loadError, saveError;
    {
        const WithoutFileRights asAPlayer;
        try {
            LoadRecord(dir.path(), my, state);
        } catch (const IoError& e) {
            loadError = e;
        }
        c.meanwhile(dir);
        my.PlayCount = 1; // a round played
        try {
            SaveRecord(dir.path(), my, state);
        } catch (const IoError& e) {
            saveError = e;
        }
    }

    ASSERT_TRUE(loadError) << "the load did not fail";
    EXPECT_EQ(loadError->cause(), c.loadCause) << loadError->what();
    EXPECT_TRUE(Contains(loadError->what(), path)) << loadError->what();
    EXPECT_EQ(Contains(loadError->what(), "kept as " + path + ".damaged"), c.keptAtSave)
        << loadError->what();
    EXPECT_EQ(my.HiScore, 0);

    const std::string record = FormatRecord(my);
    switch (c.outcome) {
    case Outcome::Refused:
        ASSERT_TRUE(saveError) << "the save went ahead";
        EXPECT_EQ(saveError->cause(), c.saveCause) << saveError->what();
        EXPECT_TRUE(Contains(saveError->what(), c.saveSays)) << saveError->what();
        EXPECT_TRUE(Contains(saveError->what(), path)) << saveError->what();
        EXPECT_TRUE(StandingAt(path) == before) << "the save file was changed";
        EXPECT_EQ(Entries(dir / "dat"), std::set<std::string>{"my.dat"});
        EXPECT_FALSE(fs::exists(dir / "成績.txt"));
        EXPECT_EQ(state.Damaged, c.keptAtSave) << "the next save must keep the file too";
        break;
    case Outcome::KeptCopy:
        ASSERT_FALSE(saveError) << saveError->what();
        EXPECT_TRUE(ReadBytes(path + ".damaged") == oldBytes);
        EXPECT_EQ(ReadBytes(path), record);
        EXPECT_EQ(Entries(dir / "dat"), (std::set<std::string>{"my.dat", "my.dat.damaged"}));
        break;
    case Outcome::KeptWhole: {
        ASSERT_FALSE(saveError) << saveError->what();
        EXPECT_TRUE(StandingAt(path + ".damaged") == before) << "not the whole file";
        EXPECT_EQ(ReadBytes(path), record);
        EXPECT_EQ(Entries(dir / "dat"), (std::set<std::string>{"my.dat", "my.dat.damaged"}));
        break;
    }
    case Outcome::WrittenThrough:
        ASSERT_FALSE(saveError) << saveError->what();
        EXPECT_EQ(StandingAt(path).linkTarget, before.linkTarget) << "the link was replaced";
        EXPECT_EQ(ReadBytes(path), record);
        EXPECT_EQ(Entries(dir / "dat"), std::set<std::string>{"my.dat"});
        break;
    case Outcome::Replaced:
        ASSERT_FALSE(saveError) << saveError->what();
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
        EXPECT_EQ(ReadBytes(path), record);
        EXPECT_EQ(Entries(dir / "dat"), std::set<std::string>{"my.dat"});
        break;
    }
}

TEST(RecordsReadFailure, SavesAfterAFailedLoadKeepWriteThroughOrRefuseNeverOverwrite) {
    for (const Case& c : Cases()) {
        SCOPED_TRACE(c.name);
        LoadThenSave(c);
    }
}

// A save refused for an unreadable file names the file and the reason, and goes ahead
// once the player has made the file readable: no round is lost to the wait.
TEST(RecordsReadFailure, RefusedSaveSaysWhyAndSavesOnceTheFileCanBeRead) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    File(dir, kOldFile, 0);
    const std::string path = RecordPath(dir.path());
    tmy my;
    RecordFileState state;
    const WithoutFileRights asAPlayer;
    EXPECT_THROW(LoadRecord(dir.path(), my, state), IoError);
    my.HiScore = 77;
    try {
        SaveRecord(dir.path(), my, state);
        ADD_FAILURE() << "the unreadable file was written over";
    } catch (const ReportError& e) {
        ADD_FAILURE() << "the records were written: " << e.what();
    } catch (const IoError& e) {
        const std::string says = e.what();
        EXPECT_TRUE(Contains(says, "the old file " + path + " could not be read or kept")) << says;
        EXPECT_TRUE(Contains(says, "Permission denied")) << says;
        EXPECT_TRUE(Contains(says, "not written over")) << says;
    }

    ::chmod(path.c_str(), 0600);
    SaveRecord(dir.path(), my, state);
    EXPECT_TRUE(ReadBytes(path + ".damaged") == kOldFile);
    EXPECT_EQ(ReadBytes(path), FormatRecord(my));
}

// The start-up never reads more than the limit, however long the file, and says how
// long it is.
TEST(RecordsReadFailure, OverlongFileIsRefusedByItsLength) {
    TempFolder dir;
    fs::create_directory(dir / "dat");
    File(dir, "");
    fs::resize_file(dir / "dat/my.dat", kMostRecordFileBytes + 1);
    tmy my;
    RecordFileState state;
    try {
        LoadRecord(dir.path(), my, state);
        ADD_FAILURE() << "no error";
    } catch (const IoError& e) {
        EXPECT_EQ(e.kind(), IoError::Kind::TooLong);
        EXPECT_TRUE(Contains(e.what(), "Cannot read " + RecordPath(dir.path()) + ": it is " +
                                           std::to_string(kMostRecordFileBytes + 1) +
                                           " bytes long"))
            << e.what();
    }
    // Exactly at the limit is still a save file, read by the usual rules.
    fs::resize_file(dir / "dat/my.dat", kMostRecordFileBytes);
    EXPECT_NO_THROW(LoadRecord(dir.path(), my, state));
}

} // namespace
} // namespace dorobera
