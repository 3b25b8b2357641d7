/*
 * Keeps each row's inputs as the player has them in own_, and builds table_, the bindings in
 * effect, from it in Rebuild. Both are indexed like DefaultKeyBindings, so an index from RowOf
 * serves for either, and an index equal to their size means an unknown name. Bind and Unbind edit
 * own_, call Rebuild and then have Keep write the changed row's line; ResetAll does the same for
 * the whole section. KeepIn must have been called for a change to reach a file, and its file must
 * outlive this object, which holds only a pointer to it.
 */
#include "app/Controls.h"

#include "app/Settings.h"
#include "app/SettingsText.h"

#include <algorithm>

namespace dorobera {

namespace {

// Whether some state of the game lets both rows answer the same key, or pad button.
bool BothHold(KeyWhen a, KeyWhen b, bool pad) {
    // The three flags give eight situations; bits 5, for one, is a round running with START
    // holding the keys and no replay. One situation in which both rows answer is enough for a
    // clash, so rows that are never live together may share an input.
    for (int bits = 0; bits < 8; ++bits) {
        const KeySituation s{.roundRunning = bool(bits & 1),
                             .replayRunning = bool(bits & 2),
                             .startHoldsKeys = bool(bits & 4)};
        if (pad ? PadHolds(a, s) && PadHolds(b, s) : Holds(a, s) && Holds(b, s)) return true;
    }
    return false;
}

bool Has(const KeyBinding& row, const ControlInput& input) {
    const std::vector<ControlInput> inputs = InputsOf(row);
    return std::ranges::find(inputs, input) != inputs.end();
}

template <class T> void EraseAll(std::vector<T>& from, const std::vector<T>& these) {
    std::erase_if(from, [&](const T& t) { return std::ranges::find(these, t) != these.end(); });
}

} // namespace

Controls::Controls() {
    // Starts from the defaults, so Table() can be used before KeepIn, or without it.
    for (const KeyBinding& row : DefaultKeyBindings())
        own_.push_back(InputsOf(row));
    Rebuild();
}

std::size_t Controls::RowOf(std::string_view name) const {
    const std::vector<KeyBinding>& defaults = DefaultKeyBindings();
    for (std::size_t i = 0; i < defaults.size(); ++i)
        if (name == defaults[i].name) return i;
    return defaults.size();
}

void Controls::KeepIn(SettingsFile& file) {
    file_ = &file;
    // Rows without a line in the file need their defaults, so own_ is filled anew before the lines
    // are read.
    own_.clear();
    for (const KeyBinding& row : DefaultKeyBindings())
        own_.push_back(InputsOf(row));
    for (const ControlLine& line : file.ControlLines()) {
        const std::size_t row = RowOf(line.name);
        if (row == own_.size()) {
            file.Tell(Message(QT_TRANSLATE_NOOP("Message", "%1, [controls]: %2 is no action of "
                                                           "the game; the line stays as it is."),
                              file.Path(), line.name));
            continue;
        }
        std::vector<std::string> items = ListItems(line.value);
        // A blank value binds nothing.
        if (std::ranges::all_of(items, [](const std::string& i) { return i.empty(); }))
            items.clear();
        std::vector<ControlInput> inputs;
        // The search also collects: inputs grows until the first unknown item stops it. The list
        // is complete only when nothing unknown was found; otherwise it is dropped whole and the
        // row keeps its defaults.
        const auto unknown = std::ranges::find_if(items, [&](const std::string& item) {
            const std::optional<ControlInput> input = ControlInputOf(item);
            if (input) inputs.push_back(*input);
            return !input;
        });
        if (unknown != items.end()) {
            file.Tell(Message(QT_TRANSLATE_NOOP("Message",
                                                "%1, [controls]: %2 names \"%3\", which is no key "
                                                "or pad button the game knows; the action keeps "
                                                "its default keys and buttons."),
                              file.Path(), line.name, *unknown));
            continue;
        }
        own_[row] = std::move(inputs);
    }
    Rebuild();
}

void Controls::Rebuild() {
    // Begins from the defaults and own_, not from the last table_, so taking an input from a row
    // is not lasting: once the play row gives it up, the next Rebuild hands it back to the other
    // row.
    table_ = DefaultKeyBindings();
    for (std::size_t i = 0; i < table_.size(); ++i)
        SetInputs(table_[i], own_[i]);
    // A play key is its button on the field, and nothing else.
    for (const KeyBinding& play : DefaultKeyBindings()) {
        if (!play.fieldButton) continue;
        const KeyBinding& own = table_[RowOf(play.name)];
        for (KeyBinding& other : table_) {
            // Play rows are not stripped of each other's inputs; this also keeps a row from being
            // erased against itself.
            if (other.fieldButton) continue;
            EraseAll(other.keys, own.keys);
            EraseAll(other.pads, own.pads);
        }
    }
}

// Searches table_ rather than own_, so an input that a play row has taken from another row does
// not count as held by that other row. The pointer returned leads into table_ and should not be
// kept past the next change.
const KeyBinding* Controls::HolderOf(std::string_view name, const ControlInput& input) const {
    const std::size_t at = RowOf(name);
    if (at == table_.size()) return nullptr;
    const bool pad = std::holds_alternative<PadButton>(input);
    for (const KeyBinding& row : table_)
        if (row.name != table_[at].name && Has(row, input) &&
            BothHold(row.when, table_[at].when, pad))
            return &row;
    return nullptr;
}

const KeyBinding* Controls::Bind(std::string_view name, const ControlInput& input,
                                 const std::vector<ControlInput>& replaced) {
    const std::size_t row = RowOf(name);
    if (row == own_.size()) return nullptr;
    if (const KeyBinding* holder = HolderOf(name, input)) return holder;
    std::vector<ControlInput>& inputs = own_[row];
    std::vector<ControlInput> kept;
    bool placed = false;
    // The new input takes the place of the first replaced one, and further replaced ones just go.
    // With inputs A, B, C and replaced A, C, binding D gives D, B; with nothing replaced it gives
    // A, B, C, D.
    for (const ControlInput& old : inputs) {
        if (std::ranges::find(replaced, old) == replaced.end()) {
            kept.push_back(old);
        } else if (!placed) {
            kept.push_back(input);
            placed = true;
        }
    }
    if (!placed) kept.push_back(input);
    // The table row serves as scratch space: reading it back gives own_ the inputs with keys
    // before pad buttons, and Rebuild then fills the whole table again.
    SetInputs(table_[row], kept); // each once
    inputs = InputsOf(table_[row]);
    Rebuild();
    Keep(row);
    return nullptr;
}

void Controls::Unbind(std::string_view name, const ControlInput& input) {
    const std::size_t row = RowOf(name);
    if (row == own_.size()) return;
    // Removing the last input leaves an empty row, which differs from defaults that have inputs,
    // so Keep writes a line for it instead of dropping the line.
    std::erase(own_[row], input);
    Rebuild();
    Keep(row);
}

void Controls::ResetAll() {
    for (std::size_t i = 0; i < own_.size(); ++i)
        own_[i] = InputsOf(DefaultKeyBindings()[i]);
    Rebuild();
    kept_ = false;
    if (!file_) return;
    std::vector<ControlLine> lines = file_->ControlLines();
    // RowOf gives the size of own_ for names not in the table, so only lines of known actions are
    // erased.
    std::erase_if(lines, [&](const ControlLine& l) { return RowOf(l.name) != own_.size(); });
    kept_ = file_->SaveControls(std::move(lines));
}

// The row's line: its inputs when they are not the defaults, and no line when they are.
void Controls::Keep(std::size_t row) {
    // Cleared first, so each early return below reports the change as not kept.
    kept_ = false;
    if (!file_ || !file_->Refusal().Empty()) return;
    const KeyBinding& defaults = DefaultKeyBindings()[row];
    std::vector<ControlLine> lines = file_->ControlLines();
    const auto line =
        std::ranges::find_if(lines, [&](const ControlLine& l) { return l.name == defaults.name; });
    // The comparison minds the order: the default inputs in another order still get a line.
    if (own_[row] == InputsOf(defaults)) {
        // Defaults with no line are already what the file says, so this counts as kept without a
        // write.
        if (line == lines.end()) return void(kept_ = true);
        lines.erase(line);
    } else {
        std::vector<std::string> items;
        for (const ControlInput& input : own_[row])
            items.push_back(ControlItemOf(input));
        if (line == lines.end())
            lines.push_back({defaults.name, ListText(items)});
        else
            line->value = ListText(items);
    }
    kept_ = file_->SaveControls(std::move(lines));
}

} // namespace dorobera
