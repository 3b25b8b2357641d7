#pragma once
// The bindings in effect, held here and nowhere else: the default table (Bindings.h) with
// the inputs the player gave an action, in the settings file's [controls] section or in
// the Controls window. The window's keys, the pad and the Controls window all go by
// Table(), which changes at once when the player rebinds.
//
// An action the player binds has those inputs in place of its defaults, keys and pad
// buttons both. Whatever is bound, a play key stays a play key: an input of a play row
// (one with a field button: charge, gas) answers no other row, so it can never reach the
// reset question or START. Otherwise the table's own rules stand: the chord needing the
// most modifiers decides, then the first row whose `when` holds.

#include "app/Bindings.h"
#include "app/ControlInput.h"

#include <span>
#include <string_view>
#include <vector>

namespace dorobera {

class SettingsFile;

class Controls {
  public:
    Controls();

    // Takes the [controls] section of `file`. A line of an action whose every item names
    // an input the game knows binds that action; any other line is passed by with a word
    // on the file's stream of errors, and stays in the file as it is. From then on each
    // change is written to the file at once.
    void KeepIn(SettingsFile& file);

    // The table the keys, the pad and the Controls window go by.
    std::span<const KeyBinding> Table() const { return table_; }

    // The row other than `name`'s that has `input` where both rows could answer it.
    const KeyBinding* HolderOf(std::string_view name, const ControlInput& input) const;
    // Binds `input` to the action `name`, in place of the inputs `replaced` (at the place
    // of the first of them), or after its inputs when none is given. Refused when another
    // row has it (HolderOf): nothing changes and that row is returned; else null.
    const KeyBinding* Bind(std::string_view name, const ControlInput& input,
                           const std::vector<ControlInput>& replaced = {});
    // The action `name` no longer answers `input`.
    void Unbind(std::string_view name, const ControlInput& input);
    // Every action back to its defaults. The file's lines of actions this version does not
    // know stay.
    void ResetAll();
    // Whether the last change reached the settings file; when not (no file, one the game
    // refused, a write that failed), it holds for this run only.
    bool Kept() const { return kept_; }

  private:
    std::size_t RowOf(std::string_view name) const;
    void Rebuild();
    void Keep(std::size_t row);

    // The inputs of each row of the default table, as the player has them.
    std::vector<std::vector<ControlInput>> own_;
    std::vector<KeyBinding> table_;
    SettingsFile* file_ = nullptr;
    bool kept_ = false;
};

} // namespace dorobera
