/*
 * Sets up a private copy of the game in a temporary folder, launches it from there and converts
 * save data between lines and bytes. Construction copies the program with its data folders, Launch
 * can then be called repeatedly on the same folder, and destruction kills the process before the
 * folder goes. JoinCrLf and SplitCrLf translate between lines and file contents, which ReadBytes
 * and WriteBytes move unchanged.
 */
#include "GameCopy.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace e2e {

namespace fs = std::filesystem;

namespace {

constexpr int kSpareBytes = 513;

// Since 37 is odd, any 256 consecutive indexes from 1 on give every byte value once: index 1 gives
// 48, index 7 gives 270 % 256 = 14. Indexes 1 to 512 therefore cover each value twice.
int SpareByte(int i) {
    return i == 0 ? 200 : (i * 37 + 11) % 256;
}

// The build's own program folder, unless DOROBERA_E2E_PROGRAM_DIR names another one
// (an unpacked release, or a build made for trying the tests against a broken game).
fs::path ProgramFolder() {
    const char* other = std::getenv("DOROBERA_E2E_PROGRAM_DIR");
    return other && *other ? fs::path(other) : fs::path(DOROBERA_BUILD_DIR);
}

} // namespace

std::vector<std::string> FixtureSaveLines(const Records& records) {
    std::vector<std::string> lines{
        "\x97\x5c\x94\xf5 spare0", // 予備 spare0
        "7",
        "-3",
        "2147483647",
        "-2147483648",
        "abc",
        "",
        "\x83\x65\x83\x4c\x83\x58\x83\x67\x33", // テキスト3
    };
    for (int i = 0; i < kSpareBytes; ++i)
        lines.push_back(std::to_string(SpareByte(i)));
    for (int v : {records.hiScore, records.playCount, records.maxCombo, records.maxPierce})
        lines.push_back(std::to_string(v));
    return lines;
}

// A file that cannot be opened reads as an empty string, just like an empty file.
std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string JoinCrLf(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\r\n";
    return text;
}

// Text behind the last line end becomes a final line of its own and sets the flag to false:
// "a\r\nb" gives "a" and "b". Empty input gives no lines and true.
std::vector<std::string> SplitCrLf(const std::string& bytes, bool* allEndInCrLf) {
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (allEndInCrLf) *allEndInCrLf = start == bytes.size();
    if (start < bytes.size()) lines.push_back(bytes.substr(start));
    return lines;
}

// Compares the common lines first, so a changed line is reported before a differing count. Line
// numbers start at 1, and an empty string means both are equal.
std::string FirstDifference(const std::vector<std::string>& actual,
                            const std::vector<std::string>& expected) {
    for (size_t i = 0; i < std::min(actual.size(), expected.size()); ++i)
        if (actual[i] != expected[i])
            return "line " + std::to_string(i + 1) + " is \"" + actual[i] + "\", not \"" +
                   expected[i] + "\"";
    if (actual.size() != expected.size())
        return std::to_string(actual.size()) + " lines, not " + std::to_string(expected.size());
    return {};
}

GameCopy::GameCopy() {
    std::string pattern = (fs::temp_directory_path() / "dorobera-e2e-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the pattern holds the real folder name afterwards.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    folder_ = pattern;
    const fs::path build = ProgramFolder();
    fs::copy_file(build / "dorobera", folder_ / "dorobera");
    fs::copy(build / "cg", folder_ / "cg", fs::copy_options::recursive);
    fs::copy(build / "dat", folder_ / "dat", fs::copy_options::recursive);
}

GameCopy::~GameCopy() {
    process_.Kill();
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!keep_) fs::remove_all(folder_, ignored);
}

void GameCopy::Launch(const std::vector<std::string>& env, const std::string& shellLimits,
                      const std::vector<std::string>& args,
                      const std::vector<std::string>& prefix) {
    // Each launch gets its own log, game1.log, then game2.log, so a restart leaves the earlier one
    // intact.
    const std::string log = (folder_ / ("game" + std::to_string(++launches_) + ".log")).string();
    // The player's settings (zoom, full screen, mute) are the copy's own too.
    std::vector<std::string> settings{"QT_QPA_PLATFORM=xcb", "SDL_AUDIODRIVER=dummy",
                                      "XDG_CONFIG_HOME=" + (folder_ / "config").string()};
    for (const std::string& e : env) {
        // The name is compared with its "=" included, so a caller's "SDL_AUDIODRIVER=x" replaces
        // that default and leaves longer names with the same start alone.
        const std::string name = e.substr(0, e.find('=') + 1);
        std::erase_if(settings, [&](const std::string& s) { return s.rfind(name, 0) == 0; });
        settings.push_back(e);
    }
    std::vector<std::string> argv{(folder_ / "dorobera").string()};
    // The program path becomes $0 of the shell and the arguments appended below become "$@", so
    // neither is parsed as shell text.
    if (!shellLimits.empty()) // exec keeps the process id the tests look the window up by
        argv = {"sh", "-c", shellLimits + " && exec \"$0\" \"$@\"", argv[0]};
    argv.insert(argv.end(), args.begin(), args.end());
    argv.insert(argv.begin(), prefix.begin(), prefix.end());
    process_.Start(argv, log, settings);
}

} // namespace e2e
