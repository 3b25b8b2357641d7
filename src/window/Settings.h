#pragma once
// The player's choices kept between runs: zoom, full screen, mute and the name the hall
// of fame gives new rounds, in
// $XDG_CONFIG_HOME/dorobera/dorobera.ini (by default ~/.config). Apart from the save file:
// its bytes and its format never hold a setting. A missing or damaged settings file
// gives the defaults, without a word.

#include <optional>
#include <string>

namespace dorobera {

struct PlayerSettings {
    std::optional<int> zoom; // none: the default for the screen
    bool fullScreen = false;
    bool mute = false;
    std::string name = {}; // empty: the account's name
    bool operator==(const PlayerSettings&) const = default;
};

PlayerSettings LoadSettings();
void SaveSettings(const PlayerSettings& settings);

} // namespace dorobera
