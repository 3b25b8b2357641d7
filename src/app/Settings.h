#pragma once
// The player's choices kept between runs: zoom, full screen, mute, the name the hall of
// fame gives new rounds and, in the section [controls], the keys and pad buttons the
// player bound (Controls.h), in
// $XDG_CONFIG_HOME/dorobera/dorobera.ini (by default ~/.config). Apart from the save file:
// its bytes and its format never hold a setting.
//
// The file is read once, at start-up, the way the game reads every file: without waiting
// and only when it is a regular file of a settings file's length, so a named pipe, a
// device or a huge file in its place cannot hold the start-up. Each change replaces it
// whole and atomically. A file the game refuses or cannot make out gives the defaults and
// is left as it stands for the whole run: it may be the player's own, and the game does
// not write over what it could not read.

#include "app/SettingsText.h"
#include "base/Message.h"

#include <cstddef>
#include <cstdio>
#include <string>
#include <vector>

namespace dorobera {

// A settings file is a few lines; past this it is no file the game wrote.
inline constexpr std::size_t kMostSettingsBytes = 64 * 1024;

// Where the settings are kept: under $XDG_CONFIG_HOME, else ~/.config.
std::string SettingsPath();
// The player's own gamepad mappings, in SDL's gamecontrollerdb.txt form, beside them.
std::string PadMappingsPath();

class SettingsFile {
  public:
    // Reads the file at `path`. Why it is left alone, when it is, goes to `errors` in the
    // player's language; so does every write that fails.
    SettingsFile(std::string path, std::FILE* errors);

    // The settings read, or the defaults.
    const PlayerSettings& Loaded() const { return loaded_.choices; }
    // Why the file is left as it stands for this run; empty when it is not.
    const Message& Refusal() const { return refusal_; }
    // The [controls] section as read, or as last written.
    const std::vector<ControlLine>& ControlLines() const { return loaded_.controls; }
    const std::string& Path() const { return path_; }
    // Says `message` on the file's stream of errors, a line in the player's language.
    void Tell(const Message& message) const;

    // Replaces the file with `choices`, making its folder when needed; keys and sections
    // the game does not know stay as they were read. Nothing when the file was refused.
    // Returns false when the write failed, which leaves the file as it was.
    bool Save(const PlayerSettings& choices);
    // The same, with the [controls] section `lines` and the settings as they were read or
    // last written.
    bool SaveControls(std::vector<ControlLine> lines);

  private:
    std::string path_;
    std::FILE* errors_;
    SettingsText loaded_;
    Message refusal_;
};

// The player's choices for this run, held here and nowhere else: the zoom, full screen
// and the mute as they are now. Once they are kept in a file, each change writes them, all
// three as they are now, with the name the file has; a new name is written with the other
// choices as the file has them. Before that, they change for this run only.
class PlayerChoices {
  public:
    void KeepIn(SettingsFile& file) { file_ = &file; }

    int Zoom() const { return zoom_; }
    bool FullScreen() const { return fullScreen_; }
    bool Muted() const { return muted_; }
    // Each answers whether the choice changed.
    bool SetZoom(int zoom) { return Change(zoom_, zoom); }
    bool SetFullScreen(bool on) { return Change(fullScreen_, on); }
    bool SetMuted(bool muted) { return Change(muted_, muted); }
    // The name the player gave the hall of fame.
    void KeepName(const std::string& name);

  private:
    template <class T> bool Change(T& choice, T value) {
        if (choice == value) return false;
        choice = value;
        KeepShown();
        return true;
    }
    void KeepShown();

    int zoom_ = 1;
    bool fullScreen_ = false;
    bool muted_ = false;
    SettingsFile* file_ = nullptr;
};

} // namespace dorobera
