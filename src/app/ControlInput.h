#pragma once
// One input an action can be bound to, a key chord or a pad button, and how the settings
// file's [controls] section writes it: a chord in Qt's portable key-sequence text
// ("Space", "Ctrl++", "Alt+Return"), a pad button as "pad:" and SDL's name ("pad:a").

#include "app/Bindings.h"
#include "app/PadButton.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace dorobera {

using ControlInput = std::variant<KeyChord, PadButton>;

// The input an item of a [controls] value names, or none for one the game does not know:
// a name Qt has no key for, more than one chord, an unknown pad button.
std::optional<ControlInput> ControlInputOf(std::string_view item);
// The item the file writes for `input`; ControlInputOf reads it back as it is.
std::string ControlItemOf(const ControlInput& input);

// A row's inputs: its keys, then its pad buttons.
std::vector<ControlInput> InputsOf(const KeyBinding& binding);
// Puts `inputs` in the row's keys and pad buttons, each once, in their order.
void SetInputs(KeyBinding& binding, const std::vector<ControlInput>& inputs);

// An input as the player reads it: "Alt+Enter", "Enter (keypad)", "A / Cross".
QString InputText(const ControlInput& input);

} // namespace dorobera
