#pragma once
// The settings file's text: the INI form the game has always kept its settings in,
// "[General]" and one "key=value" line per setting, then "[controls]" and a line per
// action the player bound, values quoted and escaped the way Qt's QSettings writes and
// reads them, so a file written here reads in an earlier version of the game and the
// other way round. Pure functions over bytes.

#include "app/Zoom.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dorobera {

struct PlayerSettings {
    std::optional<int> zoom; // none: the default for the screen
    bool fullScreen = false;
    bool mute = false;
    std::string name = {}; // empty: the account's name
    bool rumble = true;    // the player's gamepad shakes as cars are pierced and gas spent
    bool operator==(const PlayerSettings&) const = default;
};

// Every setting once: its key in the file (and, where there is one, on the command line),
// the member it fills (its type says how the value is read and written) and, for a
// number, the least and most it may be. Its default is the member's own in a
// PlayerSettings{}. The file's reader and writer and the command line all go through it.
struct Setting {
    std::string_view key;
    std::variant<std::optional<int> PlayerSettings::*, bool PlayerSettings::*,
                 std::string PlayerSettings::*>
        field;
    int least = 0, most = 0;
};

inline constexpr Setting kSettings[] = {
    {"zoom", &PlayerSettings::zoom, kLeastZoom, kMostZoom},
    {"fullscreen", &PlayerSettings::fullScreen},
    {"mute", &PlayerSettings::mute},
    {"name", &PlayerSettings::name},
    {"rumble", &PlayerSettings::rumble},
};

// The row of `key`, or nothing for a key that is no setting.
const Setting* SettingOf(std::string_view key);

// A line of the [controls] section: an action's name and its value as the file has it,
// QSettings' quotes, escapes and list commas and all.
struct ControlLine {
    std::string name;
    std::string value;
    bool operator==(const ControlLine&) const = default;
};

struct SettingsText {
    PlayerSettings choices;
    // The [controls] section, in the file's order. A name given twice keeps its place and
    // its last value, the one QSettings reads.
    std::vector<ControlLine> controls;
    // Keys and sections that are not the game's, as they stood, for the next write to
    // give back: what a later version of the game keeps there survives this one.
    std::string otherKeys;     // lines of the [General] section
    std::string otherSections; // whole sections with their headers
};

// The settings the bytes hold. A value that is missing or no valid answer for its key
// leaves that setting at its default. Nothing when the bytes are no UTF-8 text (a NUL
// byte included): a file the game did not write, whose settings cannot be told.
std::optional<SettingsText> ParseSettings(std::string_view bytes);

// The file's text for `text`: a zoom of none and an empty name leave their keys out; no
// control lines, no [controls] section.
std::string FormatSettings(const SettingsText& text);

// A value's items as QSettings reads it as a list of strings: split at each ',' outside
// quotes, each item then read as a single value is. A value with no such ',' is one item;
// "@Invalid()", QSettings' empty list, is none.
std::vector<std::string> ListItems(std::string_view raw);
// The value QSettings writes for the list `items`, which reads back as `items` there and
// in ListItems.
std::string ListText(const std::vector<std::string>& items);

} // namespace dorobera
