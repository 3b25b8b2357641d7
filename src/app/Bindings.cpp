/*
 * Ties each game action to its key chords, pad buttons and the situation in which it applies, and
 * finds the row that a key or button picks. A key goes through BindingFor, which first narrows the
 * rows by chord and then asks Holds; a pad button goes through PadBindingFor, which asks PadHolds
 * instead. Where several rows fit, the earliest wins, so the order of the table is part of its
 * meaning. The lookups take whatever table the caller passes and return a pointer into it, or
 * null, so the table must outlive the result. KeyText and KeysText turn chords into text for
 * display.
 */
#include "app/Bindings.h"

#include <QKeySequence>
#include <QStringList>

#include <algorithm>
#include <bit>

namespace dorobera {

namespace {

constexpr Qt::KeyboardModifiers kCtrl = Qt::ControlModifier;
constexpr Qt::KeyboardModifiers kAlt = Qt::AltModifier;

// The modifiers a chord may need, in the order they are written.
struct ModifierName {
    Qt::KeyboardModifier modifier;
    const char* name;
};
constexpr ModifierName kModifierNames[] = {{Qt::ControlModifier, "Ctrl"},
                                           {Qt::AltModifier, "Alt"},
                                           {Qt::ShiftModifier, "Shift"},
                                           {Qt::MetaModifier, "Meta"}};

// Keys whose name is not their own character.
struct KeyName {
    Qt::Key key;
    const char* name;
};
// Searched before the rule that prints a key as its character: Space would otherwise show as a
// blank and Ctrl with Plus as "Ctrl++". Return and Enter share one name on purpose of display, and
// KeysText then drops the repeat.
constexpr KeyName kKeyNames[] = {
    {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Esc"},
    {Qt::Key_Space, "Space"},  {Qt::Key_Tab, "Tab"},     {Qt::Key_Pause, "Pause"},
    {Qt::Key_Up, "Up"},        {Qt::Key_Down, "Down"},   {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},  {Qt::Key_Plus, "Plus"},   {Qt::Key_Minus, "Minus"},
    {Qt::Key_Home, "Home"},    {Qt::Key_End, "End"},
};

// Modifiers beyond those the chord asks for are allowed, so Shift+Z still takes Z, and the
// keypad's Enter matches although Qt adds KeypadModifier to it. The price is that Alt+Enter also
// takes plain Enter, which BindingFor settles by counting modifiers.
bool Takes(const KeyChord& chord, int key, Qt::KeyboardModifiers modifiers) {
    return chord.key == key && (modifiers & chord.modifiers) == chord.modifiers;
}

// Each modifier is one bit of the flags, so Ctrl with Alt counts 2 and a bare key 0. The cast is
// needed because std::popcount accepts unsigned types only.
int ModifierCount(Qt::KeyboardModifiers modifiers) {
    return std::popcount(static_cast<unsigned>(modifiers.toInt()));
}

} // namespace

// Built on the first call and kept until the program ends, so pointers to its rows stay valid.
// QT_TRANSLATE_NOOP only marks a text for the translators: the rows hold the English, and it has
// to be translated in the "Message" context when shown.
const std::vector<KeyBinding>& DefaultKeyBindings() {
    static const std::vector<KeyBinding> table = {
        {KeyAction::Charge,
         "charge",
         {{Qt::Key_Z}, {Qt::Key_Down}},
         KeyWhen::FieldTakesMouse,
         MouseButton::Left,
         QT_TRANSLATE_NOOP("Message",
                           "charge while held, as the left button on the field; drop when let go"),
         {PadButton::South}},
        {KeyAction::Gas,
         "gas",
         {{Qt::Key_X}, {Qt::Key_Up}},
         KeyWhen::FieldTakesMouse,
         MouseButton::Right,
         QT_TRANSLATE_NOOP("Message", "spend the round's gas, as the right button"),
         {PadButton::East, PadButton::RightTrigger}},
        {KeyAction::Pause,
         "pause",
         {{Qt::Key_P}, {Qt::Key_Pause}, {Qt::Key_Escape}},
         KeyWhen::DuringRound,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "pause the round, and resume it"),
         {PadButton::Start}},
        {KeyAction::Mute,
         "mute",
         {{Qt::Key_M}},
         KeyWhen::Always,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "mute every sound, or unmute")},
        {KeyAction::ZoomIn,
         "zoom-in",
         {{Qt::Key_Plus, kCtrl}, {Qt::Key_Equal, kCtrl}},
         KeyWhen::Always,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "draw the window a whole factor larger"),
         {PadButton::RightShoulder}},
        {KeyAction::ZoomOut,
         "zoom-out",
         {{Qt::Key_Minus, kCtrl}},
         KeyWhen::Always,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "draw the window a whole factor smaller"),
         {PadButton::LeftShoulder}},
        {KeyAction::FullScreen,
         "full-screen",
         {{Qt::Key_F11}, {Qt::Key_Return, kAlt}, {Qt::Key_Enter, kAlt}},
         KeyWhen::Always,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "fill the screen with the game, or go back to the window")},
        {KeyAction::Hall,
         "hall-of-fame",
         {{Qt::Key_H}},
         KeyWhen::TitleOrRoundEnd,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "open the hall of fame"),
         {PadButton::Back}},
        {KeyAction::Controls,
         "controls",
         {{Qt::Key_C}},
         KeyWhen::TitleOrRoundEnd,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "open the Controls window, to change the keys and buttons")},
        {KeyAction::Reset,
         "reset",
         {{Qt::Key_Return}, {Qt::Key_Enter}},
         KeyWhen::WindowHoldsKeys,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "ask whether to reset the records")},
        {KeyAction::WatchBest,
         "watch-best",
         {{Qt::Key_R}},
         KeyWhen::WindowHoldsKeys,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "show the best round kept")},
        {KeyAction::Daily,
         "daily",
         {{Qt::Key_D}},
         KeyWhen::TitleOrRoundEnd,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "begin the daily round: the same cars for everyone today"),
         {PadButton::North}},
        // Before START's row, which also takes Space: the replay's pause wins.
        {KeyAction::ReplayPause,
         "replay-pause",
         {{Qt::Key_Space}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "pause the replay, and play it on")},
        {KeyAction::ReplayStep,
         "replay-step",
         {{Qt::Key_Period}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "step the paused replay on by one tick")},
        {KeyAction::ReplaySlower,
         "replay-slower",
         {{Qt::Key_BracketLeft}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "play the replay at half the speed, down to 1/4x")},
        {KeyAction::ReplayFaster,
         "replay-faster",
         {{Qt::Key_BracketRight}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "play the replay at twice the speed, up to 8x")},
        {KeyAction::ReplayBack,
         "replay-back",
         {{Qt::Key_Left}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "go back 5 seconds in the replay")},
        {KeyAction::ReplayForward,
         "replay-forward",
         {{Qt::Key_Right}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "go on 5 seconds in the replay")},
        {KeyAction::ReplayToStart,
         "replay-start",
         {{Qt::Key_Home}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "go back to the start of the replay")},
        {KeyAction::ReplayToEnd,
         "replay-end",
         {{Qt::Key_End}},
         KeyWhen::ReplayShown,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "go to the round-end screen of the replay")},
        {KeyAction::PressStart,
         "start",
         {{Qt::Key_Return}, {Qt::Key_Enter}, {Qt::Key_Space}},
         KeyWhen::StartHoldsKeys,
         std::nullopt,
         QT_TRANSLATE_NOOP("Message", "press START"),
         {PadButton::Start}},
    };
    return table;
}

