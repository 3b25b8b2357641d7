/*
 * Decides where the game's data and the player's records live, then makes the records folder
 * ready. A program folder holding cg serves as both; otherwise a shared folder gives the data and
 * the user's own folder takes the records. FindPlaces comes first, as PrepareRecords acts on its
 * result.
 */
#include "window/Places.h"

#include <filesystem>
#include <system_error>

namespace dorobera {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The base of the user's data folders, as the XDG base directory rules give it: only an
// absolute $XDG_DATA_HOME counts.
fs::path UserDataHome(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return xdgDataHome;
    return fs::path(home && *home ? home : ".") / ".local" / "share";
}

} // namespace

Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home) {
    const fs::path program(programDir);
    if (IsFolder(program / "cg")) return {programDir, programDir, false};
    // Normalised as text, so a program in /usr/bin gives /usr/share/games/dorobera, with no ..
    // left in it.
    const fs::path shared = (program / ".." / "share" / "games" / "dorobera").lexically_normal();
    // With cg in neither place, the program folder is still the answer.
    if (!IsFolder(shared / "cg")) return {programDir, programDir, false};
    const fs::path records = UserDataHome(xdgDataHome, home) / "dorobera";
    return {shared.string(), records.string(), true};
}

std::string PrepareRecords(const Places& places) {
    if (!places.installed) return {};
    const fs::path dat = fs::path(places.recordsDir) / "dat";
    std::error_code ec;
    fs::create_directories(dat, ec);
    if (ec) return "Cannot make the records folder " + dat.string() + ": " + ec.message();
    const fs::path fresh = fs::path(places.dataDir) / "dat" / "my.dat";
    // An existing my.dat is left as it is and counts as success, so later starts keep the player's
    // records.
    fs::copy_file(fresh, dat / "my.dat", fs::copy_options::skip_existing, ec);
    if (ec) return "Cannot start the save file " + (dat / "my.dat").string() + ": " + ec.message();
    return {};
}

} // namespace dorobera
