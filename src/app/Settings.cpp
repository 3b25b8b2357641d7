/*
 * Reads the settings once into loaded_ and rewrites the whole file from it on each change. A
 * refusal noted while reading makes both saves return false without touching the disk.
 * PlayerChoices holds the run's own zoom, full screen and mute, and passes them on through Save
 * once a file is attached.
 */
#include "app/Settings.h"

#include "app/Translations.h"
#include "base/FileBytes.h"
#include "base/IoError.h"
#include "base/RegularFile.h"

#include <QStandardPaths>

#include <cerrno>
#include <filesystem>

namespace dorobera {

namespace {

// No file yet, or none where the path leads (a link to a file not made yet): the first
// change makes it.
bool NoFileThere(const FileRefusal& refusal) {
    return refusal.kind() == FileRefusal::Kind::System &&
           (refusal.Code() == ENOENT || refusal.Code() == ENOTDIR);
}

void Say(std::FILE* errors, const Message& message) {
    if (errors != nullptr) std::fprintf(errors, "dorobera: %s\n", qPrintable(Translated(message)));
}

} // namespace

namespace {

std::string ConfigFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation).toStdString() +
           "/dorobera";
}

} // namespace

std::string SettingsPath() {
    return ConfigFolder() + "/dorobera.ini";
}

std::string PadMappingsPath() {
    return ConfigFolder() + "/gamecontrollerdb.txt";
}

SettingsFile::SettingsFile(std::string path, std::FILE* errors)
    : path_(std::move(path)), errors_(errors) {
    std::string bytes;
    try {
        bytes = RegularFile(path_).ReadAll(kMostSettingsBytes);
    } catch (const FileRefusal& refusal) {
        // A missing file leaves refusal_ empty, so the defaults apply without a message and a
        // later save may create it.
        if (NoFileThere(refusal)) return;
        refusal_ = Because(Message(refusal.Action(), path_), refusal.Reason());
    }
    if (refusal_.Empty()) {
        if (std::optional<SettingsText> text = ParseSettings(bytes))
            loaded_ = std::move(*text);
        else
            refusal_ = Because(
                Message(kCannotRead, path_),
                Message(QT_TRANSLATE_NOOP("Message", "it holds bytes that are no UTF-8 text")));
    }
    if (!refusal_.Empty())
        Say(errors_,
            Message(QT_TRANSLATE_NOOP("Message", "%1. The game starts with the default settings "
                                                 "and leaves the file as it is."),
                    refusal_));
}

void SettingsFile::Tell(const Message& message) const {
    Say(errors_, message);
}

bool SettingsFile::SaveControls(std::vector<ControlLine> lines) {
    if (!refusal_.Empty()) return false;
    // Stored before the write, so the controls stay in loaded_ even if it fails and the next save
    // carries them.
    loaded_.controls = std::move(lines);
    return Save(loaded_.choices);
}

bool SettingsFile::Save(const PlayerSettings& choices) {
    if (!refusal_.Empty()) return false;
    loaded_.choices = choices;
    std::error_code ignored; // a folder that cannot be made fails the write, which says so
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ignored);
    try {
        // The whole of loaded_ is formatted, so the controls are written back along with the new
        // choices.
        ReplaceFileBytes(path_, FormatSettings(loaded_));
    } catch (const IoError& e) {
        Say(errors_, e.message());
        return false;
    }
    return true;
}

void PlayerChoices::KeepShown() {
    if (!file_) return;
    // Starting from the file's choices keeps its name. If mute was switched on before the file was
    // attached, a later zoom change writes the mute as well.
    PlayerSettings choices = file_->Loaded();
    choices.zoom = zoom_;
    choices.fullScreen = fullScreen_;
    choices.mute = muted_;
    file_->Save(choices);
}

void PlayerChoices::KeepName(const std::string& name) {
    if (!file_) return;
    // The shown values are not copied in here: a zoom set to 3 before the file was attached is not
    // written by a new name.
    PlayerSettings choices = file_->Loaded();
    choices.name = name;
    file_->Save(choices);
}

} // namespace dorobera
