#include "app/Places.h"

#include "app/Caption.h"
#include "records/RecordsFiles.h"

#include <QCoreApplication>
#include <QFile>

#include <cerrno>
#include <filesystem>
#include <pwd.h>
#include <system_error>
#include <unistd.h>
#include <vector>

namespace dorobera {

namespace fs = std::filesystem;

namespace {

bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return fs::is_directory(p, ec);
}

// The home folder the password database gives the account, or nothing.
std::string AccountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? std::size_t(suggested) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE)
        buffer.resize(buffer.size() * 2);
    return found && found->pw_dir ? found->pw_dir : "";
}

// The base of the user's data folders, as the XDG base directory rules give it: only an
// absolute $XDG_DATA_HOME counts. Without $HOME, the account's own home; without that
// either, nothing.
fs::path UserDataHome(const char* xdgDataHome, const char* home) {
    if (xdgDataHome && fs::path(xdgDataHome).is_absolute()) return xdgDataHome;
    const std::string base = home && *home ? home : AccountHome();
    if (base.empty()) return {};
    return fs::path(base) / ".local" / "share";
}

} // namespace

std::string ProgramFolder() {
    // The kernel's own bytes: applicationDirPath() decodes the path into a QString, and a
    // folder name that is not UTF-8 comes back from it as another path.
    std::string program(256, '\0');
    for (;;) {
        const ssize_t n = ::readlink("/proc/self/exe", program.data(), program.size());
        if (n < 0) return QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString();
        if (std::size_t(n) < program.size()) {
            program.resize(std::size_t(n));
            return fs::path(program).parent_path().string();
        }
        program.resize(program.size() * 2);
    }
}

std::string ExportProgramPath(const std::string& programDir) {
    const fs::path program(programDir);
    const std::string name = std::string(kProgramName) + "-export";
    if (fs::path beside = program / name; fs::exists(beside)) return beside.string();
    return (program / ".." / "lib" / "games" / kProgramName / name).lexically_normal().string();
}

std::string GameFolderOfExport(const std::string& exportDir) {
    const fs::path here(exportDir);
    if (fs::exists(here / kProgramName)) return exportDir;
    return (here / ".." / ".." / ".." / "games").lexically_normal().string();
}

Places FindPlaces(const std::string& programDir, const char* xdgDataHome, const char* home) {
    const fs::path program(programDir);
    if (IsFolder(program / "cg")) return {programDir, programDir, false};
    const fs::path shared = (program / ".." / "share" / "games" / kProgramName).lexically_normal();
    if (!IsFolder(shared / "cg")) return {programDir, programDir, false};
    const fs::path dataHome = UserDataHome(xdgDataHome, home);
    return {shared.string(), dataHome.empty() ? "" : (dataHome / kProgramName).string(), true};
}

Message PrepareRecords(const Places& places) {
    if (!places.installed) return {};
    if (places.recordsDir.empty())
        return Message(QT_TRANSLATE_NOOP("Message", "No folder for the records: neither "
                                                    "XDG_DATA_HOME nor HOME is set, and the "
                                                    "account has no home folder"));
    const std::string dat = RecordsFolderPath(places.recordsDir, kSaveFile.folder);
    std::error_code ec;
    fs::create_directories(dat, ec);
    if (ec)
        return Because(
            Message(QT_TRANSLATE_NOOP("Message", "Cannot make the records folder %1"), dat),
            Message::Verbatim(ec.message()));
    // The fresh save file lies at the save file's place below the shared data.
    const std::string save = RecordsPath(places.recordsDir, kSaveFile);
    fs::copy_file(RecordsPath(places.dataDir, kSaveFile), save, fs::copy_options::skip_existing,
                  ec);
    if (ec)
        return Because(Message(QT_TRANSLATE_NOOP("Message", "Cannot start the save file %1"), save),
                       Message::Verbatim(ec.message()));
    return {};
}

} // namespace dorobera