// The match is exact, case included; an unknown name gives null.
const KeyBinding* BindingNamed(std::span<const KeyBinding> table, std::string_view name) {
    for (const KeyBinding& binding : table)
        if (name == binding.name) return &binding;
    return nullptr;
}

// WindowHoldsKeys and StartHoldsKeys can't both hold, which is what lets Enter stand in both the
// reset row and the start row: startHoldsKeys picks between them.
bool Holds(KeyWhen when, KeySituation s) {
    switch (when) {
    case KeyWhen::Always:
        return true;
    case KeyWhen::FieldTakesMouse:
        return !s.replayRunning;
    case KeyWhen::DuringRound:
        return s.roundRunning;
    case KeyWhen::TitleOrRoundEnd:
        return !s.replayRunning && !s.roundRunning;
    case KeyWhen::WindowHoldsKeys:
        return !s.replayRunning && !s.startHoldsKeys;
    case KeyWhen::StartHoldsKeys:
        return s.startHoldsKeys;
    case KeyWhen::ReplayShown:
        return s.replayShown;
    }
    // Reached only if the value is none of the enumerators above; such a row never applies.
    return false;
}

// A pad press doesn't depend on startHoldsKeys, so the two conditions that test it are replaced by
// ones on the running round or replay. That also splits the pad's Start button cleanly: during a
// round only the pause row holds, otherwise only the start row.
bool PadHolds(KeyWhen when, KeySituation s) {
    switch (when) {
    case KeyWhen::StartHoldsKeys:
        return !s.roundRunning;
    case KeyWhen::WindowHoldsKeys:
        return !s.replayRunning && !s.roundRunning;
    default:
        return Holds(when, s);
    }
}

