// What the export refuses, and what it leaves: a message, a status other than 0, and the
// folder as it was, whatever was asked of it.

#include "ExportRun.h"
#include "support/ShortRound.h"
#include "support/TempFolder.h"
#include "support/WithoutFileRights.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <pty.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace dorobera::test {
namespace {

namespace fs = std::filesystem;

// A file that is missing or cannot be opened gives an empty string, not an error. The wait in the
// interrupt test leans on this until the program's log has text in it.
std::string Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every name under the folder, with the bytes of each regular file.
std::map<std::string, std::string> Contents(const std::string& folder) {
    // Folders, pipes and links are listed with no bytes. Opening a pipe that has no writer would
    // block, and is_regular_file follows a link, so links need the check of their own.
    std::map<std::string, std::string> all;
    for (const auto& e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().lexically_relative(folder).string();
        all[name] = e.is_regular_file() && !e.is_symlink() ? Bytes(e.path().string()) : "";
    }
    return all;
}

// What a case hands to Export: the two paths and, where the case needs one, the command put in
// front of the program.
struct Setting {
    std::string replay;
    std::string out;
    std::vector<std::string> prefix; // a command the program runs under
};

// `set` runs once the good replay is in the folder and before the folder is first listed, so
// whatever it creates there counts as part of "as it was".
struct RefusalCase {
    const char* name;
    std::function<Setting(const TempFolder&, const std::string& goodReplay)> set;
    const char* says; // part of the message
};

class Refused : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refused, SaysWhyExitsOneAndLeavesTheFolderAsItWas) {
    const RefusalCase& c = GetParam();
    TempFolder folder;
    const std::string good = folder / "round.rep";
    WriteReplayFile(good, ShortRound(DOROBERA_BUILD_DIR));
    const Setting s = c.set(folder, good);
    // Listed after `set`, so the pipes, links and files a case lays out are expected to be there
    // afterwards, with the same bytes.
    const auto before = Contents(folder.path());
    const ProgramRun run = Export(s.replay, s.out, {}, s.prefix);
    chmod(folder.path().c_str(), 0700);
    EXPECT_EQ(run.status, 1) << run.err;
    // rfind with position 0 can match at the very start alone, so this is a test of the prefix.
    EXPECT_EQ(run.err.rfind("dorobera: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
    EXPECT_EQ(Contents(folder.path()), before) << run.err;
}

// The usual case: the output lies directly in the folder and the program runs under no other
// command.
Setting Out(const TempFolder& folder, const std::string& replay, const std::string& name) {
    return {replay, folder / name, {}};
}

const RefusalCase kRefusals[] = {
    {"DamagedReplay",
     [](const TempFolder& f, const std::string& good) {
         std::string bytes = Bytes(good);
         // One bit flipped in the middle byte: the length stays right, so the refusal has to come
         // from the contents.
         bytes[bytes.size() / 2] ^= 0x40;
         return Out(f, f.Write("damaged.rep", bytes), "round.webm");
     },
     "replay"},
    {"CutReplay",
     [](const TempFolder& f, const std::string& good) {
         // Only the first 30 bytes are kept, so the file ends early though what is there is
         // genuine.
         return Out(f, f.Write("cut.rep", Bytes(good).substr(0, 30)), "round.webm");
     },
     "replay"},
    {"OtherRules",
     [](const TempFolder& f, const std::string& good) {
         // Written anew by WriteReplayFile with the version one higher, so the file is whole and
         // its rules version is what sets it apart from the good one.
         Replay other = ReadReplayFile(good);
         ++other.rulesVersion;
         WriteReplayFile(f / "other.rep", other);
         return Out(f, f / "other.rep", "round.webm");
     },
     "rules"},
    {"NoReplay",
     [](const TempFolder& f, const std::string&) { return Out(f, f / "none.rep", "r.gif"); },
     "none.rep"},
    {"ReplayIsAPipe",
     [](const TempFolder& f, const std::string&) {
         // An ordinary blocking open of a pipe with no writer waits for one, and none comes here:
         // a program that opened it that way would hang instead of refusing.
         mkfifo((f / "pipe.rep").c_str(), 0600);
         return Out(f, f / "pipe.rep", "round.gif");
     },
     "pipe.rep"},
    {"UnknownSuffix",
     [](const TempFolder& f, const std::string& good) { return Out(f, good, "round.avi"); },
     "*.webm *.mp4 *.gif"},
    {"NoSuffix", [](const TempFolder& f, const std::string& good) { return Out(f, good, "round"); },
     "*.webm"},
    {"BareSuffix",
     [](const TempFolder& f, const std::string& good) { return Out(f, good, ".webm"); }, "*.webm"},
    {"UnwritableFolder",
     [](const TempFolder& f, const std::string& good) {
         // Mode 0555 still lets the folder be listed and entered, which Contents needs, but no
         // file be created in it. A privileged user is not held by mode bits, hence the command in
         // front.
         fs::create_directory(f / "shut");
         chmod((f / "shut").c_str(), 0555);
         return Setting{good, f / "shut/round.webm", WithoutFileRightsCommand()};
     },
     "Cannot write in the folder"},
    {"NoSuchFolder",
     [](const TempFolder& f, const std::string& good) { return Out(f, good, "none/round.webm"); },
     "Cannot write in the folder"},
    {"ReadOnlyFile",
     [](const TempFolder& f, const std::string& good) {
         // The folder around this file is writable, so renaming a new file over it would succeed
         // whatever its mode. The refusal therefore depends on the program looking at the file's
         // own permission.
         const std::string kept = f.Write("kept.webm", std::string("the player's own"));
         chmod(kept.c_str(), 0444);
         return Setting{good, kept, WithoutFileRightsCommand()};
     },
     "Cannot write"},
    {"FolderAtOut",
     [](const TempFolder& f, const std::string& good) {
         // The folder has the very name of the output, with a good suffix, so the suffix check
         // cannot be what refuses it.
         fs::create_directory(f / "round.webm");
         return Out(f, good, "round.webm");
     },
     "is a folder"},
    {"PipeAtOut",
     [](const TempFolder& f, const std::string& good) {
         mkfifo((f / "round.webm").c_str(), 0600);
         return Out(f, good, "round.webm");
     },
     "is not a regular file"},
    {"LinkAtOut",
     [](const TempFolder& f, const std::string& good) {
         // The link's target is relative and so resolves inside the same folder. Its bytes are in
         // the listing under its own name, and writing through the link would show there.
         f.Write("elsewhere.webm", std::string("not to be overwritten"));
         fs::create_symlink("elsewhere.webm", f / "round.webm");
         return Out(f, good, "round.webm");
     },
     "symbolic link"},
    {"FileSizeLimit",
     [](const TempFolder& f, const std::string& good) {
         // prlimit caps a file at 20000 bytes for the program it starts. A write past the cap
         // raises SIGXFSZ, which ends a process by default and would give a status of 128 plus its
         // number; status 1 means the program outlived it and reported the failed write.
         return Setting{good, f / "round.webm", {"prlimit", "--fsize=20000", "--"}};
     },
     "File too large"},
};

// The case's name becomes the end of the test's name, so names in the table must be unique and
// made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, Refused, ::testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

// Arguments the command line refuses before anything is read or written.
TEST(ExportArguments, ThatDoNotMakeOneExportEndWithStatusTwo) {
    TempFolder folder;
    const std::string program = std::string(DOROBERA_BUILD_DIR) + "/dorobera";
    const std::string out = folder / "out.webm";
    // In turn: a path too few, a path too many, an empty path, a zoom below and above the range,
    // and an export combined with another mode. No a.rep is made here, and a missing replay ends
    // with status 1 in the cases above, so status 2 tells a refused command line from a refused
    // export.
    const std::vector<std::vector<std::string>> refused = {
        {"--export", "a.rep"},
        {"--export", "a.rep", out, "c"},
        {"--export", "", out},
        {"--export", "a.rep", ""},
        {"--zoom", "0", "--export", "a.rep", out},
        {"--zoom", "9", "--export", "a.rep", out},
        {"--export", "a.rep", out, "--scores"},
        {"--export", "a.rep", out, "--verify-replay", "a.rep"},
        {"--export", "a.rep", out, "--replay", "a.rep"},
    };
    for (const auto& args : refused) {
        std::vector<std::string> argv{program};
        argv.insert(argv.end(), args.begin(), args.end());
        const ProgramRun run = RunProgram(argv, {"LC_ALL=C.UTF-8", "LANGUAGE="});
        std::string said;
        for (const std::string& a : args)
            said += a + " ";
        EXPECT_EQ(run.status, 2) << said << run.err;
        // One newline means a message of one line, with no usage text after it.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << said << run.err;
    }
    EXPECT_FALSE(fs::exists(out));
}

// A name of bytes that are no UTF-8 is written under those very bytes, and a file there
// before is replaced whole, keeping its permission bits.
TEST(ExportedFile, TakesANameOfAnyBytesAndReplacesAFileThere) {
    TempFolder folder;
    const std::string rep = folder / "r\xe9und.rep";
    WriteReplayFile(rep, ShortRound(DOROBERA_BUILD_DIR));
    // The suffix is in capitals, so this also covers its being matched whatever the case; the
    // codec check below confirms that a GIF was written.
    const std::string odd = folder / "r\xff\xfe\x80und.GIF";
    const mode_t mask = umask(022); // a new file: 0666 less the umask, which the game inherits
    ino_t before = 0;
    for (const mode_t mode : {mode_t(0644), mode_t(0600)}) { // the second replaces the first
        // Skipped on the first pass, when there is no file yet. On the second the file is set to
        // 0600, while a newly created one would be 0666 & ~022 = 0644, so finding 0600 afterwards
        // shows that the old bits were carried over.
        if (before != 0) chmod(odd.c_str(), mode);
        const ProgramRun run = Export(rep, odd, {"--zoom", "1"});
        ASSERT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(Codecs(Probe(odd)), std::vector<std::string>{"gif"});
        struct stat st {};
        ASSERT_EQ(stat(odd.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, mode);
        // A new inode means another file took the name. Truncating the old file and writing into
        // it would keep the number.
        EXPECT_NE(st.st_ino, before) << "the file was not replaced";
        before = st.st_ino;
        // The exact set of names also shows that no temporary file stays behind.
        EXPECT_EQ(Entries(folder.path()),
                  (std::set<std::string>{"r\xe9und.rep", fs::path(odd).filename()}));
    }
    // The mask belongs to the whole process, so the tests that run after this one would otherwise
    // inherit it.
    umask(mask);
}

// The progress a script reads: one line at each tenth of the way, the last at 100 %.
TEST(ExportProgress, IsALineAtEachTenthWhenNotOnATerminal) {
    TempFolder folder;
    const std::string rep = folder / "round.rep";
    WriteReplayFile(rep, ShortRound(DOROBERA_BUILD_DIR));
    const ProgramRun run = Export(rep, folder / "round.webm");
    ASSERT_EQ(run.status, 0) << run.err;
    // Compared with the entire standard error, so one extra or repeated line fails the test.
    // RunProgram has already taken out Qt's note.
    std::string expected;
    for (int tenth = 1; tenth <= 10; ++tenth)
        expected += "dorobera: writing " + folder / "round.webm" + ": " +
                    std::to_string(10 * tenth) + "%\n";
    EXPECT_EQ(run.err, expected);
}

// On a terminal the one line is rewritten in place, up to 100 %, and ends there.
TEST(ExportProgress, IsOneLineRewrittenInPlaceOnATerminal) {
    TempFolder folder;
    const std::string rep = folder / "round.rep";
    WriteReplayFile(rep, ShortRound(DOROBERA_BUILD_DIR));
    const std::string out = folder / "round.webm";
    const std::string program = std::string(DOROBERA_BUILD_DIR) + "/dorobera";
    int terminal = -1;
    // The child gets a new terminal as its standard input, output and error, which is what makes
    // the program see a terminal. The parent reads the other end.
    const pid_t pid = forkpty(&terminal, nullptr, nullptr, nullptr);
    ASSERT_GE(pid, 0);
    // The runtime folder is set because RunProgram, which strips Qt's note about it, is not used
    // here, and the note would add a line to what is shown. _exit leaves without running the exit
    // handlers copied from the test process.
    if (pid == 0) {
        ::setenv("XDG_RUNTIME_DIR", folder.path().c_str(), 1);
        ::execl(program.c_str(), program.c_str(), "--export", rep.c_str(), out.c_str(), nullptr);
        ::_exit(127);
    }
    std::string shown;
    char buffer[4096];
    // On Linux the read fails with EIO once the child has closed the terminal, and that ends the
    // loop; an interrupted read is tried again. Reading must come before waitpid, since a child
    // blocked on a full terminal buffer would never exit.
    for (ssize_t n; (n = ::read(terminal, buffer, sizeof buffer)) > 0 || (n < 0 && errno == EINTR);)
        if (n > 0) shown.append(buffer, std::size_t(n));
    int status = 0;
    ::waitpid(pid, &status, 0);
    ::close(terminal);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
    // The closing line end brings one carriage return itself, so more than 10 means at least ten
    // besides it.
    EXPECT_GT(std::count(shown.begin(), shown.end(), '\r'), 10) << shown;
    EXPECT_EQ(std::count(shown.begin(), shown.end(), '\n'), 1) << shown;
    // The program's newline arrives as \r\n because the terminal translates it on output.
    EXPECT_TRUE(shown.ends_with("writing " + out + ": 100%\r\n")) << shown;
}

// Interrupted halfway, the export stops, says so, and leaves nothing behind.
TEST(ExportStop, AnInterruptLeavesNoFile) {
    TempFolder folder;
    const std::string rep = folder / "round.rep";
    // This round runs for close to a minute, against under four seconds for the short one, which
    // leaves time to interrupt it.
    WriteReplayFile(rep, ReadReplayFile(std::string(REPLAY_DATA_DIR) + "/busy.rep"));
    // The log lies in the same folder, so it is among the names expected at the end.
    const std::string err = folder / "err.txt";
    const std::string out = folder / "round.webm";
    const std::string program = std::string(DOROBERA_BUILD_DIR) + "/dorobera";
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT,
                                     0600);
    const char* argv[] = {program.c_str(), "--export", rep.c_str(), out.c_str(), nullptr};
    pid_t pid = -1;
    ASSERT_EQ(
        posix_spawn(&pid, program.c_str(), &actions, nullptr, const_cast<char**>(argv), environ),
        0);
    posix_spawn_file_actions_destroy(&actions);
    // Waits for the 20 % line, so that the interrupt comes while the video is being written. With
    // WNOHANG waitpid returns 0 as long as the program runs.
    while (Bytes(err).find("20%") == std::string::npos && ::waitpid(pid, nullptr, WNOHANG) == 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::kill(pid, SIGINT);
    int status = 0;
    ::waitpid(pid, &status, 0);
    // The program has to catch SIGINT and exit by itself; one simply killed by it fails here.
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_NE(Bytes(err).find("stopped"), std::string::npos) << Bytes(err);
    // Neither the video nor a partly written file under another name may remain.
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"round.rep", "err.txt"}));
}

} // namespace
} // namespace dorobera::test
