// The bindings as --help lists them: the keys, then the pad's buttons, a row a line.

#include "app/Bindings.h"

#include "app/Translations.h"
#include "base/Message.h"

#include <QStringList>

#include <algorithm>

namespace dorobera {

namespace {

// What a row does, after when it works (for its pad buttons when `pad`), in the player's
// language.
QString HelpLine(const KeyBinding& binding, bool pad) {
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
        when = pad ? QT_TRANSLATE_NOOP("Message", "on the title or after a round")
                   : QT_TRANSLATE_NOOP("Message", "before START has been clicked");
        break;
    case KeyWhen::StartHoldsKeys:
        when = pad ? QT_TRANSLATE_NOOP("Message", "while no round runs")
                   : QT_TRANSLATE_NOOP("Message", "once START has been clicked");
        break;
    case KeyWhen::ReplayShown:
        when = QT_TRANSLATE_NOOP("Message", "while a replay is shown");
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

// The rows of `table` that `inputs` gives a text, a line each: the inputs in one column,
// then when and what.
QString HelpColumns(std::span<const KeyBinding> table, QString (*inputs)(const KeyBinding&),
                    bool pad) {
    qsizetype width = 0;
    for (const KeyBinding& binding : table)
        width = std::max(width, inputs(binding).size());
    // As QCommandLineParser lays out the options: the text wrapped at the 80th column,
    // under its own first word; here a wide character takes the two columns a terminal
    // gives it.
    constexpr qsizetype kLineWidth = 79;
    const QString indent(2 + width + 2, QLatin1Char(' '));
    QString text;
    for (const KeyBinding& binding : table) {
        if (inputs(binding).isEmpty()) continue;
        QString line = QStringLiteral("  ") + inputs(binding).leftJustified(width + 2);
        qsizetype at = line.size();
        bool lineStart = true;
        for (const Piece& piece : Pieces(HelpLine(binding, pad))) {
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

} // namespace

QString PadsText(const KeyBinding& binding) {
    QStringList texts;
    for (const PadButton button : binding.pads)
        texts << QString::fromUtf8(ShownName(button).data(), qsizetype(ShownName(button).size()));
    return texts.join(QStringLiteral(", "));
}

QString KeysHelp(std::span<const KeyBinding> table) {
    return HelpColumns(table, KeysText, false);
}

QString PadsHelp(std::span<const KeyBinding> table) {
    return HelpColumns(table, PadsText, true);
}

} // namespace dorobera