const KeyBinding* PadBindingFor(std::span<const KeyBinding> table, PadButton button,
                                KeySituation situation) {
    for (const KeyBinding& binding : table)
        if (std::ranges::find(binding.pads, button) != binding.pads.end() &&
            PadHolds(binding.when, situation))
            return &binding;
    return nullptr;
}

// Works in two passes. With Alt+Return, the full-screen chord needs one modifier while the reset
// and start chords need none, so the first pass gives 1 and only full-screen is left to choose. If
// no chord takes the key, the count stays at -1 and the result is null.
const KeyBinding* BindingFor(std::span<const KeyBinding> table, int key,
                             Qt::KeyboardModifiers modifiers, KeySituation situation) {
    // How many modifiers the most demanding chord that takes the key needs.
    int most = -1;
    for (const KeyBinding& binding : table)
        for (const KeyChord& chord : binding.keys)
            if (Takes(chord, key, modifiers)) most = std::max(most, ModifierCount(chord.modifiers));
    // The situation is looked at only now, after the count is fixed: when the rows with the most
    // demanding chord don't hold, a chord with fewer modifiers isn't tried in their place.
    for (const KeyBinding& binding : table) {
        const bool decides = std::ranges::any_of(binding.keys, [&](const KeyChord& chord) {
            return Takes(chord, key, modifiers) && ModifierCount(chord.modifiers) == most;
        });
        // A row that fails its condition doesn't end the search. Space with no replay shown passes
        // over replay-pause and can still reach the start row.
        if (decides && Holds(binding.when, situation)) return &binding;
    }
    return nullptr;
}

// Considers only rows that stand for a mouse button on the field, and ignores both modifiers and
// situation: Down finds the charge row even with Ctrl held. A caller that cares about the
// situation must check it separately.
const KeyBinding* PlayBindingFor(std::span<const KeyBinding> table, int key) {
    for (const KeyBinding& binding : table)
        if (binding.fieldButton &&
            std::ranges::any_of(binding.keys, [&](const KeyChord& c) { return c.key == key; }))
            return &binding;
    return nullptr;
}

QString KeyText(KeyChord chord) {
    QString text;
    for (const ModifierName& m : kModifierNames)
        if (chord.modifiers & m.modifier) text += QLatin1String(m.name) + QLatin1Char('+');
    // The first name found ends the search, so Ctrl with Plus gives "Ctrl+Plus", while Ctrl with
    // Equal, which has no entry, falls through to its character and gives "Ctrl+=".
    for (const KeyName& k : kKeyNames)
        if (k.key == chord.key) return text + QLatin1String(k.name);
    // Qt numbers the function keys in sequence, so the distance from F1 plus one is the number:
    // F11 lies 10 after F1 and gives "F11".
    if (chord.key >= Qt::Key_F1 && chord.key <= Qt::Key_F35)
        return text + QStringLiteral("F%1").arg(chord.key - Qt::Key_F1 + 1);
    // Letters, digits and signs: Qt numbers them by their character; the other keys (Home,
    // Insert, ...) by Qt's own names for them.
    if (chord.key <= 0xFFFF) return text + QChar(char16_t(chord.key));
    return text + QKeySequence(chord.key).toString(QKeySequence::PortableText);
}

// Chords that read alike are listed once, in the order of the row: full-screen's three chords
// become "F11, Alt+Enter". A row without keys gives an empty text.
QString KeysText(const KeyBinding& binding) {
    QStringList texts;
    for (const KeyChord& chord : binding.keys)
        if (const QString text = KeyText(chord); !texts.contains(text)) texts << text;
    return texts.join(QStringLiteral(", "));
}

} // namespace dorobera
