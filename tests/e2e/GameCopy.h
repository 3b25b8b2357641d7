#pragma once
// A private copy of the built game (program, pictures, sounds) in a fresh folder, with
// a save file the test chooses, so a run never touches the build's own records.

#include "Subprocess.h"

#include <filesystem>
#include <string>
#include <vector>

namespace e2e {

struct Records {
    int hiScore = 0, playCount = 0, maxCombo = 0, maxPierce = 0;
};

// The 525 lines of a save file whose reserved fields are all in use: a Shift-JIS text
// with a backslash trail byte, negative and extreme integers, an empty text and a
// SpareBytes block that is not all zero.
std::vector<std::string> FixtureSaveLines(const Records& records);

std::string ReadBytes(const std::filesystem::path& path);
void WriteBytes(const std::filesystem::path& path, const std::string& bytes);
std::string JoinCrLf(const std::vector<std::string>& lines);
// Splits text whose every line ends in CR LF; a line without it comes last, marked
// by the returned flag being false.
std::vector<std::string> SplitCrLf(const std::string& bytes, bool* allEndInCrLf = nullptr);

// Empty when the two lists agree; else where they part, for a readable failure.
std::string FirstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected);

class GameCopy {
  public:
    GameCopy();
    ~GameCopy();

    const std::filesystem::path& Folder() const { return folder_; }
    std::filesystem::path SaveFile() const { return folder_ / "dat" / "my.dat"; }
    std::filesystem::path ReportFile() const { return folder_ / "成績.txt"; }

    // Starts the program on the test's X display with silent sound output. `env` adds to
    // or replaces those settings ("NAME=value"); `shellLimits`, a ulimit command, is
    // applied to the program first; `args` are its options; `prefix`, a command that
    // execs the rest (setpriv ... --) and so keeps the process id, goes in front of it all.
    void Launch(const std::vector<std::string>& env = {}, const std::string& shellLimits = "",
                const std::vector<std::string>& args = {},
                const std::vector<std::string>& prefix = {});
    ChildProcess& Process() { return process_; }

    // Leaves the folder behind for a look after a failure.
    void Keep() { keep_ = true; }

  private:
    std::filesystem::path folder_;
    ChildProcess process_;
    int launches_ = 0;
    bool keep_ = false;
};

} // namespace e2e
