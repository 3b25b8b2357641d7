#include "app/Bindings.h"

#include "app/Translations.h"
#include "base/Message.h"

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
constexpr KeyName kKeyNames[] = {
    {Qt::Key_Return, "Enter"}, {Qt::Key_Enter, "Enter"}, {Qt::Key_Escape, "Esc"},
    {Qt::Key_Space, "Space"},  {Qt::Key_Tab, "Tab"},     {Qt::Key_Pause, "Pause"},
    {Qt::Key_Up, "Up"},        {Qt::Key_Down, "Down"},   {Qt::Key_Left, "Left"},
    {Qt::Key_Right, "Right"},  {Qt::Key_Plus, "Plus"},   {Qt::Key_Minus, "Minus"},
};

bool Takes(const KeyChord& chord, int key, Qt::KeyboardModifiers modifiers) {
    return chord.key == key && (modifiers & chord.modifiers) == chord.modifiers;
}

int ModifierCount(Qt::KeyboardModifiers modifiers) {
    return std::popcount(static_cast<unsigned>(modifiers.toInt()));
}

// What a row does, after when it works, in the player's language.
QString HelpLine(const KeyBinding& binding) {
    const char* when = nullptr;
    switch (binding.when) {
    case KeyWhen::Always:
        break;
    case KeyWhen::FieldTakesMouse:
        when = QT_TRANSLATE_NOOP("Message", "not during a replay");
        break;
    case KeyWhen::DuringRound:
        when = QT_TRANSLATE_NOOP("Message", "during a round");
        break;
    case KeyWhen::TitleOrRoundEnd:
        when = QT_TRANSLATE_NOOP("Message", "on the title or after a round");
        break;
    case KeyWhen::WindowHoldsKeys:
        when = QT_TRANSLATE_NOOP("Message", "before START has been clicked");
        break;
    case KeyWhen::StartHoldsKeys:
        when = QT_TRANSLATE_NOOP("Message", "once START has been clicked");
        break;
    }
    const Message help(binding.help);
    if (!when) return Translated(help);
    return Translated(Message(QT_TRANSLATE_NOOP("Message", "%1: %2"), Message(when), help));
}

// A character a terminal draws two columns wide: the CJK scripts and the full-width forms.
bool Wide(char32_t c) {
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) ||
           (c >= 0xAC00 && c <= 0xD7A3) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

// What a help text may be broken between: words, and wide characters one by one, as
// Japanese breaks; what closes a clause stays on the line before.
struct Piece {
    QString text;
    qsizetype columns = 0;
    bool spaceBefore = false;
};

std::vector<Piece> Pieces(const QString& text) {
    static const QString kClosing = QStringLiteral("、。，．）」』！？：");
    std::vector<Piece> pieces;
    bool space = false;
    for (const char32_t c : text.toUcs4()) {
        if (c == U' ') {
            space = true;
            continue;
        }
        const QString character = QString::fromUcs4(&c, 1);
        const bool wide = Wide(c);
        if (!pieces.empty() && !space && (!wide || kClosing.contains(character))) {
            pieces.back().text += character;
            pieces.back().columns += wide ? 2 : 1;
        } else {
            pieces.push_back({character, wide ? 2 : 1, space});
        }
        space = false;
    }
    return pieces;
}

} // namespace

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

const KeyBinding* BindingNamed(std::span<const KeyBinding> table, std::string_view name) {
    for (const KeyBinding& binding : table)
        if (name == binding.name) return &binding;
    return nullptr;
}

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
    }
    return false;
}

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

const KeyBinding* BindingFor(std::span<const KeyBinding> table, int key,
                             Qt::KeyboardModifiers modifiers, KeySituation situation) {
    // How many modifiers the most demanding chord that takes the key needs.
    int most = -1;
    for (const KeyBinding& binding : table)
        for (const KeyChord& chord : binding.keys)
            if (Takes(chord, key, modifiers)) most = std::max(most, ModifierCount(chord.modifiers));
    for (const KeyBinding& binding : table) {
        const bool decides = std::ranges::any_of(binding.keys, [&](const KeyChord& chord) {
            return Takes(chord, key, modifiers) && ModifierCount(chord.modifiers) == most;
        });
        if (decides && Holds(binding.when, situation)) return &binding;
    }
    return nullptr;
}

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
    for (const KeyName& k : kKeyNames)
        if (k.key == chord.key) return text + QLatin1String(k.name);
    if (chord.key >= Qt::Key_F1 && chord.key <= Qt::Key_F35)
        return text + QStringLiteral("F%1").arg(chord.key - Qt::Key_F1 + 1);
    // Letters, digits and signs: Qt numbers them by their character.
    return text + QChar(char16_t(chord.key));
}

QString KeysText(const KeyBinding& binding) {
    QStringList texts;
    for (const KeyChord& chord : binding.keys)
        if (const QString text = KeyText(chord); !texts.contains(text)) texts << text;
    return texts.join(QStringLiteral(", "));
}

QString KeysHelp(std::span<const KeyBinding> table) {
    qsizetype width = 0;
    for (const KeyBinding& binding : table)
        width = std::max(width, KeysText(binding).size());
    // As QCommandLineParser lays out the options: the text wrapped at the 80th column,
    // under its own first word; here a wide character takes the two columns a terminal
    // gives it.
    constexpr qsizetype kLineWidth = 79;
    const QString indent(2 + width + 2, QLatin1Char(' '));
    QString text;
    for (const KeyBinding& binding : table) {
        QString line = QStringLiteral("  ") + KeysText(binding).leftJustified(width + 2);
        qsizetype at = line.size();
        bool lineStart = true;
        for (const Piece& piece : Pieces(HelpLine(binding))) {
            const qsizetype gap = piece.spaceBefore && !lineStart ? 1 : 0;
            if (!lineStart && at + gap + piece.columns > kLineWidth) {
                text += line + QLatin1Char('\n');
                line = indent;
                at = indent.size();
                lineStart = true;
            } else if (gap) {
                line += QLatin1Char(' ');
                ++at;
            }
            line += piece.text;
            at += piece.columns;
            lineStart = false;
        }
        text += line + QLatin1Char('\n');
    }
    return text;
}

} // namespace dorobera
