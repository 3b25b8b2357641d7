#pragma once
// The player's language for every text the game adds around its own: the boxes, --help
// and the option errors, the replay messages, and the messages of the layers below the
// window (Message). Chosen from the locale at start-up (LANGUAGE, LC_ALL, LC_MESSAGES,
// LANG): Japanese under ja_*, English, the language the texts are written in, otherwise.
// Qt's own words (the buttons, the command-line parser's) come from Qt's translation for
// the same language. The game's own Japanese texts (the head-up display, the effects,
// the reset question, the caption, the report, the round-end screen) never pass here.

#include "base/Message.h"

#include <QLocale>
#include <QString>
#include <QTranslator>

namespace dorobera {

class Translations {
  public:
    // Loads the game's translation for `locale` and Qt's for the same language, and
    // installs both in the running application until this is destroyed. Nothing is
    // installed where the game has no translation for the locale.
    explicit Translations(const QLocale& locale = QLocale::system());
    Translations(const Translations&) = delete;
    Translations& operator=(const Translations&) = delete;

    // The language the game's texts are shown in: "ja", or empty for English.
    QString Language() const { return game_.language(); }

  private:
    QTranslator game_;
    QTranslator qt_;
};

// A message made below the window, in the player's language.
QString Translated(const Message& message);

} // namespace dorobera
