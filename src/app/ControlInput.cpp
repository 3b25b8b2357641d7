#include "app/ControlInput.h"

#include "app/Translations.h"
#include "base/Message.h"

#include <QKeySequence>

#include <algorithm>

namespace dorobera {

namespace {

constexpr std::string_view kPadPrefix = "pad:";
// The modifiers a chord may need; the keypad's mark is no key the player holds.
constexpr Qt::KeyboardModifiers kChordModifiers =
    Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;

} // namespace

std::optional<ControlInput> ControlInputOf(std::string_view item) {
    if (item.starts_with(kPadPrefix)) {
        if (const std::optional<PadButton> button = PadButtonNamed(item.substr(kPadPrefix.size())))
            return *button;
        return std::nullopt;
    }
    const QKeySequence sequence = QKeySequence::fromString(
        QString::fromUtf8(item.data(), qsizetype(item.size())), QKeySequence::PortableText);
    // Qt takes a name it does not know for a key it calls unknown, and writes it as nothing.
    if (sequence.count() != 1 || sequence[0].key() == Qt::Key_unknown ||
        sequence.toString(QKeySequence::PortableText).isEmpty())
        return std::nullopt;
    return KeyChord{sequence[0].key(), sequence[0].keyboardModifiers() & kChordModifiers};
}

std::string ControlItemOf(const ControlInput& input) {
    if (const PadButton* button = std::get_if<PadButton>(&input))
        return std::string(kPadPrefix) + std::string(SdlName(*button));
    const KeyChord& chord = std::get<KeyChord>(input);
    return QKeySequence(QKeyCombination(chord.modifiers, chord.key))
        .toString(QKeySequence::PortableText)
        .toStdString();
}

std::vector<ControlInput> InputsOf(const KeyBinding& binding) {
    std::vector<ControlInput> inputs(binding.keys.begin(), binding.keys.end());
    inputs.insert(inputs.end(), binding.pads.begin(), binding.pads.end());
    return inputs;
}

void SetInputs(KeyBinding& binding, const std::vector<ControlInput>& inputs) {
    binding.keys.clear();
    binding.pads.clear();
    for (const ControlInput& input : inputs) {
        if (const KeyChord* chord = std::get_if<KeyChord>(&input)) {
            if (std::ranges::find(binding.keys, *chord) == binding.keys.end())
                binding.keys.push_back(*chord);
        } else if (std::ranges::find(binding.pads, std::get<PadButton>(input)) ==
                   binding.pads.end()) {
            binding.pads.push_back(std::get<PadButton>(input));
        }
    }
}

QString InputText(const ControlInput& input) {
    if (const PadButton* button = std::get_if<PadButton>(&input)) {
        const std::string_view shown = ShownName(*button);
        return QString::fromUtf8(shown.data(), qsizetype(shown.size()));
    }
    const KeyChord& chord = std::get<KeyChord>(input);
    // KeyText calls both Enters "Enter", as the player mostly means either; here the two
    // stand side by side and must be told apart.
    if (chord.key == Qt::Key_Enter)
        return Translated(
            Message(QT_TRANSLATE_NOOP("Message", "%1 (keypad)"), KeyText(chord).toStdString()));
    return KeyText(chord);
}

} // namespace dorobera
